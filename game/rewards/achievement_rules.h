// What decides an achievement: the counter of its tab, whether it can be claimed, what a
// claim pays and how its progress reads. The menu's red dots, the achievement panel and its
// rows all ask here, so the three never disagree.
//
//   const auto counters = achievements::CountersNow(game, prefs);
//   if (achievements::IsClaimable(record, counters, prefs)) ...
//   achievements::Pay(ui, prefs, achievements::RewardOf(record.IsStone != 0, record.reward, true));
#pragma once
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "game/core/money.h"
#include "game/core/tables.h"

namespace game {

class UIManager;
struct GameState;

namespace achievements {

// The tabs, by the record's IsType.
inline constexpr int kStage = 0;
inline constexpr int kRebirth = 1;
inline constexpr int kQuality = 2;

// The rebirth total (the stored counts "0".."4") and the star total (the ranks "5".."9").
int RebirthTotal(const engine::Prefs& prefs);
int StarTotal(const engine::Prefs& prefs);

// The counters of the three tabs at one moment.
struct Counters {
  int stage = 0;
  int rebirths = 0;
  int stars = 0;
  // The counter of tab `isType`; none for a type that no tab lists.
  std::optional<int> Of(int isType) const;
};
// The stage (UIManager::CheckPoint) and the two totals from the stored settings.
Counters CountersNow(const GameState& game, const engine::Prefs& prefs);

bool IsClaimed(const engine::Prefs& prefs, int id);
void MarkClaimed(engine::Prefs& prefs, int id);
// Not claimed yet, and the counter of its tab has reached its condition.
bool IsClaimable(const Achievement& a, const Counters& counters, const engine::Prefs& prefs);

// What a claim pays. A gold reward counts in millions; the amounts are formed in 64 bits, so
// every table value pays what it says (a 32-bit product would turn large rewards negative).
struct Payment {
  Money gold = 0;
  long long stones = 0;
};
Payment RewardOf(bool isStone, int reward, bool doubled);
// The row's reward figure: the short form of what a plain claim pays.
std::string RewardText(bool isStone, int reward);
// Gold goes through the wallet; stones into the stored "stone", kept within an int.
void Pay(UIManager& ui, engine::Prefs& prefs, const Payment& payment);

// The row's progress: bar size 0..1, the "n/c" text and whether the row may be claimed.
// A claimed row reads c/c on a full bar. The stage tab never shows more than its condition;
// the rebirth and quality tabs show the true total.
struct Progress {
  float bar = 0;
  std::string text;
  bool canGet = false;
};
Progress ProgressOf(int isType, bool claimed, int counter, int condition);

}  // namespace achievements
}  // namespace game
