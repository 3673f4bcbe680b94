// The hero panel's number rules, kept apart from the scene so each can be checked alone.
//
// Precision is part of the game's balance: the base damage and the prices are single precision,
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

// What one level costs, and what the hero panel row shows as the price of the next one:
// (rebirths / 50 + 1) * tableGold, in floats. 3 rebirths and 1000 gold: 1060.
double LevelCharge(int rebirths, int tableGold);

// What one talent level costs, and what the talent row shows as its price:
// (rebirths / divisor + 1) * tablePrice, in floats; the divisor is 10 for the four damage
// talents and 50 for the skill talent. 10 rebirths and a price of 1000: 2000.
double TalentCharge(int rebirths, int tablePrice, int divisor);

// Gold for `num` more rebirths of a class that has `rebirths` (floats, as the rebirth
// dialog shows it). Below 20 in all: 1e10 each, the very first one 2e9. From 20 on, each
// rebirth past a multiple of 20 costs 0.5e10 more per whole 20: 18 + 5 costs
// 1e10 x 2 + 1.5e10 x 3 = 6.5e10.
float RebirthPrice(int rebirths, int num);

// Holy Stones of a full rebirth that brought the count to `rebirths`: 5 a rebirth + 50 up
// to 30 rebirths, 200 beyond; a VIP player gets 1.2 times that (220 beyond 30). The
// advertisement pays twice this figure. Never negative.
int RebirthStones(int rebirths, bool vip);

// Holy Stones of `num` bought rebirths, as the stone dialog shows them: num x 200 x 1.2 in
// floats (240 a rebirth). The dialog pays the whole part; the advertisement pays num x 400.
float BoughtRebirthStones(int num);

}  // namespace game
