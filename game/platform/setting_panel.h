// settingPanel: the settings dialog ("AllPanel/SettingPanel") with its two music toggles
// and the save code (game/core/save_code.h), which moves a game between devices.
//
// The toggles form one exclusive group, so switching one on switches the other off and both
// report a change. The group reports the toggle switched off first and the one switched on
// last, so the handler of the toggle the player chose runs last and the setting ends as
// that toggle says. The handlers ignore the value they are given.
//
// The save code: Copy puts the code of the progress now on the clipboard and shows it in
// the field "InputSaveCode"; Load takes the code the player typed or pasted into that field,
// else (the field empty, or showing the copied code) the clipboard's. In a page the code is also saved as a file and
// read from a file the player opens. A code that is refused is told by the prompt banner and under the buttons.
#pragma once
#include <string>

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
  // ---- Found when first active: the save-code row --------------------------------------------
  engine::Ref<engine::Button> BtnCopyCode, BtnLoadCode, BtnSaveCodeFile, BtnOpenCodeFile;
  engine::Ref<engine::InputField> InputSaveCode;

  // First active: the toggle that matches "MusicOn" is switched on before any handler is
  // registered (so opening the dialog changes no setting); then any change of the on-toggle
  // runs FalseMusicOnclick (music on), any change of the off-toggle TrueMusicOnclick (music
  // off), and CloseBtn closes the dialog. The text "TxtStorage" inside the dialog, if any,
  // says whether the browser keeps the saves (App::storageKeeping), and is hidden where
  // the saves are plain files.
  void OnFirstActive() override;
  // Destroys the dialog.
  void ClosePanelOnclick();

  // ---- Save code ----------------------------------------------------------------------------
  void CopyCodeOnclick();
  void LoadCodeOnclick();
  void SaveCodeFileOnclick();
  void OpenCodeFileOnclick();

 private:
  // Takes `code` as the progress; shows it in the field first.
  void LoadCode(const std::string& code);
  // The field shows a long code wrapped over its lines.
  void ShowWrapped();
  std::string shownCode_;  // the code Copy last showed in the field
};

}  // namespace game
