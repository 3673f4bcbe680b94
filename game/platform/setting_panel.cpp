#include "game/platform/setting_panel.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/core/settings_keys.h"
#include "game/platform/audio_manger.h"

namespace game {

namespace {

// The handlers look the sound player up when they run: the dialog may outlive it.
void WhenAudio(engine::Scene& scene, void (AudioManger::*handler)()) {
  if (AudioManger* audio = AudioManger::instance())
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
  engine::Object* o = dialog.FindDescendant("TxtStorage");
  engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
  if (!text) return;
  const engine::App* app = dialog.scene().services().app;
  const char* said = app ? StorageText(app->storageKeeping()) : nullptr;
  o->SetActive(said != nullptr);
  if (said) text->SetText(said);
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

  // The close button.
  engine::Object* close = object().Find("CloseBtn");
  CloseBtn.Reset(close ? close->Get<engine::Button>() : nullptr);
  if (CloseBtn) {
    engine::Ref<settingPanel> self(this);
    CloseBtn->onClick.AddListener([self] {
      if (settingPanel* panel = self.get()) panel->ClosePanelOnclick();
    });
  }
}

void settingPanel::ClosePanelOnclick() { object().Destroy(); }

}  // namespace game
