// PlayerController: the field of fifteen hero positions ("Player") and the heroes on it.
//
// It lives with the battle, whose heroes spawn their shots under it; hero placement and the
// skills build on it from their own folders. What they rely on: the positions (ShotPos),
// the heroes standing there (players, rebuilt by fightes) and the root that projectiles are
// spawned under (AllButtle). The hero skills' casts and strikes are entry points here that
// forward to the skill system on the same object (SkillStrikeService, implemented in
// game/skills/skill_strikes.h).
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "game/core/game_state.h"

namespace game {

// The hero skills' effects, implemented by the skill system on the "Player" object.
// Classes 0..4; any other class does nothing. `aim` may be null or gone by the time a
// strike lands: the effect then shows at skillPos.
class SkillStrikeService {
 public:
  virtual ~SkillStrikeService() = default;
  // The cast's effect at the screen centre, then the strike 1.5 s later.
  virtual void PreEffect(int heroClass, engine::Object* aim) = 0;
  // The class's strike on every monster present, its effect at `aim`.
  virtual void Strike(int heroClass, engine::Object* aim) = 0;
  // The strike of class a after `timer` steps of 1.5 s.
  virtual void SKillTime(int timer, int a, engine::Object* aim) = 0;
  // The puff of a skill card used at `where`.
  virtual void CardDisappear(engine::Object& where) = 0;
};

class PlayerController : public engine::Component {
  ENGINE_COMPONENT(PlayerController)
 public:
  // The shared instance: the live one, else the first active PlayerController in the scene.
  static PlayerController* instance(engine::Scene& scene);

  std::vector<engine::Ref<engine::Object>> ShotPos;  // the 15 field positions, in order
  std::vector<engine::Ref<engine::Object>> players;  // hero models on the field
  engine::Ref<engine::Object> AllButtle;             // parent of projectiles and strike effects
  engine::Ref<engine::Object> skillPos;              // parent of the hero skills' strike effects

  // Rebuilds `players` from the positions that hold exactly one child.
  void fightes();
  // The level-up effect on a hero model.
  void heroLeveUp(engine::Object& model);
  // Destroys `obj` after `timer` steps of 1.5 s.
  void violenttime(int timer, engine::Object& obj);
  // The effect of a free ATK SPD X2 (violentBuff) or Double DMG (wildBuff) over every hero
  // on the field, for 3 seconds of game time.
  void violentBuff();
  void wildBuff();

  // The hero skills (SkillStrikeService): each class's cast with its pre-effect, its strike,
  // the delayed strike and the effect of a used skill card.
  void SwordEffect(engine::Object* _transform) { Strikes(&SkillStrikeService::PreEffect, 0, _transform); }
  void ShoterEffect(engine::Object* _transform) { Strikes(&SkillStrikeService::PreEffect, 1, _transform); }
  void mageEffect(engine::Object* _transform) { Strikes(&SkillStrikeService::PreEffect, 2, _transform); }
  void AlchemistEffect(engine::Object* _transform) { Strikes(&SkillStrikeService::PreEffect, 3, _transform); }
  void AssassinEffect(engine::Object* _transform) { Strikes(&SkillStrikeService::PreEffect, 4, _transform); }
  void Sword(engine::Object* _transform) { Strikes(&SkillStrikeService::Strike, 0, _transform); }
  void Shoter(engine::Object* _transform) { Strikes(&SkillStrikeService::Strike, 1, _transform); }
  void mage(engine::Object* _transform) { Strikes(&SkillStrikeService::Strike, 2, _transform); }
  void Alchemist(engine::Object* _transform) { Strikes(&SkillStrikeService::Strike, 3, _transform); }
  void Assassin(engine::Object* _transform) { Strikes(&SkillStrikeService::Strike, 4, _transform); }
  void SKillTime(int timer, int a, engine::Object* _transform);
  void CardDisappear(engine::Object& _transform);

  void DescribeFields(engine::FieldList& out) const override;

 private:
  void PlayOnEveryHero(const char* effectTemplate);
  // The skill system on this object, or null (logged once).
  SkillStrikeService* StrikeService();
  void Strikes(void (SkillStrikeService::*op)(int, engine::Object*), int heroClass, engine::Object* aim);
  engine::ReportOnce errors_;
};

}  // namespace game
