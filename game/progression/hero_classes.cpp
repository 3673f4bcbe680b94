/*
 * Maps a class index to the shared price variable itself, so callers such as ChangeSprice can
 * assign through the result as well as read it.
 */
#include "game/progression/hero_classes.h"

#include <stdexcept>
#include <string>

#include "engine/component.h"
#include "game/core/shared_state.h"

namespace game {

double& ClassPrice(int heroClass) {
  switch (heroClass) {
    case 0:
      return UIManagerShared::SwordSprice;
    case 1:
      return UIManagerShared::ShoterAprice;
    case 2:
      return UIManagerShared::MageSprice;
    case 3:
      return UIManagerShared::AlchemistSprice;
    case 4:
      return UIManagerShared::AssassinSprice;
  }
  // An index outside 0..4 has no variable to refer to.
  throw std::out_of_range("no hero class " + std::to_string(heroClass));
}

}  // namespace game
