// The purchase multiplier button (1 / 10 / 100) and the automatic-skill toggle.
//
// Not built yet: hero skills fill these in. The game manager registers them as the
// buttons' click handlers at start-up, so a click reaches here and does nothing for now.
#include "game/core/ui_manager.h"

namespace game {

void UIManager::upgradeBtnOnclick() {}
void UIManager::SkillsReleaseOnClick() {}

}  // namespace game
