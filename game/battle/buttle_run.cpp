#include "game/battle/buttle_run.h"

#include <cmath>

#include "engine/tween.h"

namespace game {

void ButtleRun::Launch(engine::Vec2 target) {
  // Turn to the target (about the view axis, in world terms).
  const engine::Vec2 d = target - object().position();
  const float degrees = std::atan2(d.y, d.x) * kDegreesPerRadian;
  const float parentRotation = object().parent() ? object().parent()->worldRotation() : 0.0f;
  object().SetRotation(degrees - parentRotation);
  // Straight to where the target is now.
  engine::Tween::Move(object(), target, kFlightSeconds).SetEasing(engine::Ease::Linear);
}

}  // namespace game
