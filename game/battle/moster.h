// Moster: one monster on the field (or the stage boss, tagged "Wall").
//
// It holds its hit points as a double and takes hits half a second after they are sent.
// Every hit pays gold for the damage it did, shows a floating number and drops coins; the
// killing hit pays the points that were left. A dead monster leaves the target list
// (BossController::AllMonster), plays "Death" and fades away; a dead boss clears the stage.
// The boss also runs a 15-second countdown on real time and flees when it runs out: it hops
// off the field to the right and the prompt banner says it got away.
//
// Lifecycle:
//   OnFirstActive()   MosterHp 0 becomes 1000; MosterTime 15; SurHp := MosterHp; finds the animator
//   OnFrame()  boss countdown and flight; releases one waiting floating number per 0.2 s
// Scene references (set by the template): HpBar (a Slider), ReduceHp and CritReduceHp
// (inactive Text templates), BossTomeTxt (bosses only), HPBg (the bar's background).
#pragma once
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/money.h"

namespace game {

class Moster : public engine::Component {
  ENGINE_COMPONENT(Moster)

 public:
  // ---- Set by the spawner or the template -------------------------------------------------
  Money MosterHp = 0;                      // maximum hit points; 0 = not set (becomes 1000)
  float MosterTime = 15;                   // boss countdown, seconds of real time
  engine::Ref<engine::Object> HpBar;       // carries a Slider
  engine::Ref<engine::Text> ReduceHp;      // number of an ordinary hit
  engine::Ref<engine::Text> CritReduceHp;  // number of a critical hit or any hit under Double DMG
  engine::Ref<engine::Text> BossTomeTxt;   // the boss countdown ("00:14")
  engine::Ref<engine::Image> HPBg;         // background of the bar, faded at death

  // ---- Hits ---------------------------------------------------------------------------------
  // A hit from a hero skill: lands 0.5 s of game time later.
  void Damage(bool _bool, Money damage);
  // The hit routine: waits 0.5 s, applies the hit once, waits 0.5 s more. Double DMG and
  // Double Gold count as they are when the hit lands. Start it on this monster
  // (StartRoutine) so that it ends with it.
  engine::Routine CuttimeDamage(float timer, Money damage, bool crit);
  // The rise-and-fade of one floating number (the widget stays, invisible, afterwards).
  void FlyTo(engine::Graphic& graphic);

  // ---- State --------------------------------------------------------------------------------
  Money surHp() const { return SurHp; }
  bool isTime() const { return IsTime; }  // the boss has fled
  bool isDead() const { return dead_; }   // a hit has taken the last of its hit points
  bool isBoss() const;                    // tagged "Wall"
  // Floating numbers spawned and not yet released.
  size_t pendingNumbers() const { return damages.size(); }

  // ---- Lifecycle ----------------------------------------------------------------------------
  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

  // The prompt shown when `checkPoint` has just been reached ("" for most stages).
  static std::string UnlockPromptFor(int checkPoint);

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  void ApplyHit(Money damage, bool crit);
  void SpawnNumber(bool critTemplate, Money value);
  void SetBar(float value);
  void LeaveTargets();
  void Flee();
  void StageCleared();
  void FunctionUnlock();
  void GoldDrop();
  void PlayHitSound();
  void Earn(Money amount);
  engine::Routine Cuttime(float timer);

  engine::Ref<engine::Animator> anim;
  Money SurHp = 0;
  bool IsTime = false;
  std::vector<engine::Ref<engine::Text>> damages;  // waiting for their flight, oldest first
  float damageTime = 0.2f;
  bool dead_ = false;
};

}  // namespace game
