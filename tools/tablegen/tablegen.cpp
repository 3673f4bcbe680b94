// tablegen: writes the game's seven data tables from the curves below.
//
//   tablegen <folder>      write gold.json, needGold.json, BossHp.json, Skill.json,
//                          moster.json, StarUp.json and achievement.json into <folder>
//                          (the shipped folder is content/resources/Json)
//
// Tuning is one edit of a knob below plus one regeneration; a CTest check fails while the
// shipped JSON differs from what this program writes. What the tables do to a player is
// measured by playing the real game: the balance report (tools/balance/balance.py) and the
// short runs of tests/e2e/autoplay_test.cpp. content/data/BALANCE.md is the guide.
//
// How the opening is aimed, with the knob values below (the aims: one Warrior at level 1 clears stage 1; placing the
// Warrior and buying a level whenever affordable reaches stage 5 within 10 minutes and
// stage 10 in about 30):
//   Attack A(L) = 10 x 1.12^(L-1); boss hit points H(s) = 60 x 1.5^(s-1) up to stage 10;
//   level price P(L) = 250 x 1.22^(L-1) up to level 30.
//   A boss is targetable 0.6 s after it appears and hits land 0.5 s after they are sent,
//   so about 14 Warrior attacks (one a second, 5% of them doubled) fit its 15 seconds:
//   stage s needs A(L) >= H(s) / 14.8. Stage 1: 60 hit points against 10 a hit, six hits.
//   Bosses 1..3 fall to level 1, stage 4's needs level 4, stage 9's level 22.
//   Gold is the damage dealt; while a boss holds the player back, one loop of nine waves
//   and the fleeing boss (about 40 s) pays about 3 x H(s). The wait at stage s is the price
//   of the missing levels over that rate, plus about 40 s to play the stage itself:
//     reach stage  5: level  4,    900 gold at 15 gold/s  ->  about  4 minutes in
//     reach stage  8: level 15, 10,000 gold at 51 gold/s  ->  about 13 minutes in
//     reach stage 10: level 22, 33,000 gold at 115 gold/s ->  about 24 minutes in
//   The real game, played by the autoplayer, is faster than this envelope: it places more
//   heroes, takes the boosts and the offline gold (see BALANCE.md).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// ================================ Knobs ==============================================

// ---- Hero levels: "Json/gold" ----------------------------------------------------------
constexpr int kMaxHeroLevel = 100;
// Gold for the first level (1 -> 2). The tutorial's level-up must be affordable with the
// 300 gold left after the 200-gold placement.
constexpr double kLevelPriceFirst = 250;
// Each level up to kLevelPriceEarlyLast costs this many times the one before: it sets how
// long the opening's stalls last.
constexpr int kLevelPriceEarlyLast = 30;
constexpr double kLevelPriceGrowthEarly = 1.22;
// Price of the last level (100); the levels between kLevelPriceEarlyLast and 100 grow
// evenly towards it (about 1.16 a level). It must fit 32 bits. Priced near that limit, the
// levels past 50 each cost a few treasure boxes of gold: they set the climb to stage 100.
constexpr double kLevelPriceLast = 3e8;
// Warrior attack at level 1. One Warrior at level 1 must clear stage 1.
constexpr double kAttackFirst = 10;
// Each level up to kAttackEarlyLast multiplies the attack by kAttackGrowth, each level after
// it by kAttackGrowthLate: the early growth sets the opening, the late one how far the
// bought levels alone carry a hero past stage 50.
constexpr int kAttackEarlyLast = 30;
constexpr double kAttackGrowth = 1.12;
constexpr double kAttackGrowthLate = 1.06;
// The look changes at levels 25 and 50 (new sprite band); at each, every class attacks
// this many times its previous interval.
constexpr double kIntervalFactorPerLook = 0.9;

