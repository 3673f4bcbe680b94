/*
 * Hands the whole flight to one Jump tween with a single hop.
 */
#include "game/battle/bottlerun.h"

#include "engine/tween.h"

namespace game {

void bottlerun::Launch(engine::Vec2 target) { engine::Tween::Jump(object(), target, kJumpPower, 1, kFlightSeconds); }

}  // namespace game
