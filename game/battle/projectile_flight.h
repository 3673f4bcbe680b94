// ProjectileFlight: what the two projectiles (ButtleRun, bottlerun) have in common.
//
// The spawner sets MonsterPos right after spawning. When it starts, a projectile without a
// target is destroyed at once; otherwise it sets off towards where the target is then, in
// its own way (Launch). It shows its impact look (`arrow` off, `huo` on) once it reaches the
// target, or at once when the target is gone; either way it is destroyed 2 s after it
// started. Damage does not travel with it: the hit lands on the monster by itself, so the
// projectile may arrive early, late or never.
//
// Lifecycle:
//   OnFirstActive()  no target: destroyed at once. Otherwise Launch and start the 2 s timer
//   OnFrame()        until the impact is shown: show it on arrival or when the target is gone
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace game {

// The projectile has reached `target`. Positions pass through parent transforms in single
// precision, so a position set to the target's can read back a rounding error away; a
// hundredth of a canvas unit is far below anything on screen.
inline bool ReachedTarget(engine::Vec2 position, engine::Vec2 target) {
  const engine::Vec2 d = position - target;
  return d.x * d.x + d.y * d.y < 1e-4f;
}

class ProjectileFlight : public engine::Component {
 public:
  engine::Ref<engine::Object> MonsterPos;  // the target
  engine::Ref<engine::Object> arrow;       // the flying body
  engine::Ref<engine::Object> huo;         // the impact look

  bool isHaveAttack() const { return IsHaveAttack; }

  void OnFirstActive() override;
  void OnFrame() override;
  // "<type>.IsHaveAttack" and "<type>.hasTarget".
  void DescribeFields(engine::FieldList& out) const override;

 protected:
  // Sets off towards `target`, the target's world position at the start.
  virtual void Launch(engine::Vec2 target) = 0;

 private:
  // The self-destruct: 2 s after the start, whatever happened meanwhile.
  engine::Routine cutTime();

  bool IsHaveAttack = false;
  bool gone_ = false;  // destroyed at start: nothing more to do
};

}  // namespace game
