// The reward of a watched advertisement: ThreeBuffOnclick grants what the pending reward
// code (`threeBuffChase` of the game manager) names, then counts the advertisement toward
// VIP, whatever the code.
//
//   1..3  the three boosts, advertisement grant     6  the doubled rebirth reward (flag)
//   4     twice the offline gold                    7  the doubled achievement reward (flag)
//   5     the doubled star reward (flag)            8  the stone dialog: num x 400 stones
//   9     the treasure box: 1000 stones (Box_index 1) or stage gold (Box_index 0)
// Any other code grants nothing (the VIP watch button asks with 0).
//
// It lives with the bridge rather than in the game manager because it reaches up into the
// boosts, the panels' flags and the VIP panel, which the game manager may not include.
#pragma once
#include <optional>

namespace game {

class UIManager;

// Implemented by the stone reward dialog on the game manager's `Gems` object: the stone
// count it offers (its `num`).
class GemsAmount {
 public:
  virtual ~GemsAmount() = default;
  virtual int GemsNum() const = 0;
};

void ThreeBuffOnclick(UIManager& ui);

}  // namespace game
