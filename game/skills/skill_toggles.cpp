/*
 * Answers the two buttons by checking the stage, moving the setting on and redrawing the button's
 * children to match. The multiplier is held twice, as IsOneLevel in the manager and as
 * upGradeLevel in the game state, and each branch must set both.
 */
#include "game/skills/skill_toggles.h"

#include <string>

#include "engine/object.h"
#include "game/core/game_rules.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

// Shows child `shown` of `button` among its children first..last and hides the others.
void ShowOnlyChild(engine::Button* button, int first, int last, int shown) {
  // A missing button costs only the picture; the setting has already changed by then.
  if (!button) return;
  engine::Object& o = button->object();
  for (int i = first; i <= last && i < o.childCount(); ++i) o.child(i)->SetActive(i == shown);
}

}  // namespace

void SkillToggles::upgradeBtnOnclick(UIManager& ui) {
  if (StateOf(*this).UIManager.CheckPoint < rules::kMultiplierStage) {
    ui.PromptTxt("This feature unlocks upon Stage " + std::to_string(rules::kMultiplierStage));
    return;
  }
  switch (ui.IsOneLevel) {
    case 1:
      ui.IsOneLevel = 2;
      StateOf(*this).UIManager.upGradeLevel = 10;
      break;
    case 2:
      ui.IsOneLevel = 0;
      StateOf(*this).UIManager.upGradeLevel = 100;
      break;
    default:
      // Values other than 1 and 2 land here, so 0 and a stray number alike return to single
      // levels.
      ui.IsOneLevel = 1;
      StateOf(*this).UIManager.upGradeLevel = 1;
      break;
  }
  // IsOneLevel 2 shows "x10", 0 "x100", 1 "x1".
  ShowOnlyChild(ui.upgradeBtn.get(), 0, 2, ui.IsOneLevel == 2 ? 1 : ui.IsOneLevel == 0 ? 2 : 0);
}

void SkillToggles::SkillsReleaseOnClick(UIManager& ui) {
  if (StateOf(*this).UIManager.CheckPoint < rules::kAutomaticStage) {
    ui.PromptTxt("This feature unlocks upon Stage " + std::to_string(rules::kAutomaticStage));
    return;
  }
  // Flipped before the redraw, which reads the new value.
  StateOf(*this).UIManager.IsAutomatic = !StateOf(*this).UIManager.IsAutomatic;
  ShowOnlyChild(ui.SkillsReleaseBtn.get(), 2, 3, StateOf(*this).UIManager.IsAutomatic ? 2 : 3);
}

}  // namespace game
