// ZhuanShengLayer: the rebirth-count dialog on the game manager's child "ImgZhuanSheng"
// (the scene object ZhuanSheng of UIManager). Its count text is the child "TxtZhuanShengNum".
//
// Stepping the count, the price text and the purchase come with rebirths; for now the
// dialog only takes its place in the start-up.
#pragma once
#include "engine/component.h"
#include "game/core/manager_services.h"

namespace game {

class ZhuanShengLayer : public engine::Component, public RebirthCountDialog {
  ENGINE_COMPONENT(ZhuanShengLayer)

 public:
  int reincarnate = 0;  // rebirth count of the class the dialog was opened for

  // The count text becomes "2" and the dialog hides (at the game manager's creation).
  void SetText() override;

  void DescribeFields(engine::FieldList& out) const override;
};

}  // namespace game
