// bottlerun: the lobbed projectile (the Alchemy bottle).
//
// It does not turn: it jumps to where the target is when it starts, in one arc 200 units
// high over 0.5 s; the rest of its course is the one every projectile shares
// (ProjectileFlight).
#pragma once
#include "game/battle/projectile_flight.h"

namespace game {

class bottlerun : public ProjectileFlight {
  ENGINE_COMPONENT(bottlerun)

 public:
  static constexpr float kJumpPower = 200;
  static constexpr float kFlightSeconds = 0.5f;

 protected:
  void Launch(engine::Vec2 target) override;
};

}  // namespace game
