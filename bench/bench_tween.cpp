// Tweens as a busy battle makes them: about ninety alive, eight new short ones a frame
// (damage numbers, coins, shots), and a KillAll on a fresh object that no tween targets
// (an effect reset as it is spawned); and tweens in their delay beside short sequences.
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

// The late battle's other half: tweens waiting out a delay (a coin's second punch, an
// effect's fade-out) and short sequences (a damage number rises and fades in two steps).
void BM_TweenDelaysAndSequences(benchmark::State& state) {
  engine::Scene scene{engine::Services{}};
  std::vector<engine::Object*> objects;
  for (int i = 0; i < 64; ++i) objects.push_back(scene.CreateObject("object" + std::to_string(i)));
  scene.Load();
  size_t next = 0;
  for (auto _ : state) {
    // A tween waits 0.5 s before it plays for 0.1 s: five of six are waiting at a time.
    for (int i = 0; i < 4; ++i, ++next) engine::Tween::Scale(*objects[next % 32], 1.1f, 0.1f).SetDelay(0.5f);
    // A sequence every other frame, lasting 0.6 s: about eighteen under way.
    if (next % 8 == 0) {
      engine::Object& o = *objects[32 + next / 8 % 32];
      engine::Tween::Sequence(scene)
          .Then(engine::Tween::LocalMoveY(o, 40, 0.2f))
          .Alongside(engine::Tween::Scale(o, 1.2f, 0.2f))
          .ThenWait(0.2f)
          .Then(engine::Tween::LocalMoveY(o, 80, 0.2f))
          .Alongside(engine::Tween::Scale(o, 1.0f, 0.2f));
    }
    scene.RunFrame(1.0f / 60);
  }
  state.counters["tweens"] = static_cast<double>(scene.tweens().count());
}
BENCHMARK(BM_TweenDelaysAndSequences);

}  // namespace

BENCHMARK_MAIN();
