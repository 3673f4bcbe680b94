// MiniMonster: a lighter monster for scene content: one floating-number template, no boss
// countdown and no stage effects. Nothing in the game calls it; content that places small
// monsters calls Damage(). Its damage and hit points are Money like a monster's, so a hit
// pays every point however large; only its number is written in single precision.
//
// A hit lands half a second after Damage(): it pays gold for the whole part of the damage
// (twice under Double Gold), or, when it kills, the whole part of the points that were left
// (never doubled); it drops coins (two under Double Gold) and its number "-<damage>" rises
// from 60 units above the small monster, one number every 0.2 s of game time, each made
// only when it leaves. A dead small monster plays "Death", leaves
// BossController::AllMonster and fades away; a hit that lands after death still shows its
// number, pays nothing and plays the death and the fade again. No sound is played.
//
// Lifecycle:
//   OnFirstActive()   MosterHp 0 becomes 10; SurHp := MosterHp; finds the animator
//   OnFrame()  releases one waiting number per 0.2 s
#pragma once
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

class MiniMonster : public engine::Component {
  ENGINE_COMPONENT(MiniMonster)

 public:
  Money MosterHp = 0;                  // maximum hit points; 0 = not set (becomes 10)
  Money SurHp = 0;                     // remaining hit points
  engine::Ref<engine::Object> HpBar;   // carries a Slider
  engine::Ref<engine::Text> ReduceHp;  // the number template
  engine::Ref<engine::Image> HPBg;     // background of the bar, faded at death

  // A hit landing 0.5 s of game time later.
  void Damage(Money damage);
  // The rise-and-fade of one number (the widget stays, invisible, afterwards).
  void FlyTo(engine::Graphic& graphic);

  // Damages waiting for their number.
  size_t pendingNumbers() const { return damages.size(); }

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  engine::Routine HitRoutine(float timer, Money damage);
  void ApplyHit(Money d);
  void Earn(Money amount);
  void SetBar(float value);
  void GoldDrop();
  engine::Routine FadeOut();

  engine::Ref<engine::Animator> anim;
  std::vector<Money> damages;
  float damageTime = 0.2f;
};

}  // namespace game
