/*
 * Opens and closes the function menu and keeps at most one of its dialogs on show. OnFirstActive
 * wires the buttons; Open and Close swap the two faces at once and leave the sliding, and the late
 * hiding of the list, to the entries. Dialogs go through SpawnDialog or ShowDialog, which share
 * dialog_ and spawned_ so that CloseDialog knows whether to destroy or merely hide the previous
 * one.
 */
#include "game/platform/function_menu.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/platform/drop_down_layer.h"

namespace game {

namespace {

using objects::kMenuEntries;
using objects::kMenuList;

engine::Button* ButtonAt(engine::Object& o, const char* path) {
  engine::Object* child = o.Find(path);
  return child ? child->Get<engine::Button>() : nullptr;
}

}  // namespace

FunctionMenu* FunctionMenu::Of(engine::Object& managerObject) {
  engine::Object* menu = managerObject.Find(objects::kFunctionMenu);
  return menu ? menu->Get<FunctionMenu>() : nullptr;
}

void FunctionMenu::OnFirstActive() {
  // The listeners hold a Ref instead of `this`, so a click after the menu is gone finds null and
  // does nothing.
  engine::Ref<FunctionMenu> ref(this);
  const auto on = [&](engine::Button* button, void (FunctionMenu::*fn)()) {
    if (button)
      button->onClick.AddListener([ref, fn] {
        if (FunctionMenu* menu = ref.get()) (menu->*fn)();
      });
  };
  engine::Button* closedFace = ButtonAt(object(), objects::kMenuClosedFace);
  engine::Button* openFace = ButtonAt(object(), objects::kMenuOpenFace);
  if (!closedFace || !openFace)
    scene().log().Error("FunctionMenu: no \"Dropdown\" or \"Button\" face on " + object().path());
  on(closedFace, &FunctionMenu::Open);
  on(openFace, &FunctionMenu::Close);
  for (DropDownLayer* entry : Entries()) on(entry->object().Get<engine::Button>(), &FunctionMenu::Close);
  BindSceneDialog(objects::kVipEntry, objects::kVipPanel);
  BindSceneDialog(objects::kGiftEntry, objects::kGiftDialog);
}

std::vector<DropDownLayer*> FunctionMenu::Entries() const {
  std::vector<DropDownLayer*> out;
  if (engine::Object* content = object().Find(kMenuEntries))
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* entry = content->child(i)->Get<DropDownLayer>()) out.push_back(entry);
  return out;
}

// Reads the list's own flag, so it stays true after Close until an entry's SetBtn hides the list.
bool FunctionMenu::isOpen() const {
  const engine::Object* list = object().Find(kMenuList);
  return list && list->ownActive();
}

void FunctionMenu::Open() {
  if (engine::Object* list = object().Find(kMenuList)) list->SetActive(true);
  if (engine::Object* closed = object().Find(objects::kMenuClosedFace)) closed->SetActive(false);
  if (engine::Object* open = object().Find(objects::kMenuOpenFace)) open->SetActive(true);
  for (DropDownLayer* entry : Entries()) entry->InvokeX();
}

void FunctionMenu::Close() {
  // The closed face comes back at once, so the menu can be opened again straight away; the
  // list follows the entries back and goes 0.3 s later.
  if (engine::Object* closed = object().Find(objects::kMenuClosedFace)) closed->SetActive(true);
  if (engine::Object* open = object().Find(objects::kMenuOpenFace)) open->SetActive(false);
  for (DropDownLayer* entry : Entries()) entry->InvokeY();
}

// ---- Dialogs ---------------------------------------------------------------------------------

engine::Object* FunctionMenu::openDialog() const {
  engine::Object* d = dialog_.get();
  // A dialog that was hidden or is being destroyed by other code counts as closed, though dialog_
  // may still point to it.
  return d && !d->destroyPending() && d->ownActive() ? d : nullptr;
}

void FunctionMenu::CloseDialog() {
  engine::Object* d = dialog_.get();
  // Forgotten before it is closed, so code run by the closing no longer finds it as the menu's
  // dialog.
  dialog_ = nullptr;
  if (!d) return;
  // A spawned dialog is made anew each time and can go; a scene dialog must survive to be shown
  // again.
  if (spawned_)
    d->Destroy();
  else
    d->SetActive(false);
}

engine::Object* FunctionMenu::SpawnDialog(const std::string& templatePath) {
  // The previous dialog closes first, so it is gone even when the template turns out to be
  // missing.
  CloseDialog();
  engine::Object* parent = object().parent();
  engine::Object* d = scene().Spawn(templatePath, parent);
  if (!d) return nullptr;  // the scene logged the missing template
  // Taking the menu's index puts the dialog just below it: with the menu at 4, the dialog gets 4
  // and the menu moves to 5.
  d->SetIndexInParent(object().indexInParent());
  dialog_ = d;
  spawned_ = true;
  return d;
}

void FunctionMenu::ShowDialog(engine::Object& dialog) {
  // Without this case CloseDialog would hide, or for a spawned dialog destroy, the very object
  // about to be shown.
  if (&dialog == dialog_.get()) {
    dialog.SetActive(true);
    return;
  }
  CloseDialog();
  dialog.SetActive(true);
  dialog_ = &dialog;
  spawned_ = false;
}

void FunctionMenu::BindSceneDialog(const char* entry, const char* dialogName) {
  engine::Button* button = ButtonAt(object(), (std::string(kMenuEntries) + "/" + entry).c_str());
  if (!button) return;
  engine::Ref<FunctionMenu> ref(this);
  // The lambda keeps the bare pointers, so both strings must outlive the button. The dialog is
  // looked up at each click, not when binding.
  button->onClick.AddListener([ref, entry, dialogName] {
    FunctionMenu* menu = ref.get();
    if (!menu) return;
    engine::Object* owner = menu->object().parent();
    engine::Object* dialog = owner ? owner->Find(dialogName) : nullptr;
    if (dialog)
      menu->ShowDialog(*dialog);
    else
      menu->scene().log().Error(std::string("FunctionMenu: \"") + entry + "\" has no dialog \"" + dialogName + "\"");
  });
}

}  // namespace game
