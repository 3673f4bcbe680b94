// FunctionMenu: the function menu "BtnFunction" of the main screen, a child of the game
// manager's object.
//
//   "Dropdown"   the closed face (a button; its child "Image" is the red dot of achievements
//                waiting to be claimed); pressing it opens the menu
//   "Button"     the open face (a button); pressing it closes the menu
//   "Template/Viewport/Content"   the list: "SettingBtn", "achievementBtn", "BtnGift",
//                "BtnVIP", each with a DropDownLayer that slides it out and back
//
// Choosing an entry closes the list behind it. The menu's dialogs take turns: opening one
// closes the one the menu opened before, so they never stack. Spawned dialogs go right
// under the menu in drawing order, and the menu's scene dialogs lie under it too, so the
// menu stays in reach while one of its dialogs is open.
//
// The menu opens the VIP panel ("ImgVIP") and the gift code dialog ("ImgGift") itself, both
// children of the game manager's object; the settings and achievements entries are the
// boost bar's (panelBtn), which spawns their dialogs through SpawnDialog.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace game {

class DropDownLayer;

class FunctionMenu : public engine::Component {
  ENGINE_COMPONENT(FunctionMenu)

 public:
  // The menu of the game manager's object `managerObject`, or null.
  static FunctionMenu* Of(engine::Object& managerObject);

  void Open();
  void Close();
  bool isOpen() const;

  // Spawns a dialog template for the menu, closing the dialog it opened before.
  engine::Object* SpawnDialog(const std::string& templatePath);
  // Shows a dialog of the scene for the menu, closing the dialog it opened before.
  void ShowDialog(engine::Object& dialog);
  // The dialog the menu opened last, while it is open.
  engine::Object* openDialog() const;

  void OnFirstActive() override;

 private:
  std::vector<DropDownLayer*> Entries() const;
  void CloseDialog();
  // The scene dialog named `name` beside the menu, for an entry.
  void BindSceneDialog(const char* entry, const char* dialogName);

  engine::Ref<engine::Object> dialog_;
  bool spawned_ = false;
};

}  // namespace game
