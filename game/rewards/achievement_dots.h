// AchievementDots: the red dots that tell the player an achievement can be claimed, on the
// game manager's object. Both are lit while anything can be claimed: RedCode on the menu's
// achievements entry and the dot of the closed menu ("BtnFunction/Dropdown/Image"). The
// manager refreshes them when it first becomes active; after that they hear of each stage
// clear, rebirth, star rank and claim from the game state (stageCleared,
// achievementsChanged). The totals the manager keeps (ZhanShengTimes, pinZhiTimes) are
// recomputed each time.
#pragma once
#include "engine/component.h"
#include "engine/notifier.h"
#include "game/core/manager_services.h"

namespace game {

class AchievementDots : public engine::Component, public AchievementDotsService {
  ENGINE_COMPONENT(AchievementDots)

 public:
  void AchievementsReached(UIManager& ui) override;

  void OnCreate() override;  // listens for stage clears and the achievements' changes

 private:
  engine::Subscription stageCleared_, achievementsChanged_;
};

}  // namespace game
