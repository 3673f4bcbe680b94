/*
 * Recounts the claimable achievements whenever the game state reports a stage clear or a change to
 * the achievements, and sets the two menu dots to match. Each pass puts both dots out first and
 * lights them at the first claimable record it meets, so a claim that leaves nothing else to
 * collect turns them off.
 */
#include "game/rewards/achievement_dots.h"

#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/rewards/achievement_rules.h"

namespace game {

void AchievementDots::OnCreate() {
  // The manager is looked up at each event instead of being kept; without one on this object the
  // event is ignored.
  const auto refresh = [this] {
    if (UIManager* ui = object().Get<UIManager>()) AchievementsReached(*ui);
  };
  stageCleared_ = StateOf(*this).stageCleared.Subscribe([refresh](int) { refresh(); });
  achievementsChanged_ = StateOf(*this).achievementsChanged.Subscribe(refresh);
}

void AchievementDots::AchievementsReached(UIManager& ui) {
  engine::Object* listDot =
      ui.object().Find(objects::Path({objects::kFunctionMenu, objects::kMenuClosedFace, objects::kMenuClosedDot}));
  if (ui.RedCode) ui.RedCode->SetActive(false);
  if (listDot) listDot->SetActive(false);

  const engine::Prefs& prefs = scene().prefs();
  ui.ZhanShengTimes = achievements::RebirthTotal(prefs);
  ui.pinZhiTimes = achievements::StarTotal(prefs);
  const achievements::Counters counters{StateOf(*this).UIManager.CheckPoint, ui.ZhanShengTimes, ui.pinZhiTimes};
  for (const auto& [key, a] : StateOf(*this).UIManager.achievementDic)
    if (achievements::IsClaimable(a, counters, prefs)) {
      if (ui.RedCode) ui.RedCode->SetActive(true);
      if (listDot) listDot->SetActive(true);
      return;
    }
}

}  // namespace game
