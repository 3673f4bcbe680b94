// Every sound the game ships: effects "0.wav".."14.wav" (indexes the game plays them by)
// and the background loop "music.wav".
//
//   0 Warrior strike     5 monster hit        10..14 class skills of the Warrior, Archer,
//   1 arrow shot         6 hero level bought         Mage, Alchemy and Assassin
//   2 mage bolt          7 soft click
//   3 fireball / bottle  8 coin reaching the gold counter
//   4 Assassin strike    9 skill released
#pragma once
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Sound {
  std::string file;
  Buffer samples;
};

// Synthesizes all of them. Throws std::runtime_error when a clip breaks our rules (starts or
// ends on a jump, clips, or the music does not meet itself at the loop point).
std::vector<Sound> AllSounds();

}  // namespace soundgen
