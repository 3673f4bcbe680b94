// DropDownLayer: an entry of the function menu's list ("BtnFunction/Template/Viewport/
// Content/<entry>"). Opening the menu slides each entry out from x 50 to its own place,
// closing slides it back and hides the list 0.3 s later, before the slide has ended.
//
//   entry              open at local x
//   "achievementBtn"   180
//   "BtnGift"          310
//   "BtnVIP"           440
//   any other name      50 (it stays where the others start)
#pragma once
#include <optional>
#include <string_view>

#include "engine/component.h"

namespace game {

class DropDownLayer : public engine::Component {
  ENGINE_COMPONENT(DropDownLayer)

 public:
  static constexpr float kClosedX = 50;
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.4f;
  static constexpr float kHideAfter = 0.3f;  // the list goes before the slide back ends

  // Where the entry named `name` slides when the menu opens; none for an entry that stays.
  static std::optional<float> OpenX(std::string_view name);

  // Open: from x 50 to the entry's place over 0.3 s.
  void InvokeX();
  // Close: back to x 50 over 0.4 s; SetBtn 0.3 s later.
  void InvokeY();
  // The menu shows its closed face ("Dropdown") again and its list ("Template") goes.
  void SetBtn();
};

}  // namespace game
