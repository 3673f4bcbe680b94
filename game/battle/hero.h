// hero: a hero model standing on a field position and fighting on its own.
//
// While targets exist (BossController::AllMonster, with BossController::IsAttack set) the
// hero counts game time; at its class's interval it picks a random monster, rolls a
// critical hit against its class's chance in the level table, sends the damage that the
// hero panel published (PlayerController::TopAttack / TopCrit) through Damage() of the
// "Boss" controller, which lands it half a second later, and launches the look of the
// shot (projectile or strike) so that it arrives shortly before the damage. The interval
// for the next attack is set at each attack, from the table or from the rebirth rules.
//
// Per class (IsMen):
//   0 Warrior   one slash at the target (kind 0); every 0.33 s once reborn
//   1 Archer    one arrow (kind 1); from star rank 6 two half-damage arrows, from 30 three
//   2 Mage      a bolt (kind 2) up to level 50, a fireball (kind 3) above; above 50 and
//               reborn it attacks every 1.0 s
//   3 Alchemy   a lobbed bottle (kind 4)
//   4 Assassin  a strike at the target (kind 5); every 0.25 s once reborn
//
// The hero's look follows the class level in three brackets (1-24, 25-49, 50+): children
// 0..3 hold one animator each as look templates, and ChageAttack copies the bracket's
// controller, size and position onto the visible animator.
//
// The skill charge and its release belong to the skill system (game/skills), reached
// through the HeroSkillLink on the model; the hero keeps the charge state.
//
// Lifecycle:
//   OnFirstActive()   finds the looks and the skill widgets ("heroquality", "Image", "drag"), runs
//             ChageAttack, hides the charge bar and the skill marker
//   OnFrame()  the attack loop, only while the hero stands on a position of "Player"; then
//             the skill release gesture while a charged skill waits
#pragma once
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "engine/routine.h"
#include "game/core/game_state.h"
#include "game/core/kept_lookup.h"
#include "game/core/money.h"

namespace game {

class BossController;
class HeroSkillLink;

class hero : public engine::Component {
  ENGINE_COMPONENT(hero)

 public:
  // ---- Set by the scene or the spawner ------------------------------------------------------
  int IsMen = 0;  // hero class 0..4
  int level = 1;  // the class level, read by ChageAttack

  // ---- Operations ---------------------------------------------------------------------------
  // Re-reads the class level and puts on the look of its bracket.
  void ChageAttack();
  // The skill entry points, forwarded to the skill system on this model (HeroSkillLink):
  // one more attack toward the skill (called at every attack before the attack animation,
  // and by a rebirth), the manual cast of class a aimed at `_transform`, and the strike of
  // class a at `_transform` at once (automatic release).
  void Skillfree();
  void SkillfreeOnClick(int a, engine::Object* _transform);
  void SkillfreeOnClickTwo(int a, engine::Object* _transform);

  // ---- Skill charge and release (driven by the skill system) -------------------------------
  int attackTimes = 0;                      // attacks counted toward the skill
  int alltimes = 0;                         // attacks the class needs
  bool IsSkillFree = false;                 // charged: waits for the release drag
  bool IsSlillPos = false;                  // the marker is over the release area
  bool IsChose = false;                     // this hero's marker is being dragged
  engine::Ref<engine::Object> heroquality;  // the charge bar (a Slider), child "heroquality"
  engine::Ref<engine::Object> red;          // where a press starts the drag, child "drag"
  engine::Ref<engine::Object> green;        // the dragged marker, child "Image"

  // ---- Attack state -------------------------------------------------------------------------
  Money attecknumber = 0;  // damage of the current attack
  bool isCritAttack() const { return IsCritAttack; }
  float attackInterval() const { return creatbuttle; }
  float attackTimer() const { return timer; }
  engine::Animator* animator() const { return _animator.get(); }
  // The look templates of the brackets (children 0..3), as found on its first frame.
  const std::vector<engine::Ref<engine::Animator>>& looks() const { return _anima; }

  // The visual kinds of a shot, as ButtleCttime spawns them.
  enum ShotKind { kSlash = 0, kArrow = 1, kMageBolt = 2, kFireball = 3, kBottle = 4, kAssassinStrike = 5 };
  // Look bracket of a class level: 1 up to 24, 2 up to 49, 3 from 50; 0 for level 0 or less.
  static int Bracket(int classLevel);

  // ---- Lifecycle ----------------------------------------------------------------------------
  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 protected:
  engine::Ref<engine::Animator> _animator;  // the visible look

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  std::vector<engine::Ref<engine::Animator>> _anima;  // look templates, children 0..3
  float creatbuttle = 1;                              // attack interval, seconds
  float timer = 0;                                    // seconds since the last attack
  bool IsCritAttack = false;

  void FindLooks();
  bool OnField() const;
  void AttackPart();
  void Attack();
  // The skill system on this model, or null.
  HeroSkillLink* SkillLink();
  // One shot at a random monster: the damage goes out now, the look follows.
  void Shot(ShotKind kind, int delay, Money damage);
  BossController* Boss();
  // The look of a shot: spawned (delay + 1) x 0.1 s after the attack, under AllButtle.
  engine::Routine ButtleCttime(ShotKind kind, int n, engine::Ref<engine::Object> target);
  void SpawnShotLook(ShotKind kind, engine::Object* target);
  // Destroys a strike effect 2 s after it appeared.
  engine::Routine effecttime(engine::Ref<engine::Object> effect);
  void ReportOnce(const std::string& text);

  engine::Ref<BossController> boss_;
  KeptImplementation<HeroSkillLink> skillLink_;  // asked on every attack
  engine::ReportOnce errors_;
};

}  // namespace game
