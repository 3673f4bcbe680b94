// Loading the seven data tables into the maps of a game (UIManagerState, game/core/game_state.h).
//
// Each table is the text resource "Json/<name>", a JSON array of objects whose keys are
// the field names of its record (game/core/tables.h). The loaders are strict: the game
// reads the maps without fallbacks, so anything it could trip over later is refused here
// with a DataError whose message names the resource and the fault, e.g.
//   Json/BossHp: element 12: field "Hp" is 1.5, not an integer
// Refused: a missing resource, text that is not JSON, a top level that is not an array,
// an element that is not an object, an unknown key, an int field holding a fraction, an
// exponent, another type or a value beyond signed 32 bits, a string field that is not a
// string, a `moster` that is not a list of decimal-number strings, a repeated `bossLevel`,
// an achievement ID in 0..9 (those stored keys hold rebirth counts and star ranks) or
// repeated, a price, a reward, an attack, hit points or a bonus below zero (gold, the _atk
// columns, every needGold column, Hp, stone, rewardStone, buff_0..buff_4, reward), a text
// of more than kMaxTableBytes or more than kMaxTableRows rows, and a table that lacks a key
// the game looks up:
//   gold: hero levels 1..100   needGold: talent levels 1..50   BossHp: stages 1..110
//   Skill: classes 0..4        StarUp: ranks 0..35             moster, achievement: a row
// A key absent from an object leaves its field at the default (0 or empty); LoadAllTables
// names each column some rows leave out in one line of the log.
//
// Keys: gold and needGold by position + 1; BossHp by `bossLevel` (value `Hp`); the
// others by position from 0. A loader replaces its map only once the whole table passed.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/tables.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace game {

struct UIManagerState;

// Broken shipped data. The game cannot run on it: start-up ends with the message.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The most a table may hold: the shipped ones are a few kilobytes and at most a few
// hundred rows.
constexpr size_t kMaxTableBytes = 1 << 20;
constexpr size_t kMaxTableRows = 10'000;

// The seven load operations, in the order the game manager runs them. Each fills its map
// of UIManager and returns the parsed list (the record order of the resource).
std::vector<HeroLevel> LoadGoldJson(const engine::Resources& resources, UIManagerState& into);       // "Json/gold"
std::vector<SkillLevel> LoadNeedGoldJson(const engine::Resources& resources, UIManagerState& into);  // "Json/needGold"
std::vector<BossHp> LoadBossHpJson(const engine::Resources& resources, UIManagerState& into);        // "Json/BossHp"
std::vector<Skill> LoadHeroSkillJson(const engine::Resources& resources, UIManagerState& into);      // "Json/Skill"
std::vector<mosterPos> LoadMosterJson(const engine::Resources& resources, UIManagerState& into);     // "Json/moster"
std::vector<HeroUpStar> LoadUpStarJson(const engine::Resources& resources, UIManagerState& into);    // "Json/StarUp"
std::vector<Achievement> LoadachievementJson(const engine::Resources& resources,
                                             UIManagerState& into);  // "Json/achievement"

// The text form of a table's records, every field under its own name in declaration order:
// what the loader of that table reads back to the same records. For HeroLevel, SkillLevel,
// BossHp, Skill, mosterPos, HeroUpStar and Achievement.
template <class R>
std::string TableToText(const std::vector<R>& records);

// All seven, in that order. Every table is checked before any map changes, so a DataError
// leaves all seven maps as they were. `log`, when given, hears of the columns left out.
void LoadAllTables(const engine::Resources& resources, UIManagerState& into, engine::Log* log = nullptr);

}  // namespace game
