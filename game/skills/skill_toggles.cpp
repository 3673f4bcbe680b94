#include "game/skills/skill_toggles.h"

namespace game {

void SkillToggles::upgradeBtnOnclick(UIManager& /*ui*/) {}
void SkillToggles::SkillsReleaseOnClick(UIManager& /*ui*/) {}

}  // namespace game
