// Offline earnings: the offer for the time away and its two collect buttons.
//
// Not built yet: the offline earnings feature fills these in (the offer from "离线时间" and
// the stage's hit points, the day-change VIP expiry, the dialog). Until then the game
// manager's calls at start-up and on focus gain offer nothing.
#include "game/core/ui_manager.h"

namespace game {

void UIManager::OfflineGold() {}
void UIManager::GoldAddOnClick() {}
void UIManager::GaungGaoGoldOnClick() {}
void UIManager::GoldAddTwo() {}

}  // namespace game
