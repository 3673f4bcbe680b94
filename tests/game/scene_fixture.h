// What every scene fixture of the game tests shares: the services a scene runs on, a start
// that opens them the way a new process does, and frames on a stepped clock.
//
//   class MyScene : public SceneFixture {
//    public:
//     MyScene() : SceneFixture(/*seed=*/7, /*frameSeconds=*/1.0f / 60) {}
//     void OnFirstActive() { OpenScene(); /* build the scene */ scene->Load(); }
//     void Restart() { EndProcess(); OnFirstActive(); }
//   };
//
// The data folder is a fresh temp folder; the clock is virtual, starts at 2026-12-22
// 10:00:00 and moves with unscaled frame time; the log keeps its lines for LogHas() instead
// of printing them; sound is recorded; resources are the shipped ones unless a fixture
// points them elsewhere.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/platform/host_calls.h"
#include "tests/engine/temp_folder.h"

namespace testing_support {

class SceneFixture {
 public:
  ~SceneFixture() { scene.reset(); }
  SceneFixture(const SceneFixture&) = delete;
  SceneFixture& operator=(const SceneFixture&) = delete;

  // ---- Running -------------------------------------------------------------------------------
  // Frames of the fixture's frame length, or of `dt` seconds.
  void Step(int frames = 1) { Step(frames, frameSeconds_); }
  void Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scene->RunFrame(dt);
  }
  // Game seconds, in whole frames.
  void Advance(double seconds) { Advance(seconds, frameSeconds_); }
  void Advance(double seconds, float dt) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }

  // ---- Reading -------------------------------------------------------------------------------
  std::string savePath() const { return folder / "ByJson.json"; }
  // Log lines so far that contain `part`.
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& line : log.Recent()) n += line.text.find(part) != std::string::npos;
    return n;
  }
  bool LogHas(const std::string& part) const { return LogCount(part) > 0; }
  // The game of the open scene.
  game::GameState& state() { return game::StateOf(*scene); }
  // The driver's set of a shared field ("itemAchievement.IsDouble"): its error text, empty
  // when it was set.
  std::string SetShared(const std::string& name, const nlohmann::json& value) {
    for (const game::SharedField& f : game::SharedFields())
      if (f.name == name) return f.set ? f.set(*scene, value) : name + " is read-only";
    return "no shared field " + name;
  }

  // ---- Services ------------------------------------------------------------------------------
  TempFolder folder;  // the data folder: save file and stored settings
  engine::VirtualClock clock{engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0)};
  engine::Random random;
  engine::Log log;
  engine::Resources resources;
  // The advertisement host the scene's bridge finds at its creation: none unless the test
  // gives one before the scene opens.
  game::Host* sceneHost = nullptr;
  engine::RecordingAudio audio;
  std::unique_ptr<engine::BasicApp> app;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::Scene> scene;

 protected:
  SceneFixture(uint64_t seed, float frameSeconds, engine::Platform platform = engine::Platform::Desktop)
      : random(seed), frameSeconds_(frameSeconds), platform_(platform) {
    log.SetEcho(false);
    resources.SetShippedFolder(content::ShippedResourcesFolder(""));
  }

  // What a new process has before its scene loads: the app, the stored settings read from
  // the data folder (unless the test opened them already, to store values before the start),
  // and an empty scene over the services, which starts a new game of its own. The fixture
  // then builds its content and calls scene->Load().
  void OpenScene() {
    app = std::make_unique<engine::BasicApp>(platform_, folder.path());
    if (!prefs) {
      prefs = std::make_unique<engine::Prefs>();
      prefs->Open(folder / "settings.json", &log);
    }
    scene = std::make_unique<engine::Scene>(
        engine::Services{app.get(), prefs.get(), &clock, &random, &log, &resources, &audio});
    game::SetHost(*scene, sceneHost);
  }

  // The process ends: the stored settings are persisted and the scene is gone. The data
  // folder, the clock and the log stay for the next OpenScene().
  void EndProcess() {
    prefs->Persist();
    scene.reset();
    prefs.reset();
    app.reset();
  }

 private:
  float frameSeconds_;
  engine::Platform platform_;
};

}  // namespace testing_support
