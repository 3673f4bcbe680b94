/*
 * Maps a class index to its price field in GameState, by reference so that callers can also store
 * a new price.
 */
#include "game/progression/hero_classes.h"

#include <stdexcept>
#include <string>

#include "engine/component.h"
#include "game/core/game_state.h"

namespace game {

double& ClassPrice(GameState& game, int heroClass) {
  switch (heroClass) {
    case 0:
      return game.UIManager.SwordSprice;
    case 1:
      return game.UIManager.ShoterAprice;
    case 2:
      return game.UIManager.MageSprice;
    case 3:
      return game.UIManager.AlchemistSprice;
    case 4:
      return game.UIManager.AssassinSprice;
  }
  // A reference cannot be null, so an index outside 0..4 throws.
  throw std::out_of_range("no hero class " + std::to_string(heroClass));
}

}  // namespace game
