// Frame cost of the main screen with nothing on the field, and with the three boosts
// running; how it scales with the number of components that have no per-frame work (it
// must not); and the hit test that every press and release runs over the whole screen.
//
//   ./build-release/bench/bench_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/ui_manager.h"

namespace {

void BM_MainScreenFrame(benchmark::State& state) {
  bench::Game g;
  g.Frames(10);
  for (auto _ : state) g.scene->RunFrame(1.0f / 60);
  state.counters["frameList"] = static_cast<double>(g.scene->frameListSize());
}
BENCHMARK(BM_MainScreenFrame);

// The same frame with the three boosts running, as they do through most of a day of play:
// their timers count down every frame and should cost little beyond BM_MainScreenFrame.
// Fixed iterations keep every frame inside the shortest boost (600 s, 36000 frames).
void BM_MainScreenFrameWithBoosts(benchmark::State& state) {
  bench::Game g;
  g.Frames(10);
  game::UIManager* ui = game::UIManager::instance(*g.scene);
  ui->MoreGoldOnClick(true);
  ui->AttackSpeedOnClick(true);
  ui->AttackOnClick(true);
  for (auto _ : state) g.scene->RunFrame(1.0f / 60);
  state.counters["running"] = g.state().UIManager.IsAttack ? 1 : 0;
}
BENCHMARK(BM_MainScreenFrameWithBoosts)->Iterations(30000);

// The same frame with N extra objects whose components only draw (no frame work).
void BM_MainScreenFrameWithIdleComponents(benchmark::State& state) {
  bench::Game g;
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

// The top-most object under the pointer on the main screen, with N extra objects that
// catch it (each an image under a text); the point lies on none of the extras.
void BM_HitTest(benchmark::State& state) {
  bench::Game g;
  engine::Object* holder = g.scene->CreateObject("Extras");
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object* o = holder->CreateChild("extra" + std::to_string(i));
    o->SetPosition({-1000, -1000});
    o->Add<engine::Image>();
    o->CreateChild("label")->Add<engine::Text>()->SetText("x");
  }
  g.Frames(3);
  const engine::Vec2 point{360, 640};
  for (auto _ : state) benchmark::DoNotOptimize(g.scene->events().TopmostUnder(point));
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
