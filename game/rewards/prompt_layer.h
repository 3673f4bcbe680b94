// PromptLayer: the treasure box's reward dialog, "ImgPromptTreasureBox" under "Canvas",
// hidden until a box is tapped.
//
// Children: "TxtInformation" (what the box holds), "ImgResource" (gold or stone picture),
// "BtnTrue" (watch an advertisement for it; it breathes while the dialog is open) and
// "BtnClose" (leave the reward). The confirm asks for an advertisement (RewardCode::TreasureBox)
// and the box's reward kind in Box_index, then hides the dialog: the reward is paid when the
// advertisement has been watched, and not at all if none is ready.
#pragma once
#include <string>

#include "engine/component.h"

namespace game {

class PromptLayer : public engine::Component {
  ENGINE_COMPONENT(PromptLayer)

 public:
  int boxindex = 0;  // 0 gold, 1 stones

  // Fills the dialog in with a pop: the text, the reward kind and its picture.
  void Textcontrol(const std::string& text, int index);
  // "BtnTrue".
  void TrueOnClick();
  // "BtnClose": the dialog goes and the reward with it.
  void CloseOnClick();

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;
};

}  // namespace game
