// The balance estimate: a small simulation of the opening that the curves aim at.
//
// It plays one Warrior with the generated tables by the game's battle rules (waves and
// boss of each stage, hits landing half a second after they are sent, gold = damage
// dealt, the 15-second boss countdown, a boss that flees sends the stage back to wave 1)
// and a player who buys one hero level whenever the gold covers it. It prints when each
// stage is first reached.
#pragma once
#include <nlohmann/json.hpp>

namespace tablegen {

struct Tables {
  nlohmann::ordered_json gold, needGold, BossHp, Skill, moster, StarUp, achievement;
};

// Prints the estimate to standard output; returns 0, or 1 when an aim is missed.
int RunEstimate(const Tables& tables);

}  // namespace tablegen
