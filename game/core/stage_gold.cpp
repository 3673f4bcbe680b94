#include "game/core/stage_gold.h"

#include "game/core/game_rules.h"
#include "game/core/shared_state.h"

namespace game {

namespace {

std::optional<Money> TableHp(int stage) {
  const auto& table = UIManagerShared::BossHpDic;
  const auto it = table.find(stage);
  if (it == table.end()) return std::nullopt;
  return static_cast<Money>(it->second);
}

// 200 x the stage's hit points, growing by `growthPerStage` for every stage past 110.
std::optional<Money> FlatStageGold(int checkPoint, double growthPerStage) {
  if (checkPoint < rules::kLastTableStage) {
    const auto hp = TableHp(checkPoint);
    if (!hp) return std::nullopt;
    return *hp * 200;
  }
  const auto hp = TableHp(rules::kLastTableStage);
  if (!hp) return std::nullopt;
  return *hp * 200 * ((checkPoint - rules::kLastTableStage) * growthPerStage + 1);
}

}  // namespace

std::optional<Money> OfflineOffer(double minutesAway, int checkPoint) {
  if (minutesAway > 7 && minutesAway < 600) {
    const auto hp = TableHp(checkPoint < rules::kLastTableStage ? checkPoint : rules::kLastTableStage);
    if (!hp) return std::nullopt;
    return minutesAway * *hp * 0.8;
  }
  if (minutesAway > 600) return FlatStageGold(checkPoint, 0.2);
  return std::nullopt;
}

std::optional<Money> TreasureBoxGold(int checkPoint) { return FlatStageGold(checkPoint, 0.4); }

}  // namespace game
