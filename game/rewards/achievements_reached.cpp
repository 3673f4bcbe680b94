// The menu's achievement red dots.
//
// Not built yet: achievements fill this in (recompute the totals, show RedCode and the
// menu-list dot when anything is claimable). Until then the dots stay as the scene has them.
#include "game/core/ui_manager.h"

namespace game {

void UIManager::AchievementsReached() {}

}  // namespace game
