// The battle's sound effects by index (5: a monster being hit, 8: a coin arriving, ...).
//
// Effects are played by AudioManger, the game's sound player; a scene without one plays
// nothing.
#pragma once

namespace engine {
class Scene;
}

namespace game {

void PlayBattleSound(engine::Scene& scene, int index);

}  // namespace game
