// advertisingPanel: the offer dialog of one boost. `trueBtn` asks for an advertisement
// (a long grant), `falseBtn` takes the free 120 seconds; `CuttimeBut` shows the free use's
// cooldown in its place. The dialog spawned from the first template is renamed
// "advertisingPanel"; every offer, from either template, keeps the cooldown display
// current from its first frame on.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace game {

class advertisingPanel : public engine::Component {
  ENGINE_COMPONENT(advertisingPanel)

 public:
  engine::Ref<engine::Button> trueBtn, falseBtn, CuttimeBut;  // set by the template
  int btnmum = 0;                                             // which boost: 1, 2, 3; set by panelBtn

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

  void trueOnClick(int n);
  void falseOnClick(int n);
  void ClosePanelOnclick();

 private:
  void ShowCooldown();  // the free button, or the cooldown in its place
};

}  // namespace game
