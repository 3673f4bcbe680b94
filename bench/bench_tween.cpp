// Tweens as a busy battle makes them: about ninety alive, eight new short ones a frame
// (damage numbers, coins, shots), and a KillAll on a fresh object that no tween targets
// (an effect reset as it is spawned).
//
//   ./build-release/bench/bench_tween --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/tween.h"

namespace {

void BM_TweenChurn(benchmark::State& state) {
  engine::Scene scene{engine::Services{}};
  std::vector<engine::Object*> movers;
  for (int i = 0; i < 64; ++i) movers.push_back(scene.CreateObject("mover" + std::to_string(i)));
  scene.Load();
  // A standing crowd: long moves that swing back and forth for the whole run.
  for (size_t i = 0; i < 32; ++i)
    engine::Tween::LocalMove(*movers[i], {100, 200}, 2).SetRepeat(-1, engine::RepeatMode::BackAndForth);
  size_t next = 0;
  for (auto _ : state) {
    // Eight newcomers of 0.05 to 0.2 s, so that about sixty of them are under way at a time.
    for (int i = 0; i < 8; ++i, ++next) {
      engine::Object& o = *movers[32 + next % 32];
      float seconds = 0.05f + 0.05f * static_cast<float>(next % 4);
      if (next % 2)
        engine::Tween::Scale(o, 1.2f, seconds).SetEasing(engine::Ease::OutBack);
      else
        engine::Tween::LocalMoveY(o, 300, seconds);
    }
    engine::Object* fresh = scene.CreateObject("fresh");
    engine::Tween::KillAll(*fresh);
    fresh->Destroy();
    scene.RunFrame(1.0f / 60);
  }
  state.counters["tweens"] = static_cast<double>(scene.tweens().count());
}
BENCHMARK(BM_TweenChurn);

}  // namespace

BENCHMARK_MAIN();
