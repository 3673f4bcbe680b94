#include "game/battle/bottlerun.h"

#include "engine/tween.h"
#include "game/battle/buttle_run.h"

namespace game {

void bottlerun::OnFirstActive() {
  if (!MonsterPos) {
    gone_ = true;
    object().Destroy();
    return;
  }
  engine::Tween::Jump(object(), MonsterPos->position(), kJumpPower, 1, kFlightSeconds);
  StartRoutine(cutTime());
}

void bottlerun::OnFrame() {
  if (gone_ || IsHaveAttack) return;
  if (!MonsterPos || ReachedTarget(object().position(), MonsterPos->position())) {
    ShowImpact(arrow, huo);
    IsHaveAttack = true;
  }
}

engine::Routine bottlerun::cutTime() { return DestroyAfterTwoSeconds(object()); }

void bottlerun::DescribeFields(engine::FieldList& out) const {
  out.Add("bottlerun.IsHaveAttack", IsHaveAttack);
  out.Add("bottlerun.hasTarget", static_cast<bool>(MonsterPos));
}

}  // namespace game
