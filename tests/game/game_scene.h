// A whole game on a stepped clock, for tests of the game rules.
//
//   GameScene game;                        // services in a fresh temp data folder
//   game.OnFirstActive();                          // reset shared state, build the main scene, Load()
//   game.Advance(60);                      // frames of 1/60 s
//   game.Restart();                        // a new process on the same data folder
//
// The clock is virtual and starts at 2026-12-22 10:00:00; it moves with unscaled frame time.
// Resources are the shipped ones; tests may register extra templates before OnFirstActive().
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/shared_state.h"
#include "game/core/ui_manager.h"
#include "tests/engine/temp_folder.h"

namespace testing_support {

class GameScene {
 public:
  explicit GameScene(engine::Platform platform = engine::Platform::Desktop) : platform_(platform) {
    log.SetEcho(false);
    resources.SetShippedFolder(content::ShippedResourcesFolder(""));
  }
  ~GameScene() { scene.reset(); }

  // What a normal start does: shared state back to defaults, templates, the main scene,
  // creation and first-active.
  void OnFirstActive() {
    game::ResetSharedState();
    app = std::make_unique<engine::BasicApp>(platform_, folder.path());
    prefs = std::make_unique<engine::Prefs>();
    prefs->Open(folder / "settings.json", &log);
    scene = std::make_unique<engine::Scene>(
        engine::Services{app.get(), prefs.get(), &clock, &random, &log, &resources, &audio});
    content::RegisterTemplates(resources);
    content::BuildMainScene(*scene);
    scene->Load();
  }

  // The process ends (settings persisted) and a new one starts on the same data folder.
  void Restart() {
    prefs->Persist();
    scene.reset();
    OnFirstActive();
  }

  void Step(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene->RunFrame(dt);
  }
  // Real seconds, in frames of dt.
  void Advance(double seconds, float dt = 1.0f / 60.0f) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }

  game::UIManager& ui() { return *scene->FindComponent<game::UIManager>(true); }
  engine::Object& Find(const std::string& path) {
    engine::Object* o = scene->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::string TextOf(const std::string& path) { return Find(path).Get<engine::Text>()->text(); }
  std::string savePath() const { return folder / "ByJson.json"; }
  bool LogHas(const std::string& part) const {
    for (const auto& line : log.Recent())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  TempFolder folder;
  engine::VirtualClock clock{engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0)};
  engine::Random random{1};
  engine::Log log;
  engine::Resources resources;
  engine::RecordingAudio audio;
  std::unique_ptr<engine::BasicApp> app;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::Scene> scene;

 private:
  engine::Platform platform_;
};

}  // namespace testing_support
