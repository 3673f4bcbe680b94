/*
 * Starts up to three independent tweens once, on first activation, and skips those whose image
 * reference is unset.
 */
#include "game/battle/wind_effect.h"

#include "engine/object.h"
#include "engine/tween.h"

namespace game {

void windEffect::OnFirstActive() {
  if (bg) engine::Tween::Fade(*bg, 0.5f, kSeconds);
  if (Img) engine::Tween::LocalMoveX(Img->object(), 0, kSeconds).SetEasing(engine::Ease::InOutQuart);
  if (Img_1) engine::Tween::Scale(Img_1->object(), 0.8f, kSeconds).SetDelay(kSeconds);
}

}  // namespace game
