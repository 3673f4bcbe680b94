/*
 * Turns stored settings and the current stage into counters, and compares those with a record's
 * condition to decide claims and progress. Rewards are first worked out as a Payment, which Pay
 * then hands to the wallet or the stored stones. Nothing here marks a claim while paying: the
 * caller does both, and checks IsClaimed first.
 */
#include "game/rewards/achievement_rules.h"

#include <algorithm>
#include <climits>

#include "game/core/game_state.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"

namespace game::achievements {

namespace {
constexpr long long kGoldUnit = 1000000;  // a gold reward of 1 pays a million
}  // namespace

int RebirthTotal(const engine::Prefs& prefs) {
  int total = 0;
  for (int c = 0; c < 5; ++c) total += keys::Get(prefs, keys::Rebirth(c));
  return total;
}

int StarTotal(const engine::Prefs& prefs) {
  int total = 0;
  for (int c = 0; c < 5; ++c) total += keys::Get(prefs, keys::StarRank(c));
  return total;
}

// An unknown type gives no counter rather than 0, which would satisfy a condition of 0;
// IsClaimable then answers false.
std::optional<int> Counters::Of(int isType) const {
  switch (isType) {
    case kStage:
      return stage;
    case kRebirth:
      return rebirths;
    case kQuality:
      return stars;
    default:
      return std::nullopt;
  }
}

Counters CountersNow(const GameState& game, const engine::Prefs& prefs) {
  return {game.UIManager.CheckPoint, RebirthTotal(prefs), StarTotal(prefs)};
}

bool IsClaimed(const engine::Prefs& prefs, int id) { return keys::Get(prefs, keys::AchievementClaimed(id)) == 1; }

void MarkClaimed(engine::Prefs& prefs, int id) { keys::Set(prefs, keys::AchievementClaimed(id), 1); }

bool IsClaimable(const Achievement& a, const Counters& counters, const engine::Prefs& prefs) {
  const auto counter = counters.Of(a.IsType);
  return counter && !IsClaimed(prefs, a.ID) && *counter >= a.condition;
}

// The reward is widened before multiplying. A gold reward of 3000 pays 3,000,000,000, already past
// what an int holds, and 6,000,000,000 doubled; a stone reward of 3 pays 3, or 6 doubled.
Payment RewardOf(bool isStone, int reward, bool doubled) {
  const long long times = doubled ? 2 : 1;
  if (isStone) return {0, static_cast<long long>(reward) * times};
  return {static_cast<double>(static_cast<long long>(reward) * kGoldUnit * times), 0};
}

std::string RewardText(bool isStone, int reward) {
  const Payment plain = RewardOf(isStone, reward, false);
  return UIManager::GoldShow(isStone ? static_cast<double>(plain.stones) : plain.gold);
}

void Pay(UIManager& ui, engine::Prefs& prefs, const Payment& payment) {
  if (payment.gold != 0) StateOf(ui).wallet.Earn(payment.gold);
  if (payment.stones != 0) {
    // The sum is formed in 64 bits and then clamped, so a balance near the top stops at INT_MAX
    // instead of wrapping to a negative one.
    const long long stones = keys::Get(prefs, keys::stone) + payment.stones;
    keys::Set(prefs, keys::stone, static_cast<int>(std::clamp<long long>(stones, INT_MIN, INT_MAX)));
  }
}

Progress ProgressOf(int isType, bool claimed, int counter, int condition) {
  const std::string c = std::to_string(condition);
  if (claimed) return {1, c + "/" + c, false};
  Progress p;
  p.canGet = counter >= condition;
  // A condition of 0 or less is met from the start: a full bar rather than a division by zero.
  p.bar = condition > 0 ? std::clamp(static_cast<float>(counter) / static_cast<float>(condition), 0.0f, 1.0f) : 1;
  // With counter 7 and condition 5 the stage tab reads "5/5" and the other tabs "7/5"; the bar is
  // full and canGet is true in both cases.
  const bool capped = isType == kStage && condition < counter;
  p.text = (capped ? c : std::to_string(counter)) + "/" + c;
  return p;
}

}  // namespace game::achievements
