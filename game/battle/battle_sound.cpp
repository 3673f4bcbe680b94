/*
 * Forwards an effect index unchanged to the scene's AudioManger, looked up anew on each call.
 */
#include "game/battle/battle_sound.h"

#include "engine/component.h"
#include "engine/scene.h"
#include "game/platform/audio_manger.h"

namespace game {

void PlayBattleSound(engine::Scene& scene, int index) {
  if (AudioManger* audio = AudioManger::instance(scene)) audio->AudioPlay(index);
}

}  // namespace game
