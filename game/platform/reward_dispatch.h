// The reward of a watched advertisement: ThreeBuffOnclick grants what the pending reward
// code (`threeBuffChase` of the game manager, game/core/reward_code.h) names, then counts
// the advertisement toward VIP, whatever the code.
//
//   MoreGold, AttackSpeed, Attack  the three boosts, advertisement grant
//   OfflineDouble                  twice the offline gold
//   StarDouble, RebirthDouble, AchievementDouble   the doubled rewards, owed on the game
//                                  state (GameState::OweDoubledReward) for the panels to pay
//   StoneDialog                    the stone dialog: num x 400 stones
//   TreasureBox                    1000 stones (Box_index 1) or stage gold (Box_index 0)
//   None                           nothing (the VIP watch button asks with it)
//
// It lives with the bridge rather than in the game manager because it reaches up into the
// boosts and the VIP panel, which the game manager may not include.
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
