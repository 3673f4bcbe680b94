#include "game/platform/setting_panel.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/save_code.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/audio_manger.h"

namespace game {

namespace {

// The handlers look the sound player up when they run: the dialog may outlive it.
void WhenAudio(engine::Scene& scene, void (AudioManger::*handler)()) {
  if (AudioManger* audio = AudioManger::instance(scene))
    (audio->*handler)();
  else
    scene.log().Error("settingPanel: no AudioManger in the scene; the music setting is unchanged");
}

// What the player is told of the browser's storage; nothing where saves are plain files.
const char* StorageText(engine::StorageKeeping keeping) {
  switch (keeping) {
    case engine::StorageKeeping::Durable:
      return nullptr;
    case engine::StorageKeeping::NotAsked:
    case engine::StorageKeeping::Asking:
      return "Place a hero and your progress will be kept.";
    case engine::StorageKeeping::Granted:
      return "Your progress is kept safe in this browser.";
    case engine::StorageKeeping::NotGranted:
      return "This browser may clear your progress one day.";
  }
  return nullptr;
}

void ShowStorage(engine::Object& dialog) {
  engine::Object* o = dialog.FindDescendant(templates::kSettingStorage);
  engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
  if (!text) return;
  const engine::App* app = dialog.scene().services().app;
  const char* said = app ? StorageText(app->storageKeeping()) : nullptr;
  o->SetActive(said != nullptr);
  if (said) text->SetText(said);
}

// The name a page gives the downloaded code.
constexpr const char* kCodeFileName = "heroline-save-code.txt";

template <class T>
engine::Ref<T> Child(engine::Object& root, const std::string& name) {
  engine::Object* o = root.FindDescendant(name);
  return engine::Ref<T>(o ? o->Get<T>() : nullptr);
}

void Prompt(engine::Scene& scene, const std::string& text) {
  if (UIManager* manager = UIManager::instance(scene)) manager->PromptTxt(text);
}

}  // namespace

void settingPanel::OnFirstActive() {
  ShowStorage(object());

  // Show the stored choice. No handler is registered yet, so this changes nothing.
  if (keys::Get(scene().prefs(), keys::MusicOn) == 1) {
    if (musicTrueBtn) musicTrueBtn->SetIsOn(true);
  } else if (musicFlaseBtn) {
    musicFlaseBtn->SetIsOn(true);
  }

  // Any change runs the toggle's handler, whatever the new value.
  engine::Scene* s = &scene();
  if (musicTrueBtn)
    musicTrueBtn->onValueChanged.AddListener([s](bool) { WhenAudio(*s, &AudioManger::FalseMusicOnclick); });
  if (musicFlaseBtn)
    musicFlaseBtn->onValueChanged.AddListener([s](bool) { WhenAudio(*s, &AudioManger::TrueMusicOnclick); });

  // The save code.
  engine::Object& root = object();
  BtnCopyCode = Child<engine::Button>(root, "BtnCopyCode");
  BtnLoadCode = Child<engine::Button>(root, "BtnLoadCode");
  BtnSaveCodeFile = Child<engine::Button>(root, "BtnSaveCodeFile");
  BtnOpenCodeFile = Child<engine::Button>(root, "BtnOpenCodeFile");
  InputSaveCode = Child<engine::InputField>(root, "InputSaveCode");
  engine::Ref<settingPanel> me(this);
  const auto on = [me](engine::Ref<engine::Button>& button, void (settingPanel::*handler)()) {
    if (button)
      button->onClick.AddListener([me, handler] {
        if (settingPanel* panel = me.get()) (panel->*handler)();
      });
  };
  on(BtnCopyCode, &settingPanel::CopyCodeOnclick);
  on(BtnLoadCode, &settingPanel::LoadCodeOnclick);
  on(BtnSaveCodeFile, &settingPanel::SaveCodeFileOnclick);
  on(BtnOpenCodeFile, &settingPanel::OpenCodeFileOnclick);
  if (InputSaveCode)
    InputSaveCode->onValueChanged.AddListener([me](const std::string&) {
      if (settingPanel* panel = me.get()) panel->ShowWrapped();
    });
  // A page offers the code as files; elsewhere a hint takes their place.
  const bool files = scene().app().clipboard().hasFiles();
  if (engine::Object* buttons = root.FindDescendant(templates::kSettingCodeFiles)) buttons->SetActive(files);
  if (engine::Object* hint = root.FindDescendant(templates::kSettingCodeHint)) hint->SetActive(!files);

  // The close button.
  engine::Object* close = object().Find(templates::kSettingClose);
  CloseBtn.Reset(close ? close->Get<engine::Button>() : nullptr);
  if (CloseBtn) {
    engine::Ref<settingPanel> self(this);
    CloseBtn->onClick.AddListener([self] {
      if (settingPanel* panel = self.get()) panel->ClosePanelOnclick();
    });
  }
}

void settingPanel::ClosePanelOnclick() { object().Destroy(); }

// ---- Save code -------------------------------------------------------------------------------

void settingPanel::CopyCodeOnclick() {
  const std::string code = CurrentSaveCode(scene());
  shownCode_ = code;
  if (InputSaveCode) InputSaveCode->SetText(code);
  Prompt(scene(), scene().app().clipboard().SetText(code) ? "Save code copied!" : "Copy the save code below!");
}

void settingPanel::LoadCodeOnclick() {
  // What the player put in the field; the code Copy showed there is no choice of theirs.
  if (InputSaveCode && !InputSaveCode->text().empty() && InputSaveCode->text() != shownCode_)
    return LoadCode(InputSaveCode->text());
  engine::Ref<settingPanel> self(this);
  scene().app().clipboard().ReadText([self](std::optional<std::string> text) {
    settingPanel* panel = self.get();
    if (!panel) return;
    if (!text) return Prompt(panel->scene(), SaveCodeRefusal(SaveCodeFault::Empty));
    panel->LoadCode(*text);
  });
}

void settingPanel::SaveCodeFileOnclick() {
  scene().app().clipboard().OfferFile(kCodeFileName, CurrentSaveCode(scene()));
}

void settingPanel::OpenCodeFileOnclick() {
  engine::Ref<settingPanel> self(this);
  scene().app().clipboard().OpenFile([self](std::optional<std::string> text) {
    if (settingPanel* panel = self.get(); panel && text) panel->LoadCode(*text);
  });
}

void settingPanel::LoadCode(const std::string& code) {
  if (InputSaveCode) InputSaveCode->SetText(code);
  LoadSaveCode(scene(), code);
}

void settingPanel::ShowWrapped() {
  // Latin text breaks only at spaces, and a code has none: the shown copy is cut into lines.
  constexpr size_t kLine = 46;
  engine::Text* shown = InputSaveCode ? InputSaveCode->textComponent.get() : nullptr;
  if (!shown) return;
  const std::string& text = InputSaveCode->text();
  std::string wrapped;
  for (size_t i = 0; i < text.size(); i += kLine) wrapped += (i ? "\n" : "") + text.substr(i, kLine);
  shown->SetText(wrapped);
}

}  // namespace game
