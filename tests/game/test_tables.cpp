// The seven data tables: the key scheme of each map, the refusal of broken data with a
// message that names the resource and the fault, and the shipped tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/core/game_state.h"
#include "game/core/table_loader.h"
#include "tests/engine/temp_folder.h"

namespace {

using testing_support::GetFile;
using testing_support::PutFile;
using testing_support::TempFolder;

// n copies of an object, as a JSON array.
std::string Rows(int n, const std::function<std::string(int)>& row) {
  // The row function gets i from 0 to n - 1. A comma goes before each row but the first, and n = 0
  // gives "[]".
  std::string text = "[";
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + row(i);
  return text + "]";
}
std::string Empty(int n) {
  return Rows(n, [](int) { return "{}"; });
}
// Boss rows cannot be empty objects like the other minimal rows: they are keyed by bossLevel, an
// absent one reads as 0, and a repeated stage is refused. Row i therefore names stage i + 1.
std::string StageRows(int n) {
  return Rows(
      n, [](int i) { return "{\"bossLevel\":" + std::to_string(i + 1) + ",\"Hp\":" + std::to_string(i + 1) + "}"; });
}

// The smallest tables the game accepts: every key it reads, no values.
const std::vector<std::pair<std::string, std::string>> kMinimalTables = {
    {"gold", Empty(100)}, {"needGold", Empty(50)}, {"BossHp", StageRows(110)},         {"Skill", Empty(5)},
    {"moster", Empty(1)}, {"StarUp", Empty(36)},   {"achievement", "[{\"ID\":1001}]"},
};

// The elements of an array's text without its brackets, to append more.
std::string Inner(const std::string& array) { return array.substr(1, array.size() - 2); }

// A shipped folder with the minimal tables and an overlay folder for the table under test.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    // All seven tables must be present, because LoadAllTables refuses a missing one. A test then
    // puts only the table it cares about into the overlay, which wins over the shipped file.
    for (const auto& [name, text] : kMinimalTables) PutFile(shipped_ / ("Json/" + name + ".json"), text);
    resources_.SetShippedFolder(shipped_.path());
    resources_.SetOverlayFolder(overlay_.path());
  }

  void Put(const std::string& table, const std::string& text) { PutFile(overlay_ / ("Json/" + table + ".json"), text); }

  // The message of the DataError that loading all tables raises, or "" when none is raised.
  std::string LoadError() {
    // Only DataError is turned into text. An exception of another type leaves this function and
    // fails the test.
    try {
      game::LoadAllTables(resources_, tables_);
    } catch (const game::DataError& e) {
      return e.what();
    }
    return "";
  }

  // Declared before resources_, so the folders are destroyed after the object that reads from
  // them.
  TempFolder shipped_, overlay_;
  engine::Resources resources_;
  game::UIManagerState tables_;  // what the loaders fill
};

template <class Map>
std::vector<int> Keys(const Map& map) {
  // A std::map is walked in ascending key order, so the result can be compared with Range
  // directly. That one comparison catches missing keys and surplus ones.
  std::vector<int> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// Both ends are included; first > last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> keys;
  for (int k = first; k <= last; ++k) keys.push_back(k);
  return keys;
}

// ---- Key schemes ------------------------------------------------------------------------------

TEST_F(Tables, GoldRowsAreKeyedByHeroLevelFromOne) {
  // Row i holds 10 * (i + 1) gold, so key k must hold 10 * k. The rows carry no heroLevel, which
  // shows that the key comes from the position.
  Put("gold", Rows(100, [](int i) { return "{\"gold\":" + std::to_string(10 * (i + 1)) + ",\"mage_atk\":7}"; }));
  const std::vector<game::HeroLevel> list = game::LoadGoldJson(resources_, tables_);

  EXPECT_EQ(Keys(tables_.HeroLvelUpGold), Range(1, 100));
  EXPECT_EQ(tables_.HeroLvelUpGold.count(0), 0u);
  EXPECT_EQ(tables_.HeroLvelUpGold.at(1).gold, 10);
  EXPECT_EQ(tables_.HeroLvelUpGold.at(100).gold, 1000);
  EXPECT_EQ(tables_.HeroLvelUpGold.at(100).mage_atk, 7);
  EXPECT_EQ(tables_.HeroLvelUpGold.at(100).heroLevel, 0) << "an absent key leaves the default";
  // The returned list counts from 0 while the map counts from 1, so its front is the row stored
  // under key 1.
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list.front().gold, 10);
}

