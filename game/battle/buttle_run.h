// ButtleRun: the straight projectile (arrow, mage bolt, fireball).
//
// It turns to its target and flies in a straight line to where the target is when it
// starts, in 0.3 s; the rest of its course is the one every projectile shares
// (ProjectileFlight).
#pragma once
#include "game/battle/projectile_flight.h"

namespace game {

class ButtleRun : public ProjectileFlight {
  ENGINE_COMPONENT(ButtleRun)

 public:
  static constexpr float kFlightSeconds = 0.3f;
  static constexpr float kDegreesPerRadian = 57.29578f;

 protected:
  void Launch(engine::Vec2 target) override;
};

}  // namespace game