// Per class, in class order (Warrior, Archer, Mage, Alchemy, Assassin):
//   interval   attack interval at level 1, in hundredths of a second (the `_s` column);
//              must stay above the rebirth intervals of the heroes (Warrior 0.33 s,
//              Assassin 0.25 s) and, for the Mage, at or above 1.0 s above level 50.
//   critFirst, critLast   critical chance in percent at levels 1 and 100 (`_v`), linear.
//   dpsShare   expected damage per second relative to the Warrior at the same level; the
//              attack column is derived from it, the interval and the critical odds.
struct ClassCurve {
  int interval;
  double critFirst, critLast;
  double dpsShare;
};
constexpr ClassCurve kClassCurves[5] = {
    {100, 5, 15, 1.00},  // Warrior: steady, double damage on a critical hit
    {80, 3, 10, 1.30},   // Archer: fast, five times the damage on a critical hit
    {140, 5, 12, 1.10},  // Mage: slow, heavy bolts
    {160, 8, 20, 1.40},  // Alchemy: slowest, lobbed bottles
    {60, 15, 35, 0.70},  // Assassin: fastest, small critical bonus (1.2x)
};

// ---- Stage hit points: "Json/BossHp" ---------------------------------------------------
constexpr int kMaxStage = 110;  // every user caps the stage here
// Boss hit points at stage 1; every monster of a wave has a tenth of the boss's.
constexpr double kBossHpFirst = 60;
// Growth per stage through kEarlyLastStage: the opening's pace.
constexpr int kEarlyLastStage = 10;
constexpr double kBossHpGrowthEarly = 1.50;
// Growth per stage after it, up to stage 110 (H(110) must stay below 2^31). It also sets the
// gold the game pays from stage 11 on (waves, treasure boxes and offline gold all follow the
// hit points) and so the late game: past 110 the hit points grow by a fixed step of H(110)
// a stage, and bought rebirths, whose prices are fixed, are cheap against a high H(110).
constexpr double kBossHpGrowthLate = 1.085;

// ---- Waves: "Json/moster" ----------------------------------------------------------------
// Monsters per wave by wave number (id). Waves 1..9 are played; wave 0 only comes back in
// the boss-postpone mode entered from wave 1. A stage pays about sum(waves 1..9) / 10 + 1
// times the boss's hit points.
constexpr int kWaveMonsters[10] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
// Monster templates "Prefabs/monster/1" .. "/4" ("5" is the tutorial's pig).
constexpr int kMonsterKinds = 4;
// Spawn places 0..6 of the stage controller's anchors (7 holds the boss, 8 its entry
// effect), filled in this order so small waves stand in the middle.
constexpr int kSpawnPlaces = 7;
constexpr int kPlaceOrder[kSpawnPlaces] = {3, 1, 5, 0, 6, 2, 4};
constexpr int kStageVariants = 9;  // checkout 0..8 = stage mod 9

// ---- Talents: "Json/needGold" ------------------------------------------------------------
constexpr int kMaxTalentLevel = 50;
// Per talent (damage, percent damage, critical, percent critical, skill), with prices and
// values growing evenly (geometrically) from the first to the last level:
//   unlock       hero level that opens it (fixed by the game; the first price and value
//                are set against the hero at that level)
//   priceFirst   price of its level 1 -> 2, in hero-level prices at the unlock level
//   priceLast    price read at level 50, in gold (must stay below 2^31)
//   valueFirst   value at level 2, in Warrior attacks at the unlock level
//   valueLast    value at level 50, in Warrior attacks at level 100
// Level 1 gives nothing: a talent counts only once bought.
struct TalentCurve {
  int unlock;
  double priceFirst, priceLast;
  double valueFirst, valueLast;
};
constexpr TalentCurve kTalentCurves[5] = {
    {20, 1.0, 1.0e8, 0.10, 0.2},  // damage: flat base damage
    {40, 1.0, 1.1e8, 0.10, 0.2},  // percent damage: flat base damage
    {65, 0.3, 1.2e8, 0.20, 0.4},  // critical: flat critical damage
    {75, 0.3, 1.4e8, 0.20, 0.4},  // percent critical: flat critical damage
    {90, 0.2, 1.6e8, 0.20, 0.4},  // skill: flat bonus of every skill hit
};