TEST_F(Tables, BossHpOutOfOrderMapsEveryStageToItsOwnHp) {
  std::vector<int> stages = Range(1, 110);
  // Reversing puts stage 110 - i at index i. The swap then exchanges stages 107 and 40, so the
  // order is neither rising nor falling, and a loader that keys by position in either direction
  // fails.
  std::reverse(stages.begin(), stages.end());
  std::swap(stages[3], stages[70]);
  Put("BossHp", Rows(110, [&](int i) {
        const int s = stages[i];
        // The hit points are derived from the stage, so a value stored under the wrong stage is
        // seen at once: stage 40 must give 40007.
        return "{\"Hp\":" + std::to_string(s * 1000 + 7) + ",\"bossLevel\":" + std::to_string(s) + "}";
      }));
  const std::vector<game::BossHp> list = game::LoadBossHpJson(resources_, tables_);

  ASSERT_EQ(Keys(tables_.BossHpDic), Range(1, 110));
  for (int s = 1; s <= 110; ++s) EXPECT_EQ(tables_.BossHpDic.at(s), s * 1000 + 7) << "stage " << s;
  ASSERT_EQ(list.size(), 110u);
  EXPECT_EQ(list.front().bossLevel, 110) << "the list keeps the file order";
}

TEST_F(Tables, StarUpRowsAreRanksFromZero) {
  // Ranks start at 0, unlike hero levels, so 36 rows fill keys 0 to 35. The colour carries the row
  // number to show that no row has moved.
  Put("StarUp", Rows(36, [](int i) {
        return "{\"level\":" + std::to_string(i) + ",\"starColor\":\"c" + std::to_string(i) + "\"}";
      }));
  game::LoadUpStarJson(resources_, tables_);

  EXPECT_EQ(Keys(tables_.HeroUpStarDic), Range(0, 35));
  EXPECT_EQ(tables_.HeroUpStarDic.at(0).starColor, "c0");
  EXPECT_EQ(tables_.HeroUpStarDic.at(35).level, 35);
}

TEST_F(Tables, OtherTablesKeyByPosition) {
  // Talent levels count from 1, so the row with skillNum 0 lands under key 1 and the one with 49
  // under key 50. The skill, moster and achievement maps below count from 0.
  Put("needGold", Rows(50, [](int i) { return "{\"skillNum\":" + std::to_string(i) + "}"; }));
  Put("Skill", Rows(5, [](int i) { return "{\"oneSkill\":\"class " + std::to_string(i) + "\"}"; }));
  // The ids 3 and 1, like the achievement IDs 1002 and 1001, differ from the row positions. Keys 0
  // and 1 can therefore come only from the order in the file.
  Put("moster", "[{\"id\":3,\"checkout\":4,\"moster\":[\"0\",\"2\"]},{\"id\":1}]");
  Put("achievement", "[{\"ID\":1002,\"describe\":\"b\"},{\"ID\":1001,\"describe\":\"a\",\"reward\":2147483647}]");
  game::LoadAllTables(resources_, tables_);

  EXPECT_EQ(Keys(tables_.SkilllevelUpGold), Range(1, 50));
  EXPECT_EQ(tables_.SkilllevelUpGold.at(1).skillNum, 0);
  EXPECT_EQ(tables_.SkilllevelUpGold.at(50).skillNum, 49);
  EXPECT_EQ(Keys(tables_.HeroSkill), Range(0, 4));
  EXPECT_EQ(tables_.HeroSkill.at(4).oneSkill, "class 4");
  ASSERT_EQ(Keys(tables_.mosterPosDic), Range(0, 1));
  EXPECT_EQ(tables_.mosterPosDic.at(0).checkout, 4);
  EXPECT_EQ(tables_.mosterPosDic.at(0).moster, (std::vector<std::string>{"0", "2"}));
  // The second row has no moster field, which reads as an empty list and not as an error.
  EXPECT_TRUE(tables_.mosterPosDic.at(1).moster.empty());
  ASSERT_EQ(Keys(tables_.achievementDic), Range(0, 1));
  EXPECT_EQ(tables_.achievementDic.at(1).describe, "a");
  EXPECT_EQ(tables_.achievementDic.at(1).reward, INT_MAX) << "the largest 32-bit value is an int";
}

