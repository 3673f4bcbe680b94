// Money: the one type every amount of gold has, from the damage of a hit to the balance.
//
// Gold is paid for damage point for point, so a hit's damage, a monster's hit points, the
// gold a hit earns, a reward and the balance are all amounts of the same thing and share
// this type. It is a double: whole amounts are exact up to 2^53 (about 9e15), far past the
// point where the counter shows only the short form, and the save file writes the balance
// as a double. No step between a hit and the wallet may go through float (exact only up to
// 2^24: a hit of 123,456,789 would pay 123,456,792) or int (which wraps past 2^31).
#pragma once
#include <cmath>

namespace game {

using Money = double;

// The whole part of an amount, cut toward zero: what a hit pays for its damage.
inline Money WholePart(Money amount) { return std::trunc(amount); }

}  // namespace game
