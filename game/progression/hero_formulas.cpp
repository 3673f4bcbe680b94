#include "game/progression/hero_formulas.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// Cuts toward zero, holding values past the int range at its ends (NaN reads as 0).
int TruncToInt(double v) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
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
  // Two clamped ints can add up past the int range, so the sum is made in 64 bits and clamped
  // again.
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

double LevelCharge(int rebirths, int tableGold) {
  return static_cast<double>((static_cast<float>(rebirths) / 50.0f + 1.0f) * static_cast<float>(tableGold));
}

double TalentCharge(int rebirths, int tablePrice, int divisor) {
  return static_cast<double>((static_cast<float>(rebirths) / static_cast<float>(divisor) + 1.0f) *
                             static_cast<float>(tablePrice));
}

float RebirthPrice(int rebirths, int num) {
  constexpr long long kOne = 10'000'000'000;   // 1e10, one rebirth below 20
  constexpr long long kFirst = 2'000'000'000;  // the very first rebirth
  const long long r = rebirths;
  const long long all = r + num;
  // With no rebirths yet, buying 3 costs 2 x 1e10 + 2e9 = 2.2e10.
  if (all < 20) return static_cast<float>(r > 0 ? num * kOne : (num - 1) * kOne + kFirst);
  // Past 20 the price steps up by half for every whole 20 reached; a purchase that crosses
  // a multiple of 20 pays the old rate up to it and the new one beyond.
  const float x = 1.0f + 0.5f * static_cast<float>(all / 20);
  // The last multiple of 20 reached. From 38 buying 4: all is 42, c is 40 and x is 2, so 2 x 2e10
  // + 2 x 1.5e10 = 7e10.
  const long long c = all / 20 * 20;
  const float one = static_cast<float>(kOne);
  if (c > r) return x * one * static_cast<float>(all % 20) + (x - 0.5f) * one * static_cast<float>(c - r);
  return x * one * static_cast<float>(num);
}

int RebirthStones(int rebirths, bool vip) {
  // Up to 30 the figure is a multiple of 5, so the VIP's 6 / 5 is exact: 3 rebirths give 65, or 78
  // for a VIP.
  const long long plain = rebirths <= 30 ? static_cast<long long>(rebirths) * 5 + 50 : 200;
  const long long figure = vip ? (rebirths <= 30 ? plain * 6 / 5 : 220) : plain;
  return static_cast<int>(figure < 0 ? 0 : figure);
}

float BoughtRebirthStones(int num) { return static_cast<float>(static_cast<long long>(num) * 200) * 1.2f; }

}  // namespace game
