// The shipped tables against the aims of a player's first days, played by the autoplayer
// through the real binary. Only what a short run can show is here; the fortnight of every
// player is the balance report's (tools/balance/balance.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

constexpr double kDay = 24 * 3600;

json Play(const std::string& player, double days) {
  Sandbox box;
  const RunResult run = RunToEnd({"--headless", "--autoplay", player, "--seconds", std::to_string(days * kDay),
                                  "--seed", "1", "--clock", "2026-12-22T10:00:00", "--data-dir", box.data()},
                                 box.log(), {}, 600s);
  EXPECT_EQ(run.exit.code, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  if (out.is_discarded() || !out.contains("autoplay")) {
    ADD_FAILURE() << "no record in: " << run.out.substr(0, 2000) << "\n" << run.err.substr(0, 2000);
    return json::object();
  }
  return out["autoplay"];
}

// The highest stage reached by the end of each day.
std::vector<int> StageByDay(const json& record, int days) {
  std::vector<int> stages(days, 0);
  for (const auto& [stage, time] : record["stageTimes"].items())
    for (int d = 0; d < days; ++d)
      if (time.get<double>() <= (d + 1) * kDay) stages[d] = std::max(stages[d], std::stoi(stage));
  return stages;
}

double Or(const json& value, double never) { return value.is_null() ? never : value.get<double>(); }

// What every player's record must show: something bought or a stage cleared in every
// sitting from day 2 on, and never an hour of play with nothing to do.
void NoEmptyPlay(const json& record) {
  for (const json& s : record["sittings"]) {
    if (s["start"].get<double>() < kDay) continue;
    EXPECT_TRUE(s["purchases"].get<int>() > 0 || s["stageAtEnd"] > s["stageAtStart"]) << "empty sitting " << s.dump();
  }
  EXPECT_LT(record["longestIdle"]["seconds"].get<double>(), 3600) << record["longestIdle"].dump();
  EXPECT_TRUE(record["hardWall"].is_null()) << record["hardWall"].dump();
}

// The opening's first step: one Warrior at level 1, nothing bought, beats the first boss.
TEST(Balance, OneWarriorAtLevel1ClearsStage1) {
  Sandbox box;
  testing_support::PutFile(box.savePath(), R"({"Gold":0.0,"CheckPoint":1,"allheroes":[{"pos":6,"ismen":0,"level":1,)"
                                           R"("damage":1,"PctDamage":1,"crit":1,"PctCrit":1,"PctSkill":1}]})");
  const RunResult run = RunToEnd({"--headless", "--seconds", "60", "--seed", "1", "--data-dir", box.data()}, box.log());
  ASSERT_EQ(run.exit.code, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  ASSERT_FALSE(out.is_discarded()) << run.out;
  EXPECT_GE(out["fields"]["UIManager.CheckPoint"].get<int>(), 2);
}

TEST(Balance, TheCasualPlayersFirstWeek) {
  const json record = Play("casual", 7);
  ASSERT_TRUE(record.contains("stageTimes"));
  const std::vector<int> stages = StageByDay(record, 7);
  std::string days;
  for (int s : stages) days += std::to_string(s) + " ";
  SCOPED_TRACE("stage at the end of each day: " + days);
  EXPECT_GE(stages[0], 25);
  EXPECT_GE(stages[2], 51);
  for (int d = 1; d < 7; ++d) EXPECT_GT(stages[d], stages[d - 1]) << "no new stage on day " << d + 1;
  const double first = std::min(Or(record["firstRebirth"], 1e18), Or(record["firstStarRank"], 1e18));
  EXPECT_LE(first, 7 * kDay) << "a first rebirth or star rank within the week";
  EXPECT_EQ(record["advertisements"]["total"], 0);
  NoEmptyPlay(record);
}

TEST(Balance, TheRegularPlayersFirstTwoDays) {
  const json record = Play("regular", 2);
  ASSERT_TRUE(record.contains("stageTimes"));
  const std::vector<int> stages = StageByDay(record, 2);
  EXPECT_LE(Or(record["firstRebirth"], 1e18), 2 * kDay);
  EXPECT_LE(Or(record["firstStarRank"], 1e18), 2 * kDay) << "a first star rank within the first two days";
  EXPECT_GE(stages[0], 1 + 5);
  for (int d = 1; d < 2; ++d) EXPECT_GE(stages[d] - stages[d - 1], 5) << "day " << d + 1;
  for (int ads : record["advertisements"]["byDay"]) EXPECT_LE(ads, 30);
  NoEmptyPlay(record);
}

}  // namespace
}  // namespace e2e
