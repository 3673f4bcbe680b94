// The autoplayer through the real binary: the first hour of the unlimited player against the
// pace the shipped tables aim at, the casual player's comeback through the save file and a
// restart, the habits (sittings, the advertisement budget, full rebirths), the stretches
// with nothing to do counted across sittings, and the driver's autoplay request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

json Autoplay(const Sandbox& box, const std::vector<std::string>& player, int seconds) {
  std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--seed",
                                   "1",          "--clock",   "2026-12-22T10:00:00",   "--data-dir",
                                   box.data()};
  args.insert(args.end(), player.begin(), player.end());
  const RunResult run = RunToEnd(args, box.log(), {}, 600s);
  EXPECT_EQ(run.exit.code, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  if (out.is_discarded() || !out.contains("autoplay")) ADD_FAILURE() << "no record in: " << run.out << "\n" << run.err;
  return out.is_discarded() ? json::object() : out.value("autoplay", json::object());
}

json Autoplay(const Sandbox& box, const std::string& player, int seconds) {
  return Autoplay(box, {"--autoplay", player}, seconds);
}

// The value of a sample column at the last sample at or before `time`.
double SampleAt(const json& record, const std::string& column, double time) {
  const json& columns = record["sampleColumns"];
  const size_t at = std::find(columns.begin(), columns.end(), column) - columns.begin();
  double value = -1;
  for (const json& s : record["samples"])
    if (s[0].get<double>() <= time && at < s.size()) value = s[at];
  return value;
}

double Reached(const json& record, int stage) {
  const json& times = record["stageTimes"];
  const std::string key = std::to_string(stage);
  return times.contains(key) ? times[key].get<double>() : 1e18;
}

TEST(Autoplay, TheUnlimitedPlayersFirstHourKeepsThePace) {
  Sandbox box;
  const json record = Autoplay(box, "unlimited", 3600);
  ASSERT_TRUE(record.contains("stageTimes")) << record.dump();
  EXPECT_LE(Reached(record, 5), 5 * 60) << record["stageTimes"].dump();
  EXPECT_LE(Reached(record, 10), 15 * 60) << record["stageTimes"].dump();
  EXPECT_LE(Reached(record, 25), 60 * 60) << "all three boosts open at stage 25; " << record["stageTimes"].dump();
  EXPECT_LE(record["longestIdleBefore100"].get<double>(), 10 * 60) << record["longestIdle"].dump();
  EXPECT_TRUE(record["hardWall"].is_null());
  // It played as a player does: placed heroes, bought levels, watched advertisements.
  for (const char* action : {"placement", "level", "advertisement", "free boost"})
    EXPECT_GT(record["actions"].value(action, 0), 0) << action << " never happened: " << record["actions"].dump();
  // A box walks by every three minutes and an active player opens nearly all of them.
  EXPECT_GE(record["actions"].value("treasure box", 0), 15) << record["actions"].dump();
}

TEST(Autoplay, TheCasualPlayerComesBackToOfflineGoldAndItsOwnSave) {
  Sandbox box;
  // Three sittings of ten minutes a day: ten minutes, 7 h 50 min away, ten minutes.
  const json record = Autoplay(box, "casual", 8 * 3600 + 600);
  ASSERT_TRUE(record.contains("samples")) << record.dump();
  ASSERT_EQ(record["sittings"].size(), 2u) << record["sittings"].dump();
  EXPECT_EQ(record["sittings"][1]["start"].get<double>(), 8 * 3600);
  EXPECT_NEAR(record["playSeconds"].get<double>(), 1200, 5);
  EXPECT_EQ(record["actions"].value("offline gold", 0), 1) << record["actions"].dump();
  EXPECT_GT(record["income"]["gold"]["offline"].get<double>(), 0) << record["income"].dump();
  EXPECT_EQ(record["advertisements"]["total"], 0) << "the casual player watches none";
  // The second sitting starts from the first one's stage, not from a new game.
  const int stageBeforeLeaving = record["sittings"][0]["stageAtEnd"];
  EXPECT_GT(stageBeforeLeaving, 1);
  EXPECT_GE(SampleAt(record, "stage", 8 * 3600 + 1), stageBeforeLeaving);
  EXPECT_TRUE(record["hardWall"].is_null());
}

TEST(Autoplay, TheDayBudgetOfAdvertisementsIsSpreadOverTheSittings) {
  Sandbox box;
  // The regular player: five sittings of 15 minutes a day, at most 30 advertisements, so at
  // most 6 in the first sitting and 12 by the end of the second (4 h 48 min later).
  const json record = Autoplay(box, "regular", 4 * 3600 + 48 * 60 + 900);
  ASSERT_EQ(record["sittings"].size(), 2u) << record["sittings"].dump();
  const double firstSitting = SampleAt(record, "advertisements", 900);
  EXPECT_GT(firstSitting, 0);
  EXPECT_LE(firstSitting, 6);
  EXPECT_LE(record["advertisements"]["total"].get<int>(), 12) << record["actions"].dump();
  EXPECT_GT(record["advertisements"]["total"].get<int>(), firstSitting) << "the second sitting has its share";
  EXPECT_GT(record["income"]["gold"]["boxes"].get<double>(), 0) << record["income"].dump();
}

