// The balance estimate: one Warrior, played frame by frame by the battle rules.
#include "estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace tablegen {
namespace {

constexpr double kFrame = 1.0 / 60;       // the simulation steps at 60 frames a second
constexpr double kHitDelay = 0.5;         // a hit lands half a second after it is sent
constexpr double kJoinDelay = 0.6;        // a monster is targetable 0.6 s after spawning
constexpr double kBossCountdown = 15;     // seconds a boss stays before it flees
constexpr double kStartGold = 500 - 200;  // a new game minus the Warrior's placement
constexpr int kSeeds = 25;

// The columns the opening reads, by hero level and stage.
struct Model {
  std::vector<double> price;                         // gold of the next level, by level
  std::vector<int> attack[5], crit[5], interval[5];  // by class, then level
  int talentBase = 0;                                // damageNum + PctDamageNum of talent level 1
  int talentCrit = 0;                                // critNum + PctCritNum of talent level 1
  std::vector<int> hp;                               // by stage 1..110
  std::vector<std::vector<int>> monsters;            // [wave][stage mod 9]: monsters of the wave
};

Model Read(const Tables& t) {
  Model m;
  // Column names by class; the Warrior's are spelled irregularly.
  const char* v[5] = {"swordsmen_v", "shoter_v", "mage_v", "alchemist_v", "thieves_v"};
  const char* s[5] = {"swordmen_s", "shoter_s", "mage_s", "alchemist_s", "thieves_s"};
  const char* a[5] = {"swordmen_atk", "shoter_atk", "mage_atk", "alchemist_atk", "thieves_atk"};
  m.price.push_back(0);
  for (int c = 0; c < 5; ++c) m.attack[c] = m.crit[c] = m.interval[c] = {0};
  for (const auto& r : t.gold) {
    m.price.push_back(r["gold"].get<int>());
    for (int c = 0; c < 5; ++c) {
      m.attack[c].push_back(r[a[c]].get<int>());
      m.crit[c].push_back(r[v[c]].get<int>());
      m.interval[c].push_back(r[s[c]].get<int>());
    }
  }
  m.talentBase = t.needGold[0]["damageNum"].get<int>() + t.needGold[0]["PctDamageNum"].get<int>();
  m.talentCrit = t.needGold[0]["critNum"].get<int>() + t.needGold[0]["PctCritNum"].get<int>();
  m.hp.assign(1, 0);
  for (const auto& r : t.BossHp) {
    const int stage = r["bossLevel"].get<int>();
    if (stage >= static_cast<int>(m.hp.size())) m.hp.resize(stage + 1, 0);
    m.hp[stage] = r["Hp"].get<int>();
  }
  m.monsters.assign(11, std::vector<int>(9, 0));
  for (const auto& r : t.moster) {
    const int id = r["id"].get<int>(), checkout = r["checkout"].get<int>();
    if (id < 0 || id > 10 || checkout < 0 || checkout > 8) continue;
    for (const auto& n : r["moster"]) m.monsters[id][checkout] += n.get<std::string>() != "0";
  }
  return m;
}

struct Run {
  std::vector<double> reachedAt;  // by stage; negative = not reached
  std::vector<int> levelAt;       // the Warrior's level when the stage was reached
  double firstBossSeconds = -1;   // how long the stage-1 boss took from its spawn
};

// Who plays: with `buy`, the cheapest affordable level is bought whenever the gold covers
// it; with `secondHero` >= 0, that class is placed (200 gold) as soon as stage 2 opens the
// second slot.
struct Player {
  bool buy = true;
  int secondHero = -1;
};

Run Play(const Model& m, unsigned seed, Player player, double seconds, int lastStage) {
  struct Monster {
    double hp;
    double joinAt;
    double spawnedAt;
    bool joined = false, boss = false, fled = false;
  };
  struct Hit {
    double landAt;
    size_t monster;
    double damage;
  };
  struct Hero {
    int heroClass;
    int level = 1;
    double timer = 0, interval = 1;  // the first attack comes a second after placement
  };
  std::mt19937 random(seed);
  std::vector<Monster> monsters;
  std::vector<size_t> targets;  // the list heroes pick from, in join order
  std::vector<Hit> hits;
  std::vector<Hero> heroes{{0}};
  Run run;
  run.reachedAt.assign(lastStage + 1, -1);
  run.levelAt.assign(lastStage + 1, 0);
  run.reachedAt[1] = 0;
  run.levelAt[1] = 1;

  int stage = 1, wave = 0;
  double gold = kStartGold, waveTimer = 1;
  bool heroesMayAttack = false;
  auto hpOf = [&](bool boss) {
    const double h = stage <= 110 ? m.hp[stage] : ((stage - 110) * 0.08 + 1) * m.hp[110];
    return boss ? h : std::floor(h / 10);
  };
  size_t currentWave = 0;  // monsters before it have joined and left: only hits reach them
  auto spawnWave = [&](double now) {
    currentWave = monsters.size();
    wave += 1;
    if (wave == 10) {
      monsters.push_back({hpOf(true), now + kJoinDelay, now});
      monsters.back().boss = true;
      return;
    }
    const int count = wave < 10 ? m.monsters[wave][stage % 9] : 0;
    for (int k = 0; k < count; ++k) monsters.push_back({hpOf(false), now + kJoinDelay, now});
  };
  auto leave = [&](size_t i) { targets.erase(std::remove(targets.begin(), targets.end(), i), targets.end()); };
  // Base and critical damage of a class by the game's formulas, with talents at level 1.
  auto damageOf = [&](const Hero& h, bool critical) {
    const int base = m.attack[h.heroClass][h.level] + m.talentBase;
    if (!critical) return static_cast<double>(base);
    const double factor = h.heroClass == 1 ? 5 : h.heroClass == 4 ? 1.2 : 2;
    return std::trunc(base * factor + m.talentCrit);
  };

  spawnWave(0);  // the stage controller's first wave, when it first runs
  for (double now = kFrame; now <= seconds && stage <= lastStage; now += kFrame) {
    // Hits that land this frame, in the order they were sent.
    for (size_t h = 0; h < hits.size();) {
      if (hits[h].landAt > now) {
        ++h;
        continue;
      }
      Monster& target = monsters[hits[h].monster];
      const double d = hits[h].damage;
      if (target.hp > d) {
        gold += std::trunc(d);
        target.hp -= d;
      } else if (target.hp > 0) {
        gold += std::trunc(target.hp);
        target.hp = 0;
        leave(hits[h].monster);
        if (target.boss) {
          if (stage == 1 && run.firstBossSeconds < 0) run.firstBossSeconds = now - target.spawnedAt;
          stage += 1;
          wave = 0;
          if (stage <= lastStage && run.reachedAt[stage] < 0) {
            run.reachedAt[stage] = now;
            run.levelAt[stage] = heroes[0].level;
          }
        }
      }
      hits.erase(hits.begin() + static_cast<long>(h));
    }
    // Monsters that finish their entry slide become targets; a boss whose countdown ran
    // out flees and the stage starts again at wave 1.
    for (size_t i = currentWave; i < monsters.size(); ++i) {
      Monster& mo = monsters[i];
      if (!mo.joined && now >= mo.joinAt) {
        mo.joined = true;
        targets.push_back(i);
        heroesMayAttack = true;
      }
      if (mo.boss && !mo.fled && mo.hp != 0 && now - mo.spawnedAt >= kBossCountdown) {
        mo.fled = true;
        leave(i);
        wave = 0;
      }
    }
    // The stage controller: the next wave comes once the target list has been empty a while.
    if (targets.empty()) {
      waveTimer -= kFrame;
      if (waveTimer <= 0) {
        spawnWave(now);
        waveTimer = 1;
      }
    }
    // The heroes on the field.
    for (Hero& h : heroes) {
      if (targets.empty() || !heroesMayAttack) {
        heroesMayAttack = false;
        continue;
      }
      h.timer += kFrame;
      if (h.timer < h.interval) continue;
      const bool critical = static_cast<int>(random() % 100) < m.crit[h.heroClass][h.level];
      hits.push_back({now + kHitDelay, targets[random() % targets.size()], damageOf(h, critical)});
      h.interval = m.interval[h.heroClass][h.level] / 100.0;
      h.timer = 0;
    }
    // The player: a second hero once its slot opens, then the cheapest affordable level.
    if (player.secondHero >= 0 && heroes.size() == 1 && stage >= 2 && gold >= 200) {
      gold -= 200;
      heroes.push_back({player.secondHero});
    }
    while (player.buy) {
      Hero* cheapest = nullptr;
      for (Hero& h : heroes)
        if (h.level < 100 && (!cheapest || m.price[h.level] < m.price[cheapest->level])) cheapest = &h;
      if (!cheapest || gold < m.price[cheapest->level]) break;
      gold -= m.price[cheapest->level];
      cheapest->level += 1;
    }
  }
  return run;
}

std::string Clock(double seconds) {
  if (seconds < 0) return "  --  ";
  char text[16];
  std::snprintf(text, sizeof text, "%3d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
  return text;
}

// Prints when each stage is reached over several seeds; returns the medians by stage.
std::vector<double> Report(const Model& model, Player player, int lastStage) {
  std::vector<Run> runs;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) runs.push_back(Play(model, seed, player, 3 * 3600, lastStage));
  std::printf("stage   fastest  median  slowest   Warrior level (median)\n");
  std::vector<double> medians(lastStage + 1, -1), slowest(lastStage + 1, -1);
  for (int stage = 2; stage <= lastStage; ++stage) {
    std::vector<double> times;
    std::vector<int> levels;
    for (const Run& r : runs) {
      times.push_back(r.reachedAt[stage] < 0 ? 1e18 : r.reachedAt[stage]);
      levels.push_back(r.levelAt[stage]);
    }
    std::sort(times.begin(), times.end());
    std::sort(levels.begin(), levels.end());
    auto shown = [](double t) { return t >= 1e18 ? -1.0 : t; };
    medians[stage] = shown(times[times.size() / 2]);
    slowest[stage] = shown(times.back());
    std::printf("%5d   %s  %s  %s   %d\n", stage, Clock(shown(times.front())).c_str(), Clock(medians[stage]).c_str(),
                Clock(slowest[stage]).c_str(), levels[levels.size() / 2]);
  }
  medians[0] = slowest[5];  // the slowest run to stage 5, for the aim below
  return medians;
}

}  // namespace

