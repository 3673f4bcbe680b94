#include "game/progression/hero_formulas.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// Cuts toward zero, holding values past the int range at its ends (NaN reads as 0).
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

float StarMultiplier(int bonusPercent) { return static_cast<float>(bonusPercent) / 100.0f + 1.0f; }

int BaseDamageOf(float a, int attack, int talentFlat, double growth) {
  const float levelPart = a * static_cast<float>(attack);
  const float talentPart = static_cast<float>(talentFlat) * static_cast<float>(growth);
  const long long sum = static_cast<long long>(TruncToInt(levelPart)) + TruncToInt(talentPart);
  return TruncToInt(static_cast<double>(sum));
}

int CritDamageOf(int heroClass, double growth, int critFlat, int baseDamage) {
  const double talentPart = growth * critFlat;
  switch (heroClass) {
    case 1:
      return TruncToInt(talentPart + static_cast<double>(static_cast<long long>(baseDamage) * 5));
    case 4:
      return TruncToInt(baseDamage * 1.2 + talentPart);
    default:
      return TruncToInt(talentPart + static_cast<double>(static_cast<long long>(baseDamage) * 2));
  }
}

double ShownLevelPrice(int rebirths, int tableGold) {
  return static_cast<double>((static_cast<float>(rebirths) / 10.0f + 1.0f) * static_cast<float>(tableGold));
}

double LevelCharge(int rebirths, int tableGold) {
  return static_cast<double>((static_cast<float>(rebirths) / 50.0f + 1.0f) * static_cast<float>(tableGold));
}

}  // namespace game
