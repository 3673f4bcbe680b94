/*
 * Runs a projectile from launch to impact look to removal, with the removal timer independent of
 * whether it arrived.
 */
#include "game/battle/projectile_flight.h"

#include <string>

namespace game {

void ProjectileFlight::OnFirstActive() {
  // The target died before the projectile was launched.
  if (!MonsterPos) {
    // Keeps OnFrame from showing an impact should it still run before the destroy takes effect.
    gone_ = true;
    object().Destroy();
    return;
  }
  Launch(MonsterPos->position());
  StartRoutine(cutTime());
}

void ProjectileFlight::OnFrame() {
  if (gone_ || IsHaveAttack) return;
  // The null test must come first, since the distance check dereferences the target.
  if (!MonsterPos || ReachedTarget(object().position(), MonsterPos->position())) {
    if (arrow) arrow->SetActive(false);
    if (huo) huo->SetActive(true);
    IsHaveAttack = true;
  }
}

engine::Routine ProjectileFlight::cutTime() {
  int counter = 1;
  co_await engine::Wait{1};
  counter -= 1;
  co_await engine::Wait{1};
  if (counter == 0) object().Destroy();
}

void ProjectileFlight::DescribeFields(engine::FieldList& out) const {
  const std::string type = typeName();
  out.Add(type + ".IsHaveAttack", IsHaveAttack);
  out.Add(type + ".hasTarget", static_cast<bool>(MonsterPos));
}

}  // namespace game
