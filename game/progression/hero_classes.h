// The five hero classes by index (0 Warrior, 1 Archer, 2 Mage, 3 Alchemy, 4 Assassin) and
// what each one is called in the templates, sprites, tables and shared fields.
#pragma once
#include <string>

#include "game/core/tables.h"

namespace game {

inline constexpr int kHeroClassCount = 5;

inline bool IsHeroClass(int heroClass) { return heroClass >= 0 && heroClass < kHeroClassCount; }

struct HeroClassNames {
  const char* model;   // "Prefabs/model/<model>"
  const char* title;   // shown to the player: "Warrior"
  const char* sprite;  // sprite family: "Sprite/<sprite>_1", "Sprite/<sprite>Icon_1"
};

// The names of a class; throws std::out_of_range outside 0..4.
const HeroClassNames& NamesOf(int heroClass);

// "Prefabs/model/swordsmen" ... "Prefabs/model/assassin".
std::string HeroModelTemplate(int heroClass);

// The class's price of one more level (UIManager::SwordSprice ... AssassinSprice).
double& ClassPrice(int heroClass);

// The class's attack column of a level record (swordmen_atk, shoter_atk, mage_atk,
// alchemist_atk, thieves_atk).
int ClassAttack(const HeroLevel& record, int heroClass);

// Sprite band of a hero level: 1 up to 24, 2 from 25 to 49, 3 from 50.
int SpriteBand(int level);

}  // namespace game
