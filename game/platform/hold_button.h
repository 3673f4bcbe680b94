// HoldButton: a press-and-hold repeat on a button. It only writes log lines: "按下" with the
// press's click count when pressed, "升级" with the repeat count on each repeat while held
// and once more when released. Repeats come every 0.2 s of real time; the time counts down
// also while the button is up, so a press after a pause repeats in its first frame. A
// frame's overshoot is not carried over, and the time scale does not speed it up.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

namespace game {

class HoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(HoldButton)

 public:
  static constexpr float kRepeatSeconds = 0.2f;

  bool IsDown = false;
  engine::Ref<engine::Button> _button;  // the button on the same object; not used further
  float timeInterval = kRepeatSeconds;
  int a = 0;  // repeats so far

  void OnFirstActive() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;
};

}  // namespace game
