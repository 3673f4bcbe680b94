// HeroSkill: the skill charge of one field hero and the drag that releases it. It sits on
// every hero model next to `hero`, whose charge state it keeps (HeroSkillLink).
//
// Charge. From level 30 every attack counts toward the class's skill and the charge bar
// "heroquality" shows the count over what the class needs; below level 30 the bar is
// hidden and nothing counts. Attacks needed: Warrior 18, Archer 24, Mage 19, Alchemy 10,
// Assassin 93. A full charge with automatic release on (UIManager::IsAutomatic) strikes at
// once at BossController::bossPos[8] and starts again from 0; otherwise the hero waits,
// charged (IsSkillFree), and cannot be moved while it waits.
//
// Release. While a hero waits, a press inside its "drag" rectangle picks up its marker
// "Image" (unless another hero's marker is being dragged: PlayerController::IsOneSkill);
// the marker follows the pointer and shows green over the release area (the upper right
// quarter of the screen, both halves strict) and red elsewhere. Letting go over the area
// casts the skill at the marker's last position (sound 9, the class's pre-effect, the strike
// 1.5 s later); letting go elsewhere keeps the charge. Every release while a hero waits
// lets every hero on the field be moved again.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/report_once.h"
#include "game/battle/hero_skill_link.h"

namespace game {

// The attacks class `heroClass` needs for its skill; `unchanged` for a class outside 0..4.
int ChargeNeeded(int heroClass, int unchanged);
// The release area: strictly right of half the screen width and above half its height, the
// halves taken as whole numbers.
bool IsInReleaseArea(engine::Vec2 position, int screenWidth, int screenHeight);

class HeroSkill : public engine::Component, public HeroSkillLink {
  ENGINE_COMPONENT(HeroSkill)

 public:
  static constexpr int kFirstSkillLevel = 30;

  void Skillfree(hero& h) override;
  void ReleaseGesture(hero& h) override;
  void SkillfreeOnClick(int a, engine::Object* aim) override;
  void SkillfreeOnClickTwo(int a, engine::Object* aim) override;

 private:
  // Lets every hero on the field be moved (or not).
  void SetHeroesMovable(bool movable);
  void SetMovable(hero& h, bool movable);
  void ShowCharge(hero& h);
  engine::Object* AutomaticAim();
  engine::ReportOnce errors_;
};

}  // namespace game
