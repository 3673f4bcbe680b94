// SkillToggles: the hero panel's purchase multiplier button (1 / 10 / 100 levels a press,
// from stage 10) and its automatic-skill toggle (from stage 20), on the game manager's
// object. The manager binds both buttons to its upgradeBtnOnclick and SkillsReleaseOnClick
// when it first becomes active; below their stages they answer with the unlock prompt.
//
// The multiplier steps IsOneLevel 1 -> 2 -> 0 -> 1, buying 10, 100 and 1 levels, and shows
// exactly one of the button's children 0 ("x1"), 1 ("x10") and 2 ("x100"). The toggle
// shows its child 2 while automatic release is on and its child 3 while it is off.
#pragma once
#include "engine/component.h"
#include "game/core/manager_services.h"

namespace game {

class SkillToggles : public engine::Component, public SkillToggleService {
  ENGINE_COMPONENT(SkillToggles)

 public:
  void upgradeBtnOnclick(UIManager& ui) override;
  void SkillsReleaseOnClick(UIManager& ui) override;
};

}  // namespace game
