// The gold wallet: every change of the balance goes through MyGold.
#include "game/core/ui_manager.h"

namespace game {

void UIManager::MyGold(int a, double numbr) {
  // Callers check affordability and apply boosts themselves: a spend may leave the
  // balance below zero, and the counter shows it as it is.
  if (a != 0)
    Gold -= numbr;
  else
    Gold += numbr;
  if (GoldText) GoldText->SetText(GoldShow(Gold));
}

}  // namespace game