// Five heroes at the top of everything: whether the player throws one's levels away depends
// on its habit alone.
TEST(Autoplay, AFullRebirthIsTakenAsTheHabitSays) {
  const struct {
    const char* habit;
    bool reborn;
  } cases[] = {{"always", true}, {"never", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.habit);
    Sandbox box;
    std::string heroes;
    for (int c = 0; c < 5; ++c)
      heroes += std::string(c ? "," : "") + R"({"pos":)" + std::to_string(c * 3 + 1) + R"(,"ismen":)" +
                std::to_string(c) + R"(,"level":100,"damage":50,"PctDamage":50,"crit":50,"PctCrit":50,"PctSkill":50})";
    testing_support::PutFile(box.savePath(), R"({"Gold":0.0,"CheckPoint":85,"allheroes":[)" + heroes + "]}");
    const json record = Autoplay(box, {"--autoplay", "casual", "--full-rebirths", c.habit}, 120);
    EXPECT_EQ(!record["fullRebirths"].empty(), c.reborn) << record["actions"].dump();
    EXPECT_EQ(record["actions"].value("full rebirth", 0) > 0, c.reborn) << record["actions"].dump();
  }
}

// Gold far below zero, one stage short of the star ranks: nothing can be bought and no stage
// cleared for the whole run.
void SaveInDebt(const Sandbox& box) {
  testing_support::PutFile(
      box.savePath(),
      R"({"Gold":-1e15,"CheckPoint":99,"allheroes":[{"pos":6,"ismen":0,"level":1,"damage":1,"PctDamage":1,)"
      R"("crit":1,"PctCrit":1,"PctSkill":1}]})");
}

TEST(Autoplay, AHardWallIsCountedAcrossSittings) {
  Sandbox box;
  SaveInDebt(box);
  // Sittings of 20 minutes every hour: no sitting alone is an hour long, four of them are.
  const json record =
      Autoplay(box, {"--autoplay", "casual", "--sittings", "24", "--sitting-minutes", "20"}, 3 * 3600 + 25 * 60);
  ASSERT_EQ(record["sittings"].size(), 4u) << record["sittings"].dump();
  ASSERT_FALSE(record["hardWall"].is_null()) << record["sittings"].dump();
  EXPECT_LT(record["hardWall"]["since"].get<double>(), 20 * 60) << "from the first sitting on";
}

TEST(Autoplay, WatchingAdvertisementsIsNotSomethingToDo) {
  Sandbox box;
  SaveInDebt(box);
  const json record = Autoplay(box, "unlimited", 3600 + 300);
  EXPECT_GT(record["advertisements"]["total"].get<int>(), 5) << record["actions"].dump();
  // Only the first minute's claims of the stage achievements were something to do.
  EXPECT_GE(record["longestIdle"]["seconds"].get<double>(), 3600) << record["longestIdle"].dump();
}

// The samples wait in a file in the data folder during the run and come back whole into the
// record; where the file cannot be made they stay in memory, and the record is the same.
TEST(Autoplay, TheSamplesComeBackFromTheirFileAsTaken) {
  // Four short sittings, an hour apart: samples from every sitting and every restart.
  const std::vector<std::string> player = {"--autoplay", "casual", "--sittings", "24", "--sitting-minutes", "5"};
  const int seconds = 3 * 3600 + 25 * 60;
  const std::string spool = "/autoplay-samples.spool";
  Sandbox spooled, blocked;
  std::filesystem::create_directories(blocked.data() + spool);  // a folder where the file would be
  const json a = Autoplay(spooled, player, seconds);
  const json b = Autoplay(blocked, player, seconds);
  EXPECT_FALSE(std::filesystem::exists(spooled.data() + spool)) << "the samples file outlives the run";
  EXPECT_NE(testing_support::GetFile(blocked.log()).find("the samples stay in memory"), std::string::npos)
      << testing_support::GetFile(blocked.log());
  ASSERT_GT(a["samples"].size(), 15u) << "four sittings of 5 minutes, a sample a minute";
  EXPECT_EQ(a["samples"], b["samples"]);
  EXPECT_EQ(a["sittings"].size(), 4u);
  double last = -1;
  for (const json& row : a["samples"]) {
    ASSERT_EQ(row.size(), a["sampleColumns"].size()) << row.dump();
    EXPECT_GT(row[0].get<double>(), last) << "taken in order";
    last = row[0].get<double>();
  }
}

TEST(Autoplay, TheDriverPlaysOnRequest) {
  Sandbox box;
  GameProcess game(AutomationArgs(box.data(), {"--ads", "simulated"}), box.log());
  for (const json& bad : {json{{"policy", "lazy"}}, json{{"policy", "regular"}, {"adsPerDay", "many"}},
                          json{{"policy", "regular"}, {"fullRebirths", "sometimes"}}}) {
    json request = {{"cmd", "autoplay"}, {"seconds", 10}};
    request.update(bad);
    const json refused = game.Request(request);
    EXPECT_EQ(refused.value("ok", true), false) << refused.dump();
  }
  EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0) << "a refused request changes nothing";
  const json played = Ok(game, {{"cmd", "autoplay"}, {"policy", "unlimited"}, {"seconds", 60}});
  EXPECT_NEAR(played["time"].get<double>(), 60, 1);
  EXPECT_GT(played["record"]["actions"].value("placement", 0), 0) << played.dump();
  EXPECT_EQ(Object(game, "HeroAttribute0")["fields"]["UGUIDrag.IsHeroUp"], true) << "the Warrior was dragged on";
  Quit(game);
}

}  // namespace
}  // namespace e2e