// ---- Broken data --------------------------------------------------------------------------------

struct BrokenCase {
  const char* what;
  const char* table;  // the resource under test, "Json/<table>"
  std::string text;   // its text; empty = the resource is missing
  const char* fault;  // expected in the message after "Json/<table>: "
};

// Element numbers in the messages count from 0: StageRows(12) fills elements 0 to 11, so the row
// added after it is element 12. For the missing stage, i = 55 gives 56 and i = 56 gives 58, so 109
// rows reach stage 110 with only 57 left out. An integer too large for 64 bits is parsed as a
// floating-point number, hence 1e+20. The oversized text is 1048576 spaces plus two brackets.
const std::vector<BrokenCase> kBrokenCases = {
    {"missing resource", "gold", "", "resource not found"},
    {"not JSON", "needGold", "[{\"damage\":1,}", "not valid JSON: parse error at line 1"},
    // Deep enough to overflow the stack of anything that copies or prints it.
    {"nested too deep", "moster", "[{\"moster\":" + std::string(300'000, '[') + std::string(300'000, ']') + "}]",
     "nested deeper than 32 levels"},
    {"top level object", "Skill", "{\"ID\":0}", "the top level is an object, not an array"},
    {"top level number", "Skill", "5", "the top level is a single value, not an array"},
    {"element not an object", "StarUp", "[{},3]", "element 1 is 3, not an object"},
    {"fraction", "BossHp", "[" + Inner(StageRows(12)) + ",{\"bossLevel\":13,\"Hp\":1.5}]",
     "element 12: field \"Hp\" is 1.5, not an integer"},
    {"integral fraction", "gold", "[{\"gold\":1.0}]", "element 0: field \"gold\" is 1.0, not an integer"},
    {"exponent", "gold", "[{},{\"swordmen_atk\":1e3}]", "element 1: field \"swordmen_atk\" is 1000.0, not an integer"},
    {"above 32 bits", "needGold", "[{\"skill\":2147483648}]",
     "element 0: field \"skill\" is 2147483648, outside the 32-bit range"},
    {"below 32 bits", "StarUp", "[{\"stone\":-2147483649}]",
     "field \"stone\" is -2147483649, outside the 32-bit range"},
    {"beyond 64 bits", "StarUp", "[{\"stone\":99999999999999999999}]", "field \"stone\" is 1e+20, not an integer"},
    {"int holding text", "gold", "[{\"gold\":\"12\"}]", "field \"gold\" is \"12\", not an integer"},
    {"int holding null", "achievement", "[{\"ID\":null}]", "field \"ID\" is null, not an integer"},
    {"text holding a number", "Skill", "[{\"oneSkill\":5}]", "element 0: field \"oneSkill\" is 5, not a string"},
    {"colour holding a list", "StarUp", "[{\"starColor\":[\"red\"]}]",
     "field \"starColor\" is [\"red\"], not a string"},
    {"moster not a list", "moster", "[{\"moster\":\"1\"}]", "field \"moster\" is \"1\", not a list of strings"},
    {"moster item not a string", "moster", "[{\"moster\":[\"1\",2]}]", "field \"moster\" item 1 is 2, not a string"},
    {"moster item not a number", "moster", "[{\"moster\":[\"1\",\"-3\"]}]",
     "field \"moster\" item 1 is \"-3\", not a decimal monster number"},
    {"unknown field", "BossHp", "[{\"bossLevel\":1,\"HP\":5}]", "element 0: unknown field \"HP\""},
    {"repeated bossLevel", "BossHp", "[" + Inner(StageRows(110)) + ",{\"bossLevel\":3,\"Hp\":9}]",
     "element 110: bossLevel 3 repeats element 2"},
    {"hero level 100 missing", "gold", Empty(99), "no row for hero level 100"},
    {"talent level 50 missing", "needGold", Empty(49), "no row for talent level 50"},
    {"stage 57 missing", "BossHp",
     Rows(109, [](int i) { return "{\"bossLevel\":" + std::to_string(i < 56 ? i + 1 : i + 2) + "}"; }),
     "no row for stage 57"},
    {"class 4 missing", "Skill", Empty(4), "no row for hero class 4"},
    {"star rank 35 missing", "StarUp", Empty(35), "no row for star rank 35"},
    {"no wave layout", "moster", "[]", "no rows"},
    {"no achievement", "achievement", "[]", "no rows"},
    {"achievement ID on a stored key", "achievement", "[{\"ID\":1001},{\"ID\":5}]",
     "element 1: ID 5 is one of the stored keys 0..9"},
    {"repeated achievement ID", "achievement", "[{\"ID\":1001},{\"ID\":1002},{\"ID\":1001}]",
     "element 2: ID 1001 repeats element 0"},
    {"missing last resource", "achievement", "", "resource not found"},
    // Numbers that make no sense below zero: a negative price pays the buyer, a negative
    // reward takes gold away.
    {"negative price", "gold", "[{},{\"gold\":-5}]", "element 1: field \"gold\" is -5, and a price cannot be negative"},
    {"negative attack", "gold", "[{\"thieves_atk\":-1}]", "field \"thieves_atk\" is -1, and an attack cannot"},
    {"negative talent price", "needGold", "[{\"PctCrit\":-2}]", "field \"PctCrit\" is -2, and a price cannot"},
    {"negative talent bonus", "needGold", "[{\"skillNum\":-2}]", "field \"skillNum\" is -2, and a bonus cannot"},
    {"negative hit points", "BossHp", "[" + Inner(StageRows(3)) + ",{\"bossLevel\":4,\"Hp\":-9}]",
     "element 3: field \"Hp\" is -9, and hit points cannot be negative"},
    {"negative star price", "StarUp", "[{\"stone\":-1}]", "field \"stone\" is -1, and a price cannot"},
    {"negative star reward", "StarUp", "[{\"rewardStone\":-1}]", "field \"rewardStone\" is -1, and a reward cannot"},
    {"negative star bonus", "StarUp", "[{\"buff_3\":-10}]", "field \"buff_3\" is -10, and a bonus cannot"},
    {"negative achievement reward", "achievement", "[{\"ID\":1001,\"reward\":-12000000}]",
     "field \"reward\" is -12000000, and a reward cannot"},
    // Beyond any sane size: refused with a word rather than read until memory runs out.
    {"too many rows", "StarUp", Empty(10'001), "the array has 10001 rows, more than a table may hold (10000)"},
    {"too many bytes", "gold", "[" + std::string(1 << 20, ' ') + "]",
     "the text is 1048578 bytes, more than a table may hold (1048576)"},
};

TEST(TablesBroken, RaiseADataErrorNamingTheResourceAndTheFault) {
  for (const BrokenCase& c : kBrokenCases) {
    // Names the case in each failure message, since all cases share the same two checks.
    SCOPED_TRACE(c.what);
    // The minimal tables as shipped; the table under test broken in the overlay, or gone.
    TempFolder shipped, overlay;
    // An empty text stands for a missing resource, so that table must be left out of the shipped
    // folder too; otherwise the minimal copy would be found and load without error.
    for (const auto& [name, text] : kMinimalTables)
      if (!c.text.empty() || name != c.table) PutFile(shipped / ("Json/" + name + ".json"), text);
    if (!c.text.empty()) PutFile(overlay / (std::string("Json/") + c.table + ".json"), c.text);
    engine::Resources resources;
    resources.SetShippedFolder(shipped.path());
    resources.SetOverlayFolder(overlay.path());

    // Stays empty when nothing is thrown, and the prefix check below then fails.
    std::string message;
    try {
      game::UIManagerState tables;
      game::LoadAllTables(resources, tables);
    } catch (const game::DataError& e) {
      message = e.what();
    }
    const std::string prefix = std::string("Json/") + c.table + ": ";
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the resource name.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    // The fault may be any part of the message, so a case can leave out the element number or the
    // end of the sentence.
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
  }
}

// A column some rows leave out reads as 0 there; the start says so, once per column.
TEST_F(Tables, AColumnLeftOutIsNamedOnceInTheLog) {
  // i % 40 == 3 holds for rows 3, 43 and 83, which makes the 3 of 100 in the expected line. Row 3
  // is hero level 4, so level 4 reads 0 gold and level 5 has its 5.
  Put("gold", Rows(100, [](int i) { return i % 40 == 3 ? "{\"mage_atk\":1}" : "{\"mage_atk\":1,\"gold\":5}"; }));
  engine::Log log;
  log.SetEcho(false);
  game::LoadAllTables(resources_, tables_, &log);
  int gold = 0, mageAtk = 0;
  for (const engine::LogLine& line : log.Recent()) {
    // The log may also hold lines about the other tables, whose minimal rows leave columns out, so
    // only lines starting with this table and field are counted.
    if (line.text.rfind("Json/gold: field \"gold\"", 0) == 0) {
      ++gold;
      EXPECT_EQ(line.text, "Json/gold: field \"gold\" is absent from 3 of 100 rows, which read it as 0");
    }
    if (line.text.find("\"mage_atk\"") != std::string::npos) ++mageAtk;
  }
  EXPECT_EQ(gold, 1);
  EXPECT_EQ(mageAtk, 0) << "a column every row has is not named";
  EXPECT_EQ(tables_.HeroLvelUpGold.at(4).gold, 0);
  EXPECT_EQ(tables_.HeroLvelUpGold.at(5).gold, 5);
}

TEST_F(Tables, ABrokenTableLeavesEveryMapAsItWas) {
  // Seeds that the minimal tables cannot produce: they would give stage 1 one hit point and fill
  // 100 hero levels. If any table were stored before the last one is checked, these values would
  // be gone.
  tables_.BossHpDic = {{1, 42}};
  tables_.HeroLvelUpGold[7].gold = 99;
  // ID 3 lies among the stored keys 0..9, so the row is refused although it is well-formed JSON.
  Put("achievement", "[{\"ID\":3}]");  // the last table: all others read fine before it

  EXPECT_NE(LoadError(), "");
  EXPECT_EQ(tables_.BossHpDic, (std::map<int, int>{{1, 42}}));
  ASSERT_EQ(Keys(tables_.HeroLvelUpGold), std::vector<int>{7});
  EXPECT_EQ(tables_.HeroLvelUpGold.at(7).gold, 99);
  EXPECT_TRUE(tables_.achievementDic.empty());

  // A single loader that refuses its table keeps its map too.
  Put("BossHp", "[{\"bossLevel\":1,\"Hp\":0.5}]");
  // Hp 0.5 is not an integer. The loader has to finish checking its rows before it touches the
  // map.
  EXPECT_THROW(game::LoadBossHpJson(resources_, tables_), game::DataError);
  EXPECT_EQ(tables_.BossHpDic, (std::map<int, int>{{1, 42}}));
}

// ---- The shipped tables ----------------------------------------------------------------------------

TEST(ShippedTables, LoadAndHoldWhatTheGameReads) {
  engine::Resources resources;
  // No overlay is set, so the rows come from the source tree's own resource folder.
  resources.SetShippedFolder(HEROLINE_SOURCE_RESOURCES);
  game::UIManagerState tables_;
  ASSERT_NO_THROW(game::LoadAllTables(resources, tables_));

  EXPECT_EQ(Keys(tables_.HeroLvelUpGold), Range(1, 100));
  EXPECT_EQ(Keys(tables_.SkilllevelUpGold), Range(1, 50));
  EXPECT_EQ(Keys(tables_.HeroUpStarDic), Range(0, 35));
  EXPECT_EQ(Keys(tables_.HeroSkill), Range(0, 4));
  // The count is asked first because at() throws on a missing key. A missing stage reads as 0 here
  // and fails with its number, and the loop goes on to the next stage.
  for (int s = 1; s <= 110; ++s)
    EXPECT_GT(tables_.BossHpDic.count(s) ? tables_.BossHpDic.at(s) : 0, 0) << "stage " << s;

  // Every wave of every stage variant has a layout that fits the nine spawn anchors.
  std::set<std::pair<int, int>> layouts;
  for (const auto& [row, layout] : tables_.mosterPosDic) {
    // id is the wave and checkout the stage variant. Collecting the pairs lets the rows stand in
    // any order in the file.
    layouts.insert({layout.id, layout.checkout});
    EXPECT_LE(layout.moster.size(), 9u) << "row " << row;
  }
  // Ten waves times nine variants make 90 pairs that have to be present; further pairs are
  // allowed.
  for (int wave = 0; wave <= 9; ++wave)
    for (int variant = 0; variant <= 8; ++variant)
      EXPECT_TRUE(layouts.count({wave, variant})) << "wave " << wave << ", checkout " << variant;

  // Claim flags must not land on the stored keys 0..9, and a doubled gold claim
  // (reward x 2,000,000) must fit 32 bits even where it is formed in an int.
  for (const auto& [row, a] : tables_.achievementDic) {
    EXPECT_GE(a.ID, 10) << "row " << row;
    if (a.IsStone == 0) {
      // The product is formed in 64 bits so that the check itself cannot overflow. The largest
      // gold reward that passes is 1073, giving 2,146,000,000; 1074 gives 2,148,000,000 and fails.
      // Rewards with IsStone set are not held to this limit.
      EXPECT_LE(static_cast<long long>(a.reward) * 2000000, INT_MAX) << "row " << row;
    }
  }
}

// What a loader returns writes back as a table it reads back the same.
template <class R>
void ExpectWrittenBack(const char* resource, std::vector<R> (*load)(const engine::Resources&, game::UIManagerState&)) {
  SCOPED_TRACE(resource);
  game::UIManagerState tables;
  engine::Resources resources;
  resources.SetShippedFolder(HEROLINE_SOURCE_RESOURCES);
  // First pass: read the shipped file and write its rows out as text. That text then replaces the
  // resource, and the second load has to produce the same text again.
  const std::vector<R> shipped = load(resources, tables);
  const std::string written = game::TableToText(shipped);
  resources.SetText(resource, written);
  // Comparing text means the row types need no comparison of their own. Alone it would miss a
  // field that both passes drop, which is why the text is also compared with the shipped file.
  // That comparison is made on parsed JSON, so spacing and the order of keys do not matter.
  EXPECT_EQ(game::TableToText(load(resources, tables)), written);
  // The shipped rows name every field, so the text written holds exactly what they hold.
  EXPECT_EQ(nlohmann::json::parse(written),
            nlohmann::json::parse(GetFile(std::string(HEROLINE_SOURCE_RESOURCES "/") + resource + ".json")));
}

// The row type is deduced from the loader's signature, so a further table needs one more line
// here. Each name must be paired with the loader that reads that resource, since the rewritten
// text is stored under the name given.
TEST(ShippedTables, WriteBackAsTheyRead) {
  ExpectWrittenBack("Json/gold", &game::LoadGoldJson);
  ExpectWrittenBack("Json/needGold", &game::LoadNeedGoldJson);
  ExpectWrittenBack("Json/BossHp", &game::LoadBossHpJson);
  ExpectWrittenBack("Json/Skill", &game::LoadHeroSkillJson);
  ExpectWrittenBack("Json/moster", &game::LoadMosterJson);
  ExpectWrittenBack("Json/StarUp", &game::LoadUpStarJson);
  ExpectWrittenBack("Json/achievement", &game::LoadachievementJson);
}

}  // namespace