// ---- Star ranks: "Json/StarUp" -----------------------------------------------------------
constexpr int kMaxStarRank = 35;
// Stones to rise from rank 0, and the growth per rank. Every fourth treasure box pays 1000
// stones, so an active player gathers up to 10,000 an hour: all 175 ranks cost about 400,000.
constexpr double kStarStoneFirst = 300;
constexpr double kStarStoneGrowth = 1.1;
// Share of the stones spent that the rise pays back.
constexpr double kStarRewardShare = 0.1;
// Damage bonus of the level attack, in percent: per rank, plus an extra at every Advance
// (every sixth rank starts a new tier).
constexpr int kStarBuffPerRank = 20;
constexpr int kStarBuffPerTier = 40;
// Per class multiplier of the bonus (class order).
constexpr double kStarClassShare[5] = {1.4, 0.8, 1.2, 0.7, 1.0};
// Sprite names of the six tiers (ranks 0-5, 6-11, ... 30-35): the frame "Sprite/<name>"
// and the small star "Sprite/star/<name>".
constexpr const char* kStarColors[6] = {"green", "blue", "purple", "orange", "red", "golden"};

// ---- Achievements: "Json/achievement" ----------------------------------------------------
// IDs are their stored claim keys: 1001.. stage, 2001.. rebirths, 3001.. star ranks (the
// keys 0..9 hold rebirth counts and star ranks). Gold rewards are paid in millions and
// stay at or below 1073 so that even a 32-bit product of the doubled claim cannot overflow.
struct AchievementRow {
  int type;  // 0 stage reached, 1 total rebirths, 2 total star ranks
  int condition;
  bool stone;  // true: stones, false: gold in millions
  int reward;
};
constexpr AchievementRow kAchievements[] = {
    {0, 5, true, 20},     {0, 10, true, 30},    {0, 20, true, 50},    {0, 30, true, 80},    {0, 50, false, 1},
    {0, 75, true, 150},   {0, 100, false, 500}, {0, 110, true, 500},  {0, 125, true, 800},  {0, 150, true, 1200},
    {0, 200, true, 2000}, {1, 1, true, 100},    {1, 3, true, 200},    {1, 5, true, 300},    {1, 10, true, 500},
    {1, 20, true, 800},   {1, 50, true, 1500},  {1, 100, true, 3000}, {2, 1, true, 100},    {2, 6, true, 200},
    {2, 18, true, 400},   {2, 30, true, 600},   {2, 60, true, 1000},  {2, 100, true, 1500}, {2, 150, true, 2500},
    {2, 175, true, 4000},
};
constexpr int kMaxGoldReward = 1073;

// ================================ Generation =========================================

constexpr int kClasses = 5;
// The critical-damage factor of each class in the game's damage formula (not a knob).
constexpr double kCritFactor[kClasses] = {2.0, 5.0, 2.0, 2.0, 1.2};

// Every int a table holds must fit a signed 32-bit value; the loader rejects anything else.
int Int(double value, const std::string& what) {
  const double rounded = std::round(value);
  if (!std::isfinite(rounded) || rounded > std::numeric_limits<int32_t>::max() ||
      rounded < std::numeric_limits<int32_t>::min())
    throw std::runtime_error(what + " = " + std::to_string(value) + " does not fit 32 bits");
  return static_cast<int>(rounded);
}

// Rounds to three significant digits, so the numbers read well on screen.
double Nice(double value) {
  if (value < 1000) return std::round(value);
  const double step = std::pow(10.0, std::floor(std::log10(value)) - 2);
  return std::round(value / step) * step;
}

// Geometric steps from `first` (step 0) to `last` (step `steps`).
double Between(double first, double last, int step, int steps) {
  return first * std::pow(last / first, static_cast<double>(step) / steps);
}

// A curve that starts at `first` (n = 1) and grows by `early` a step up to `earlyLast`, by
// `late` after it: the shape of the attack, the level prices and the hit points.
double TwoGrowths(double first, double early, int earlyLast, double late, int n) {
  return first * std::pow(early, std::min(n, earlyLast) - 1) * std::pow(late, std::max(n - earlyLast, 0));
}

