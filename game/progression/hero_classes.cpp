#include "game/progression/hero_classes.h"

#include <stdexcept>
#include <string>

#include "engine/component.h"
#include "game/core/shared_state.h"

namespace game {

namespace {
const HeroClassNames kNames[kHeroClassCount] = {
    {"swordsmen", "Warrior", "sword"},     {"shoter", "Archer", "shoter"},       {"mage", "Mage", "mage"},
    {"alchemist", "Alchemy", "alchemist"}, {"assassin", "Assassin", "assassin"},
};

void CheckClass(int heroClass) {
  if (!IsHeroClass(heroClass)) throw std::out_of_range("no hero class " + std::to_string(heroClass));
}
}  // namespace

const HeroClassNames& NamesOf(int heroClass) {
  CheckClass(heroClass);
  return kNames[heroClass];
}

std::string HeroModelTemplate(int heroClass) { return std::string("Prefabs/model/") + NamesOf(heroClass).model; }

double& ClassPrice(int heroClass) {
  CheckClass(heroClass);
  switch (heroClass) {
    case 0:
      return UIManagerShared::SwordSprice;
    case 1:
      return UIManagerShared::ShoterAprice;
    case 2:
      return UIManagerShared::MageSprice;
    case 3:
      return UIManagerShared::AlchemistSprice;
    default:
      return UIManagerShared::AssassinSprice;
  }
}

int ClassAttack(const HeroLevel& record, int heroClass) {
  CheckClass(heroClass);
  switch (heroClass) {
    case 0:
      return record.swordmen_atk;
    case 1:
      return record.shoter_atk;
    case 2:
      return record.mage_atk;
    case 3:
      return record.alchemist_atk;
    default:
      return record.thieves_atk;
  }
}

int SpriteBand(int level) { return level <= 24 ? 1 : level <= 49 ? 2 : 3; }

}  // namespace game
