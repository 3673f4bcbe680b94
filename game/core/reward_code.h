// What a watched advertisement pays: the game manager's pending reward code
// (UIManager::threeBuffChase). The one who asks for an advertisement sets it, and the reward
// dispatch (game/platform/reward_dispatch.h) pays it once the advertisement has been watched.
//
// The driver reads and sets it as its number, "UIManager.threeBuffChase" 0 to 9; every other
// value is refused there, so inside the game a code is always one of these.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class RewardCode : int {
  None = 0,      // pays nothing: a watch that only counts toward VIP
  MoreGold = 1,  // the three boosts, granted by an advertisement
  AttackSpeed = 2,
  Attack = 3,
  OfflineDouble = 4,      // twice the offline gold
  StarDouble = 5,         // the doubled star reward (a flag the star panel pays)
  RebirthDouble = 6,      // the doubled rebirth reward (a flag the hero panel pays)
  AchievementDouble = 7,  // the doubled achievement reward (a flag the row pays)
  StoneDialog = 8,        // the stone dialog's offer, 400 stones a count
  TreasureBox = 9,        // the treasure box: stones or stage gold (UIManager::Box_index)
};

// The code of a number, or none outside 0..9.
std::optional<RewardCode> RewardCodeOf(int number);

// The number the driver shows for a code.
inline int NumberOf(RewardCode code) { return static_cast<int>(code); }

// The driver's set: a JSON integer 0..9, else an error text and `out` unchanged.
std::string AssignJson(const nlohmann::json& value, RewardCode& out);

}  // namespace game