double WarriorAttack(int level) {
  return TwoGrowths(kAttackFirst, kAttackGrowth, kAttackEarlyLast, kAttackGrowthLate, level);
}
double LevelPrice(int level) {
  const double atEarlyLast = kLevelPriceFirst * std::pow(kLevelPriceGrowthEarly, kLevelPriceEarlyLast - 1);
  const double growthLate = std::pow(kLevelPriceLast / atEarlyLast, 1.0 / (kMaxHeroLevel - kLevelPriceEarlyLast));
  return TwoGrowths(kLevelPriceFirst, kLevelPriceGrowthEarly, kLevelPriceEarlyLast, growthLate, level);
}

int Interval(int heroClass, int level) {
  const int looks = (level >= 25) + (level >= 50);
  return static_cast<int>(std::round(kClassCurves[heroClass].interval * std::pow(kIntervalFactorPerLook, looks)));
}

int CritChance(int heroClass, int level) {
  const ClassCurve& c = kClassCurves[heroClass];
  return static_cast<int>(std::round(c.critFirst + (c.critLast - c.critFirst) * (level - 1) / (kMaxHeroLevel - 1)));
}

// The attack that gives the class its share of the Warrior's expected damage per second.
int Attack(int heroClass, int level) {
  auto expectedPerSecond = [&](int c, double attack) {
    const double crit = CritChance(c, level) / 100.0;
    return attack * (1 + crit * (kCritFactor[c] - 1)) / (Interval(c, level) / 100.0);
  };
  const double warrior = Nice(WarriorAttack(level));
  if (heroClass == 0) return Int(warrior, "attack");
  const double target = kClassCurves[heroClass].dpsShare * expectedPerSecond(0, warrior);
  return Int(Nice(target / expectedPerSecond(heroClass, 1.0)), "attack");
}

Json BuildGold() {
  Json rows = Json::array();
  int previousAttack[kClasses] = {};
  for (int level = 1; level <= kMaxHeroLevel; ++level) {
    Json r;
    r["heroLevel"] = level;
    r["gold"] = Int(Nice(LevelPrice(level)), "gold");
    // Declaration order of the record: Warrior, Mage, Archer, Assassin ("thieves"), Alchemy.
    const std::pair<const char*, int> columns[] = {
        {"swordsmen", 0}, {"mage", 2}, {"shoter", 1}, {"thieves", 4}, {"alchemist", 3}};
    for (const auto& [name, c] : columns) {
      // A rebirth sets these intervals; the table's must not be faster, or it would slow down.
      const int rebirthInterval = c == 0 ? 33 : c == 4 ? 25 : c == 2 && level > 50 ? 100 : 0;
      if (Interval(c, level) < rebirthInterval + (c == 2 ? 0 : 1))
        throw std::runtime_error(std::string(name) + " interval at level " + std::to_string(level) +
                                 " is below its rebirth interval");
      const std::string prefix = name;
      // The Warrior's first two columns are spelled "swordsmen_v" and "swordmen_s".
      r[prefix + "_v"] = CritChance(c, level);
      r[(c == 0 ? std::string("swordmen") : prefix) + "_s"] = Interval(c, level);
      // Every level adds at least one point, also where rounding would flatten the curve.
      previousAttack[c] = std::max(Attack(c, level), previousAttack[c] + 1);
      r[(c == 0 ? std::string("swordmen") : prefix) + "_atk"] = previousAttack[c];
    }
    rows.push_back(r);
  }
  return rows;
}

Json BuildNeedGold() {
  const char* names[5][2] = {{"damage", "damageNum"},
                             {"PctDamage", "PctDamageNum"},
                             {"crit", "critNum"},
                             {"PctCrit", "PctCritNum"},
                             {"skill", "skillNum"}};
  Json rows = Json::array();
  for (int level = 1; level <= kMaxTalentLevel; ++level) {
    Json r;
    for (int t = 0; t < 5; ++t) {
      const TalentCurve& c = kTalentCurves[t];
      const double priceFirst = LevelPrice(c.unlock) * c.priceFirst;
      const double price = Between(priceFirst, c.priceLast, level - 1, kMaxTalentLevel - 1);
      const double value = level == 1
                               ? 0
                               : Between(WarriorAttack(c.unlock) * c.valueFirst,
                                         WarriorAttack(kMaxHeroLevel) * c.valueLast, level - 2, kMaxTalentLevel - 2);
      r[names[t][0]] = Int(Nice(price), names[t][0]);
      r[names[t][1]] = Int(Nice(value), names[t][1]);
    }
    rows.push_back(r);
  }
  return rows;
}

