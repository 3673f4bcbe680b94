// One save of the game: the save file, its twin and the stored settings committed together.
// A simulated player's fast-forward saves at every stage clear and autosave with the flush
// to disk off, so the save's own work (writing the text, looking at the files it replaces)
// is what shows; the flushed case is what a player's device pays.
//
//   ./build-release/bench/bench_save --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/files.h"
#include "game/core/ui_manager.h"

namespace {

void BM_Save(benchmark::State& state) {
  const bool flushed = state.range(0) != 0;
  engine::SetWritesFlushed(flushed);
  bench::Game g;
  g.Frames(10);
  game::UIManager* ui = game::UIManager::instance(*g.scene);
  for (auto _ : state) {
    g.state().wallet.Earn(1);  // every save has something new to write
    ui->SaveByJson();
  }
  engine::SetWritesFlushed(true);
}
BENCHMARK(BM_Save)->ArgName("flushed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
