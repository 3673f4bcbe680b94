// A game for benchmarks, at stage 1 of a player who has played before: services in a
// temporary data folder, the main scene built and loaded, a virtual clock and recorded sound.
// Removed again when it goes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

namespace bench {

struct Game {
  std::string dir;
  std::unique_ptr<engine::BasicApp> app;
  engine::Log log;
  engine::Prefs prefs;
  engine::Random random{7};
  engine::VirtualClock clock{engine::DateTime::FromParts(2026, 12, 22, 10, 0, 0)};
  engine::Resources resources;
  engine::RecordingAudio audio;
  std::unique_ptr<engine::Scene> scene;

  Game() {
    char pattern[] = "/tmp/heroline-bench-XXXXXX";
    dir = mkdtemp(pattern);
    // A player who has played before: the game without its first-start tutorial over it.
    std::ofstream(dir + "/ByJson.json") << R"({"Gold":500.0,"CheckPoint":1,"allheroes":[]})";
    app = std::make_unique<engine::BasicApp>(engine::Platform::Desktop, dir);
    log.SetEcho(false);
    prefs.Open(dir + "/prefs.json", &log);
    resources.SetShippedFolder(content::ShippedResourcesFolder(""));
    content::RegisterTemplates(resources);
    scene =
        std::make_unique<engine::Scene>(engine::Services{app.get(), &prefs, &clock, &random, &log, &resources, &audio});
    content::BuildMainScene(*scene);
    scene->Load();
  }
  ~Game() {
    scene.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  game::GameState& state() { return game::StateOf(*scene); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->RunFrame(1.0f / 60);
  }
};

}  // namespace bench