double BossHpValue(int stage) {
  return TwoGrowths(kBossHpFirst, kBossHpGrowthEarly, kEarlyLastStage, kBossHpGrowthLate, stage);
}

Json BuildBossHp() {
  Json rows = Json::array();
  for (int stage = 1; stage <= kMaxStage; ++stage) {
    Json r;
    r["bossLevel"] = stage;
    r["Hp"] = Int(Nice(BossHpValue(stage)), "Hp of stage " + std::to_string(stage));
    rows.push_back(r);
  }
  return rows;
}

// Texts of the five skills of each class: 1 the charged strike (hero level 30), 2 the
// rebirth bonus (first rebirth), 3..5 the star bonuses (ranks 6, 18 and 30).
int StarBuff(int heroClass, int rank) {
  return Int((kStarBuffPerRank * rank + kStarBuffPerTier * (rank / 6)) * kStarClassShare[heroClass], "buff");
}

Json BuildSkill() {
  const char* names[kClasses] = {"Warrior", "Archer", "Mage", "Alchemy", "Assassin"};
  const char* strikes[kClasses] = {
      "Whirlwind Slash (Lv. 30): charges in 18 attacks. Drag it to the upper right to hit "
      "every monster 5 times for critical damage plus the skill bonus.",
      "Arrow Storm (Lv. 30): charges in 24 attacks. Drag it to the upper right to hit every "
      "monster 10 times for twice the attack plus the skill bonus.",
      "Meteor (Lv. 30): charges in 19 attacks. Drag it to the upper right to hit every "
      "monster 3 times for ten times the attack plus the skill bonus.",
      "Grand Elixir (Lv. 30): charges in 10 attacks. Drag it to the upper right to blast "
      "every monster once for ten times the critical damage plus the skill bonus.",
      "Shadow Dance (Lv. 30): charges in 93 attacks. Drag it to the upper right to hit every "
      "monster 7 times, from 2 to 8 times the attack plus the skill bonus.",
  };
  const char* rebirths[kClasses] = {
      "Battle Frenzy (first rebirth): the Warrior swings every 0.33 seconds.",
      "Keen Eye (first rebirth): every rebirth adds 5% to the Archer's talents.",
      "Fire Mastery (first rebirth): above Lv. 50 the Mage hurls a fireball every second.",
      "Philosopher's Stone (first rebirth): every rebirth adds 5% to the Alchemy's talents.",
      "Blade Flurry (first rebirth): the Assassin strikes every 0.25 seconds.",
  };
  const char* tiers[3] = {"Bronze", "Silver", "Golden"};
  const int tierRanks[3] = {6, 18, 30};

  Json rows = Json::array();
  for (int c = 0; c < kClasses; ++c) {
    std::string star[3];
    for (int k = 0; k < 3; ++k) {
      const int rank = tierRanks[k];
      star[k] = std::string(tiers[k]) + " Star (star rank " + std::to_string(rank) + "): " + "+" +
                std::to_string(StarBuff(c, rank)) + "% to the " + names[c] + "'s level attack.";
    }
    if (c == 1) {  // the Archer's star skills add arrows
      star[0] =
          "Twin Arrows (star rank 6): every attack looses two arrows at separate "
          "targets, each with half the damage.";
      star[2] =
          "Triple Arrows (star rank 30): every attack looses three arrows at separate "
          "targets, each with half the damage.";
    }
    Json r;
    r["ID"] = c;
    r["oneSkill"] = strikes[c];
    r["twoSkill"] = rebirths[c];
    r["threeSkill"] = star[0];
    r["fourSkill"] = star[1];
    r["fiveSkill"] = star[2];
    rows.push_back(r);
  }
  return rows;
}

