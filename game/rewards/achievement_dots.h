// AchievementDots: the red dots that tell the player an achievement can be claimed, on the
// menu button (UIManager::RedCode) and the menu list; on the game manager's object. The
// manager refreshes them when it first becomes active and after each stage clear
// (AchievementsReached).
//
// Not built yet: achievements fill this in (recompute the totals, show the dots when
// anything is claimable). Until then the dots stay as the scene has them.
#pragma once
#include "engine/component.h"
#include "game/core/manager_services.h"

namespace game {

class AchievementDots : public engine::Component, public AchievementDotsService {
  ENGINE_COMPONENT(AchievementDots)

 public:
  void AchievementsReached(UIManager& ui) override;
};

}  // namespace game
