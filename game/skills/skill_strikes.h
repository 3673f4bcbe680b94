// The five hero skills: what a cast shows and what its strike does.
//
// A manual cast shows the class's pre-effect at the screen centre (the parent of the field
// "Player", local position zero) for 1.5 s and strikes 1.5 s later; an automatic release
// strikes at once. A strike shows the class's strike effect under PlayerController::skillPos
// at the aim's world position and hits every monster present (BossController::AllMonster)
// in every volley at once, each hit shown as critical:
//
//   class       pre-effect (below 50 / 50+)             strike     lives  sound
//   0 Warrior   SwordEffectGreen / SwordEffect          Sword      1.5 s  10
//   1 Archer    ShoterEffectGreen / ShoterEffect        Shoter     3 s    11
//   2 Mage      mageEffectGreen / mageEffect            mage       3 s    12
//   3 Alchemy   AlchemistEffectGreen / AlchemistEffect  Alchemist  3 s    13
//   4 Assassin  AssassinEffectGreen / AssassinEffect    Assassin   3 s    14
//
//   class       volleys  amount per hit
//   0 Warrior   5        SwordTopCrit + SwordSkillUp
//   1 Archer    10       ShoterSkillUp + 2 x ShotertTopAttack
//   2 Mage      3        MageSkillUp + 10 x MageTopAttack
//   3 Alchemy   1        10 x (AlchemistTopCrit + AlchemistSkillUp)
//   4 Assassin  7        k x (AssassinAttack + AssassinSkillUp), k = 2..8 in the volleys
//
// Templates live under templates::kSkillEffectFolder. The level that picks the pre-effect is
// the class level (PlayerController::SwordTop ...). Amounts are worked out in 64-bit whole
// numbers and then as doubles, so the large figures of a late hero cannot wrap around.
//
// A strike reads the monsters when it lands, not when it was cast: monsters that died or
// left in between are not hit.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "engine/routine.h"
#include "game/battle/player_controller.h"
#include "game/core/money.h"

namespace game {

struct GameState;

struct ClassSkill {
  const char* preEffectLow;   // class level below 50
  const char* preEffectHigh;  // class level 50 or more
  const char* strike;
  int volleys;
  int lifeSteps;  // the strike effect lives this many steps of 1.5 s
  int sound;
};

inline constexpr int kManualCastSound = 9;

// The skill of class 0..4; null for any other class.
const ClassSkill* SkillOf(int heroClass);
// The amount of each hit of volley `volley` (0 first) of class `heroClass`'s strike, from the
// figures the hero panels publish; 0 for a class outside 0..4.
Money StrikeAmount(const GameState& game, int heroClass, int volley);

class SkillStrikes : public engine::Component, public SkillStrikeService {
  ENGINE_COMPONENT(SkillStrikes)

 public:
  void PreEffect(int heroClass, engine::Object* aim) override;
  void Strike(int heroClass, engine::Object* aim) override;
  void SKillTime(int timer, int a, engine::Object* aim) override;
  void CardDisappear(engine::Object& where) override;

 private:
  PlayerController* Field();
  // Where a cast's pre-effect and a card's puff show: the field's parent.
  engine::Object* CastParent();
  engine::Routine SkillTimeRoutine(int timer, int a, engine::Ref<engine::Object> aim);
  engine::ReportOnce errors_;
};

}  // namespace game
