#include "game/rewards/achievement_dots.h"

namespace game {

void AchievementDots::AchievementsReached(UIManager& /*ui*/) {}

}  // namespace game
