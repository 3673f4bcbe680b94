// SkillToggles: the hero panel's purchase multiplier button (1 / 10 / 100 levels a press)
// and its automatic-skill toggle, on the game manager's object. The manager binds both
// buttons to its upgradeBtnOnclick and SkillsReleaseOnClick when it first becomes active.
//
// Not built yet: hero skills fill this in, so a click reaches here and does nothing for now.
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
