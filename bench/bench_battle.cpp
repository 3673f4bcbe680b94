// Frame cost of a busy battle: five heroes placed, waves on the field, projectiles, coins
// and floating numbers in flight. The attack rate is multiplied by 1, 4 and 16 (shorter
// attack intervals in the level table) so that the objects in flight grow with it; the
// cost per frame should grow in proportion to the objects, not faster.
//
// BM_BusyBattleWithSkillsFrame is the same battle with the five heroes at level 100 and
// automatic release on: every hero strikes every monster present each time its charge is
// full (a storm of effects and critical numbers). Its frame should stay within twice the
// busy battle frame at rate 1, whose charged heroes wait for a release that never comes.
//
//   ./build-release/bench/bench_battle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/ui_manager.h"
#include "game/progression/swordsmen.h"
#include "game/progression/ugui_drag.h"

namespace {

const char* kModels[5] = {"swordsmen", "shoter", "mage", "alchemist", "assassin"};

struct Battle : bench::Game {
  explicit Battle(int rate, int level = 60, bool automaticSkills = false) {
    base = ObjectCount();
    // Stage 81 allows five heroes; every class at `level` with attack intervals / rate.
    state().UIManager.CheckPoint = 81;
    state().UIManager.IsAutomatic = automaticSkills;
    // Level-100 heroes would clear a wave at once: their monsters get enough hit points to
    // stay on the field and take strike after strike.
    if (level >= 100)
      for (auto& [stage, hp] : state().UIManager.BossHpDic) hp = std::numeric_limits<int>::max() / 2;
    for (auto& [level, row] : state().UIManager.HeroLvelUpGold) {
      row.swordmen_s = std::max(1, row.swordmen_s / rate);
      row.shoter_s = std::max(1, row.shoter_s / rate);
      row.mage_s = std::max(1, row.mage_s / rate);
      row.alchemist_s = std::max(1, row.alchemist_s / rate);
      row.thieves_s = std::max(1, row.thieves_s / rate);
    }
    auto* field = game::PlayerController::instance(*scene);
    auto* ui = game::UIManager::instance(*scene);
    const int positions[5] = {0, 4, 7, 10, 14};
    for (int k = 0; k < 5; ++k) {
      state().PlayerController.Top(k) = level;
      engine::Object* pos = field->ShotPos[positions[k]].get();
      engine::Object* model = scene->Spawn(std::string("Prefabs/model/") + kModels[k], pos);
      model->SetLocalPosition({0, 0});
      model->Get<game::hero>()->IsMen = k;
      engine::Object* row = ui->HeroAttribute[k].get();
      row->Get<game::swordsmen>()->level = level;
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

void RunFrames(benchmark::State& state, Battle& b) {
  b.audio.TakePlayed();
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
  state.counters["stage"] = b.state().UIManager.CheckPoint;
  // Skill strikes per second of game time (their sounds are 10..14).
  const std::vector<int> played = b.audio.TakePlayed();
  const auto strikes = std::count_if(played.begin(), played.end(), [](int s) { return s >= 10 && s <= 14; });
  state.counters["strikesPerSecond"] = frames ? static_cast<double>(strikes) * 60.0 / static_cast<double>(frames) : 0;
}

void BM_BusyBattleFrame(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)));
  RunFrames(state, b);
}
BENCHMARK(BM_BusyBattleFrame)->Arg(1)->Arg(4)->Arg(16);

void BM_BusyBattleWithSkillsFrame(benchmark::State& state) {
  Battle b(1, 100, true);
  RunFrames(state, b);
}
BENCHMARK(BM_BusyBattleWithSkillsFrame);

}  // namespace

BENCHMARK_MAIN();
