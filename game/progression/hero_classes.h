// The hero classes' own values of hero progression, by class index 0..4. What each class is
// called (templates, sprites, table columns) is in game/core/names.h.
#pragma once

namespace game {

struct GameState;

// The class's price of one more level (UIManager.SwordSprice ... AssassinSprice).
double& ClassPrice(GameState& game, int heroClass);

}  // namespace game
