#include "game/battle/buttle_run.h"

#include <cmath>

#include "engine/tween.h"

namespace game {

void ShowImpact(engine::Ref<engine::Object>& body, engine::Ref<engine::Object>& impact) {
  if (body) body->SetActive(false);
  if (impact) impact->SetActive(true);
}

engine::Routine DestroyAfterTwoSeconds(engine::Object& projectile) {
  int counter = 1;
  co_await engine::Wait{1};
  counter -= 1;
  co_await engine::Wait{1};
  if (counter == 0) projectile.Destroy();
}

void ButtleRun::OnFirstActive() {
  // 1. The target died before the projectile was launched.
  if (!MonsterPos) {
    gone_ = true;
    object().Destroy();
    return;
  }
  // 2. Turn to the target (about the view axis, in world terms).
  const engine::Vec2 to = MonsterPos->position();
  const engine::Vec2 d = to - object().position();
  const float degrees = std::atan2(d.y, d.x) * kDegreesPerRadian;
  const float parentRotation = object().parent() ? object().parent()->worldRotation() : 0.0f;
  object().SetRotation(degrees - parentRotation);
  // 3. Straight to where the target is now.
  engine::Tween::Move(object(), to, kFlightSeconds).SetEasing(engine::Ease::Linear);
  // 4.
  StartRoutine(cutTime());
}

void ButtleRun::OnFrame() {
  // 5.
  if (gone_ || IsHaveAttack) return;
  if (!MonsterPos || ReachedTarget(object().position(), MonsterPos->position())) {
    ShowImpact(arrow, huo);
    IsHaveAttack = true;
  }
}

engine::Routine ButtleRun::cutTime() { return DestroyAfterTwoSeconds(object()); }

void ButtleRun::DescribeFields(engine::FieldList& out) const {
  out.Add("ButtleRun.IsHaveAttack", IsHaveAttack);
  out.Add("ButtleRun.hasTarget", static_cast<bool>(MonsterPos));
}

}  // namespace game
