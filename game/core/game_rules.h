// The fixed numbers of the game's rules that more than one place reads: the game itself,
// its table checks, the autoplayer that plays it and the balance tools. Each is written here
// once, so that a change of rule is one line and nothing can drift apart.
//
// The balance tools read this file as text (tools/balance/rules.py): keep each number on one
// line of the form `inline constexpr int kName = value;`.
#pragma once

namespace game::rules {

// The stage from which the hero panel's purchase multiplier (x1 / x10 / x100) opens.
inline constexpr int kMultiplierStage = 10;
// The stage from which the automatic skill release (AUTO) opens.
inline constexpr int kAutomaticStage = 20;

// A hero's top level; a class there reads MAX and buys no more levels.
inline constexpr int kTopLevel = 100;

// A talent's top level: its table has one row a level, and a hero panel buys no more.
inline constexpr int kTopTalentLevel = 50;

// Rebirths open on the stages above this one.
inline constexpr int kRebirthStage = 50;
// The stage from which star ranks can be bought, and the top star rank.
inline constexpr int kStarRankStage = 100;
inline constexpr int kTopStarRank = 35;

// What a hero portrait dropped on a free field position costs.
inline constexpr double kPlacementFee = 200;

// The last stage of the boss hit-point table; past it, hit points and stage gold grow from
// this stage's row.
inline constexpr int kLastTableStage = 110;

}  // namespace game::rules