int RunEstimate(const Tables& tables) {
  const Model model = Read(tables);
  bool missed = false;

  // One Warrior at level 1, no purchases: must clear stage 1.
  const Run alone = Play(model, 1, {false, -1}, 600, 2);
  std::printf("One Warrior at level 1, no purchases: ");
  if (alone.reachedAt[2] >= 0) {
    std::printf("clears stage 1 at %s; the boss falls %.1f s after it appears (countdown %g s)\n",
                Clock(alone.reachedAt[2]).c_str(), alone.firstBossSeconds, kBossCountdown);
  } else {
    std::printf("does NOT clear stage 1  MISSED\n");
    missed = true;
  }

  // The opening the curves aim at: the Warrior alone, a level bought whenever affordable.
  std::printf("\nThe Warrior alone, a level bought whenever affordable (%d runs):\n", kSeeds);
  const std::vector<double> alone20 = Report(model, {true, -1}, 20);
  const double slowest5 = alone20[0], median10 = alone20[10];
  std::printf("\nAim: stage 5 within 10:00 (slowest run %s)%s\n", Clock(slowest5).c_str(),
              slowest5 >= 0 && slowest5 <= 600 ? "" : "  MISSED");
  const bool about30 = median10 >= 25 * 60 && median10 <= 35 * 60;
  std::printf("Aim: stage 10 at about 30:00, 25:00 to 35:00 (median %s)%s\n", Clock(median10).c_str(),
              about30 ? "" : "  MISSED");
  missed = missed || slowest5 < 0 || slowest5 > 600 || !about30;

  // For comparison: a player who also places the Archer when stage 2 opens the second slot.
  std::printf("\nFor comparison, the Warrior and the Archer (placed at stage 2):\n");
  Report(model, {true, 1}, 20);
  return missed ? 1 : 0;
}

}  // namespace tablegen
