/*
 * Turns plain integers and JSON values into reward codes, checking the range before the cast so
 * that no number outside it becomes a code.
 */
#include "game/core/reward_code.h"

#include <nlohmann/json.hpp>

#include "game/core/field_values.h"

namespace game {

std::optional<RewardCode> RewardCodeOf(int number) {
  // The bounds are enumerators, so a code added after TreasureBox must replace the upper one.
  if (number < NumberOf(RewardCode::None) || number > NumberOf(RewardCode::TreasureBox)) return std::nullopt;
  return static_cast<RewardCode>(number);
}

std::string AssignJson(const nlohmann::json& value, RewardCode& out) {
  int number = 0;
  std::string error = AssignJson(value, number);
  if (!error.empty()) return error;
  const std::optional<RewardCode> code = RewardCodeOf(number);
  if (!code) return "takes a reward code 0 to 9, not " + std::to_string(number);
  out = *code;
  return {};
}

}  // namespace game
