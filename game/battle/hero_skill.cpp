// The hero's skill charge and its release gesture.
//
// Both belong to the hero skills (skill charge per class, the charge bar "heroquality",
// the drag of the marker "Image" from the press area "drag" into the release area, and the
// cast). They are not built yet: until they are, an attack charges nothing and no skill
// ever waits for release, so the gesture never runs. The attack loop already calls both at
// the points where they act, so the skills only have to fill in these two bodies. They have
// a file of their own next to hero.cpp because they grow with the hero skills, while the
// attack loop does not.
#include "game/battle/hero.h"

namespace game {

void hero::Skillfree() {
  // Not built yet: the skill charge comes with the hero skills.
}

void hero::SkillReleaseGesture() {
  // Not built yet: the release gesture comes with the hero skills.
}

}  // namespace game
