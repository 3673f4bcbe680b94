// The three timed boosts as the game manager runs them: restored from the stored seconds
// at creation and counted down every frame.
//
// Not built yet: the timed boosts fill these in. Until then no boost is restored and
// nothing counts down.
#include "game/core/ui_manager.h"

namespace game {

void UIManager::RestoreBoosts() {}
void UIManager::CountDownBoosts() {}

}  // namespace game
