/*
 * Counts repeats in `a` while a pointer holds the button: the pointer handlers set the flag and
 * log, and the countdown in OnFrame does the counting.
 */
#include "game/platform/hold_button.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace game {

void HoldButton::OnFirstActive() { _button = object().Get<engine::Button>(); }

void HoldButton::OnPointerDown(engine::PointerEventData& e) {
  IsDown = true;
  scene().log().Info("按下" + std::to_string(e.clickCount));
}

void HoldButton::OnPointerUp(engine::PointerEventData&) {
  IsDown = false;
  scene().log().Info("升级" + std::to_string(a));
}

void HoldButton::OnFrame() {
  timeInterval -= time().realDelta;
  if (timeInterval > 0 || !IsDown) return;
  // Assigned, not added: with 0.05 s left, a 0.5 s frame gives one repeat and then a full 0.2 s
  // wait.
  timeInterval = kRepeatSeconds;
  a += 1;
  scene().log().Info("升级" + std::to_string(a));
}

void HoldButton::DescribeFields(engine::FieldList& out) const {
  out.Add("HoldButton.IsDown", IsDown);
  out.Add("HoldButton.timeInterval", timeInterval);
  out.Add("HoldButton.a", a);
}

}  // namespace game
