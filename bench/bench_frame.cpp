// Frame cost of the main screen with nothing on the field, and how it scales with the
// number of components that have no per-frame work (it must not).
//
//   ./build-release/bench/bench_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
#include "engine/ui/widgets.h"
#include "game/core/shared_state.h"

namespace {

// A fresh game in a temporary data folder, loaded and past its first frames.
struct Game {
  std::string dir;
  std::unique_ptr<engine::BasicApp> app;
  engine::Log log;
  engine::Prefs prefs;
  engine::Random random{7};
  engine::VirtualClock clock{*engine::DateTime::Parse("2026-12-22 10:00:00")};
  engine::Resources resources;
  engine::RecordingAudio audio;
  std::unique_ptr<engine::Scene> scene;

  Game() {
    char tmpl[] = "/tmp/heroline-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    app = std::make_unique<engine::BasicApp>(engine::Platform::Desktop, dir);
    log.SetEcho(false);
    prefs.Open(dir + "/prefs.json", &log);
    resources.SetShippedFolder(content::ShippedResourcesFolder(""));
    game::ResetSharedState();
    content::RegisterTemplates(resources);
    scene = std::make_unique<engine::Scene>(engine::Services{app.get(), &prefs, &clock, &random, &log, &resources, &audio});
    content::BuildMainScene(*scene);
    scene->Load();
    for (int i = 0; i < 10; ++i) scene->RunFrame(1.0f / 60);
  }
  ~Game() {
    scene.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_MainScreenFrame(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.scene->RunFrame(1.0f / 60);
  state.counters["frameList"] = static_cast<double>(g.scene->frameListSize());
}
BENCHMARK(BM_MainScreenFrame);

// The same frame with N extra objects whose components only draw (no frame work).
void BM_MainScreenFrameWithIdleComponents(benchmark::State& state) {
  Game g;
  engine::Object* holder = g.scene->CreateObject("IdleHolder");
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object* o = holder->CreateChild("idle" + std::to_string(i));
    o->Add<engine::Image>();
    o->Add<engine::Text>()->SetText("x");
  }
  for (int i = 0; i < 3; ++i) g.scene->RunFrame(1.0f / 60);
  for (auto _ : state) g.scene->RunFrame(1.0f / 60);
  state.counters["frameList"] = static_cast<double>(g.scene->frameListSize());
}
BENCHMARK(BM_MainScreenFrameWithIdleComponents)->Arg(0)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
