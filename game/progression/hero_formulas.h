// The hero panel's number rules, kept apart from the scene so each can be checked alone.
//
// Precision is part of the rules: the base damage and the prices are single precision,
// the critical damage double precision. Results that leave the int range (a huge table
// value, many rebirths) stop at the int limits instead of wrapping.
#pragma once

namespace game {

// Star multiplier from the class's star bonus in percent: bonus / 100 + 1 (float).
float StarMultiplier(int bonusPercent);

// trunc(a * attack) + trunc(talentFlat * growth), each product in floats and cut toward
// zero on its own. With a = 1.2, attack 100, talentFlat 12, growth 1.0: 132.
int BaseDamageOf(float a, int attack, int talentFlat, double growth);

// Critical damage (doubles): the Archer (1) trunc(growth * critFlat + base * 5), the
// Assassin (4) trunc(base * 1.2 + growth * critFlat), every other class
// trunc(growth * critFlat + base * 2).
int CritDamageOf(int heroClass, double growth, int critFlat, int baseDamage);

// The price shown for one more level: (rebirths / 10 + 1) * tableGold, in floats.
// 3 rebirths and 1000 gold: 1300.
double ShownLevelPrice(int rebirths, int tableGold);

// What one level actually costs: (rebirths / 50 + 1) * tableGold, in floats.
double LevelCharge(int rebirths, int tableGold);

}  // namespace game