Json BuildMoster() {
  Json rows = Json::array();
  for (int wave = 0; wave < 10; ++wave) {
    const int count = kWaveMonsters[wave];
    if (count < 0 || count > kSpawnPlaces)
      throw std::runtime_error("wave " + std::to_string(wave) + " has more monsters than places");
    for (int variant = 0; variant < kStageVariants; ++variant) {
      std::vector<std::string> places(kSpawnPlaces, "0");
      for (int k = 0; k < count; ++k) places[kPlaceOrder[k]] = std::to_string((variant + wave + k) % kMonsterKinds + 1);
      Json r;
      r["id"] = wave;
      r["checkout"] = variant;
      r["moster"] = places;
      rows.push_back(r);
    }
  }
  return rows;
}

Json BuildStarUp() {
  Json rows = Json::array();
  for (int rank = 0; rank <= kMaxStarRank; ++rank) {
    const double stone = std::round(kStarStoneFirst * std::pow(kStarStoneGrowth, rank) / 10) * 10;
    Json r;
    r["level"] = rank;
    r["stone"] = Int(stone, "stone");
    r["rewardStone"] = Int(stone * kStarRewardShare, "rewardStone");
    for (int c = 0; c < kClasses; ++c) r["buff_" + std::to_string(c)] = StarBuff(c, rank);
    r["starColor"] = kStarColors[rank / 6];
    rows.push_back(r);
  }
  return rows;
}

Json BuildAchievement() {
  Json rows = Json::array();
  int next[3] = {1001, 2001, 3001};
  for (const AchievementRow& a : kAchievements) {
    if (!a.stone && a.reward > kMaxGoldReward)
      throw std::runtime_error("gold achievement reward " + std::to_string(a.reward) + " is above " +
                               std::to_string(kMaxGoldReward));
    std::string text;
    if (a.type == 0) text = "Reach stage " + std::to_string(a.condition);
    if (a.type == 1) text = "Rebirth heroes " + std::to_string(a.condition) + " times in total";
    if (a.type == 2) text = "Earn " + std::to_string(a.condition) + " star ranks in total";
    if (a.type == 1 && a.condition == 1) text = "Rebirth a hero for the first time";
    if (a.type == 2 && a.condition == 1) text = "Earn a first star rank";
    Json r;
    r["ID"] = next[a.type]++;
    r["IsStone"] = a.stone ? 1 : 0;
    r["IsType"] = a.type;
    r["describe"] = text;
    r["reward"] = a.reward;
    r["condition"] = a.condition;
    rows.push_back(r);
  }
  return rows;
}

// One record per line, so a regeneration shows up in a diff row by row.
std::string Format(const Json& rows) {
  std::string out = "[\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    out += "  " + rows[i].dump();
    out += i + 1 < rows.size() ? ",\n" : "\n";
  }
  return out + "]\n";
}

int Write(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);  // a failure shows up as a write error
  const std::pair<const char*, Json> files[] = {{"gold", BuildGold()},
                                                {"needGold", BuildNeedGold()},
                                                {"BossHp", BuildBossHp()},
                                                {"Skill", BuildSkill()},
                                                {"moster", BuildMoster()},
                                                {"StarUp", BuildStarUp()},
                                                {"achievement", BuildAchievement()}};
  for (const auto& [name, rows] : files) {
    const std::string path = folder + "/" + name + ".json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Format(rows);
    out.close();
    if (!out) {
      std::cerr << "tablegen: cannot write " << path << "\n";
      return 1;
    }
  }
  std::cout << "tablegen: wrote 7 tables to " << folder << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc == 2 ? argv[1] : "";
  if (arg.empty() || arg == "--help" || arg == "-h") {
    std::cerr << "usage: tablegen <output folder>   (e.g. content/resources/Json)\n";
    return 2;
  }
  try {
    return Write(arg);
  } catch (const std::exception& e) {
    std::cerr << "tablegen: " << e.what() << "\n";
    return 1;
  }
}
