// Frame cost of a busy battle: five heroes placed, waves on the field, projectiles, coins
// and floating numbers in flight. The attack rate is multiplied by 1, 4 and 16 (shorter
// attack intervals in the level table) so that the objects in flight grow with it; the
// cost per frame should grow in proportion to the objects, not faster.
//
//   ./build-release/bench/bench_battle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_game.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/shared_state.h"
#include "game/core/ui_manager.h"
#include "game/progression/swordsmen.h"
#include "game/progression/ugui_drag.h"

namespace {

const char* kModels[5] = {"swordsmen", "shoter", "mage", "alchemist", "assassin"};

struct Battle : bench::Game {
  explicit Battle(int rate) {
    base = ObjectCount();
    // Stage 81 allows five heroes; every class at level 60 with attack intervals / rate.
    using U = game::UIManagerShared;
    U::CheckPoint = 81;
    for (auto& [level, row] : U::HeroLvelUpGold) {
      row.swordmen_s = std::max(1, row.swordmen_s / rate);
      row.shoter_s = std::max(1, row.shoter_s / rate);
      row.mage_s = std::max(1, row.mage_s / rate);
      row.alchemist_s = std::max(1, row.alchemist_s / rate);
      row.thieves_s = std::max(1, row.thieves_s / rate);
    }
    auto* field = game::PlayerController::instance(*scene);
    auto* ui = game::UIManager::instance();
    const int positions[5] = {0, 4, 7, 10, 14};
    for (int k = 0; k < 5; ++k) {
      game::PlayerControllerShared::Top(k) = 60;
      engine::Object* pos = field->ShotPos[positions[k]].get();
      engine::Object* model = scene->Spawn(std::string("Prefabs/model/") + kModels[k], pos);
      model->SetLocalPosition({0, 0});
      model->Get<game::hero>()->IsMen = k;
      engine::Object* row = ui->HeroAttribute[k].get();
      row->Get<game::swordsmen>()->level = 60;
      row->Get<game::swordsmen>()->ChageAttack();
      row->Get<game::UGUIDrag>()->IsHeroUp = true;
    }
    field->fightes();
    for (auto& m : field->players) m->Get<game::hero>()->ChageAttack();
    // Into the thick of it: several waves come and go.
    for (int i = 0; i < 60 * 20; ++i) scene->RunFrame(1.0f / 60);
  }
  size_t base = 0;  // the loaded scene, its first wave just arrived, before any hero stands
  size_t ObjectCount() {
    size_t n = 0;
    scene->root().Visit([&](engine::Object&) { ++n; });
    return n;
  }
};

void BM_BusyBattleFrame(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)));
  size_t objects = 0, frames = 0;
  for (auto _ : state) {
    b.scene->RunFrame(1.0f / 60);
    if (++frames % 64 == 0) {
      state.PauseTiming();
      objects += b.ObjectCount();
      state.ResumeTiming();
    }
  }
  double average = frames >= 64 ? static_cast<double>(objects) / (frames / 64) : b.ObjectCount();
  // Heroes, monsters and everything flying: what the battle adds to the still scene.
  state.counters["inBattle"] = average - static_cast<double>(b.base);
  state.counters["stage"] = game::UIManagerShared::CheckPoint;
}
BENCHMARK(BM_BusyBattleFrame)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
