// settingPanel: the settings dialog ("AllPanel/SettingPanel") with its two music toggles.
//
// The toggles form one exclusive group, so switching one on switches the other off and both
// report a change. The group reports the toggle switched off first and the one switched on
// last, so the handler of the toggle the player chose runs last and the setting ends as
// that toggle says. The handlers ignore the value they are given.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace game {

class settingPanel : public engine::Component {
  ENGINE_COMPONENT(settingPanel)
 public:
  // ---- Set in the template ------------------------------------------------------------
  engine::Ref<engine::Toggle> musicTrueBtn;   // music on
  engine::Ref<engine::Toggle> musicFlaseBtn;  // music off
  // ---- Found when first active: the dialog's child "CloseBtn" ----------------------------
  engine::Ref<engine::Button> CloseBtn;

  // First active: the toggle that matches "MusicOn" is switched on before any handler is
  // registered (so opening the dialog changes no setting); then any change of the on-toggle
  // runs FalseMusicOnclick (music on), any change of the off-toggle TrueMusicOnclick (music
  // off), and CloseBtn closes the dialog. The text "TxtStorage" inside the dialog, if any,
  // says whether the browser keeps the saves (App::storageKeeping), and is hidden where
  // the saves are plain files.
  void OnFirstActive() override;
  // Destroys the dialog.
  void ClosePanelOnclick();
};

}  // namespace game
