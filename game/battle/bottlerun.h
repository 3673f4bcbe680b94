// bottlerun: the lobbed projectile (the Alchemy bottle).
//
// As ButtleRun, but it does not turn: it jumps to where the target is when it starts, in
// one arc 200 units high over 0.5 s. It shows its impact look on arrival or when the
// target is gone, and is destroyed 2 s after it started.
#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace game {

class bottlerun : public engine::Component {
  ENGINE_COMPONENT(bottlerun)

 public:
  engine::Ref<engine::Object> MonsterPos;  // the target
  engine::Ref<engine::Object> arrow;       // the flying body
  engine::Ref<engine::Object> huo;         // the impact look

  bool isHaveAttack() const { return IsHaveAttack; }

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

  static constexpr float kJumpPower = 200;
  static constexpr float kFlightSeconds = 0.5f;

 private:
  engine::Routine cutTime();

  bool IsHaveAttack = false;
  bool gone_ = false;
};

}  // namespace game
