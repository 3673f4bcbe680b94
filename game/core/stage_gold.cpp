/*
 * Turns a stage's boss hit points into gold; a missing table row passes up through every step as
 * nullopt, never as zero gold.
 */
#include "game/core/stage_gold.h"

#include "game/core/game_rules.h"
#include "game/core/game_state.h"

namespace game {

namespace {

std::optional<Money> TableHp(const UIManagerState& game, int stage) {
  const auto& table = game.BossHpDic;
  const auto it = table.find(stage);
  if (it == table.end()) return std::nullopt;
  // Converted before callers multiply: in plain int, 200 times more than 10,737,418 hit points
  // would overflow.
  return static_cast<Money>(it->second);
}

// 200 x the stage's hit points, growing by `growthPerStage` for every stage past 110.
std::optional<Money> FlatStageGold(const UIManagerState& game, int checkPoint, double growthPerStage) {
  if (checkPoint < rules::kLastTableStage) {
    const auto hp = TableHp(game, checkPoint);
    if (!hp) return std::nullopt;
    return *hp * 200;
  }
  const auto hp = TableHp(game, rules::kLastTableStage);
  if (!hp) return std::nullopt;
  // With growth 0.2, stage 115 gives 5 * 0.2 + 1 = 2, so 400 times the last row's hit points; at
  // the last stage itself the factor is 1.
  return *hp * 200 * ((checkPoint - rules::kLastTableStage) * growthPerStage + 1);
}

}  // namespace

std::optional<Money> OfflineOffer(const UIManagerState& game, double minutesAway, int checkPoint) {
  if (minutesAway > 7 && minutesAway < 600) {
    // Capped at the last row without growth: 60 minutes at stage 150 pay 48 times stage 110's hit
    // points.
    const auto hp = TableHp(game, checkPoint < rules::kLastTableStage ? checkPoint : rules::kLastTableStage);
    if (!hp) return std::nullopt;
    return minutesAway * *hp * 0.8;
  }
  if (minutesAway > 600) return FlatStageGold(game, checkPoint, 0.2);
  return std::nullopt;
}

std::optional<Money> TreasureBoxGold(const UIManagerState& game, int checkPoint) {
  return FlatStageGold(game, checkPoint, 0.4);
}

}  // namespace game
