// ZhuanShengLayer: the rebirth-count dialog on the game manager's child "ImgZhuanSheng"
// (the scene object ZhuanSheng of UIManager), where rebirths are bought with gold.
//
// A class's attribute panel opens it (swordsmen::AKeyMetempsychosisOnClick), which copies
// the class's rebirth count here and binds "BtnConfirm" to that panel; the player steps
// the count 1, 2, 5 or 10 and sees its price. "BtnZhuanShengExit" unbinds the confirm
// button and closes the dialog.
//
// Children: "TxtZhuanShengNum" (the count), "TextGoldNum" (the price), "BtnAddNum",
// "BtnReduceNum", "BtnConfirm", "BtnZhuanShengExit".
#pragma once
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/manager_services.h"

namespace game {

class ZhuanShengLayer : public engine::Component, public RebirthCountDialog {
  ENGINE_COMPONENT(ZhuanShengLayer)

 public:
  engine::Ref<engine::Object> ZhuanShengNum;  // "TxtZhuanShengNum"
  int reincarnate = 0;                        // rebirth count of the class the dialog was opened for

  // Binds the count buttons and the exit button.
  void OnFirstActive() override;

  // The count text becomes "2" and the dialog hides (at the game manager's creation).
  void SetText() override;
  // Steps the count 1 -> 2 -> 5 -> 10 (and back down), then the price text follows.
  void ZhuanShengAdd();
  void ZhuanShengReduce();
  // "TextGoldNum": "Gold Required for Rebirth:" and the short form of ZS(count).
  void TxtGoldNum();
  // Gold for `num` more rebirths after `reincarnate`.
  float ZS(int num) const;
  // The count the text shows; nullopt (and an error line) when it holds no number.
  std::optional<int> Count();
  // Unbinds "BtnConfirm" and hides the dialog.
  void Close();

  void DescribeFields(engine::FieldList& out) const override;

 private:
  engine::Text* CountText();
  void SetCount(int count);
};

}  // namespace game
