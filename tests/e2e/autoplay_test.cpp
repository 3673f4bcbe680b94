// The autoplayer through the real binary: the first hour of the active player against the
// pace the shipped tables aim at, the casual player's comeback through the save file and a
// restart, and the driver's autoplay request.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

json Autoplay(const Sandbox& box, const std::string& policy, int seconds) {
  const RunResult run = RunToEnd({"--headless", "--autoplay", policy, "--seconds", std::to_string(seconds), "--seed",
                                  "1", "--clock", "2026-12-22T10:00:00", "--data-dir", box.data()},
                                 box.log(), {}, 600s);
  EXPECT_EQ(run.exit.code, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  if (out.is_discarded() || !out.contains("autoplay")) ADD_FAILURE() << "no record in: " << run.out << "\n" << run.err;
  return out.is_discarded() ? json::object() : out.value("autoplay", json::object());
}

double Reached(const json& record, int stage) {
  const json& times = record["stageTimes"];
  const std::string key = std::to_string(stage);
  return times.contains(key) ? times[key].get<double>() : 1e18;
}

TEST(Autoplay, TheActivePlayersFirstHourKeepsThePace) {
  Sandbox box;
  const json record = Autoplay(box, "active", 3600);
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
  // Ten minutes, three hours away, ten minutes.
  const json record = Autoplay(box, "casual", 600 + 3 * 3600 + 600);
  ASSERT_TRUE(record.contains("samples")) << record.dump();
  EXPECT_EQ(record["actions"].value("offline gold", 0), 1) << record["actions"].dump();
  EXPECT_EQ(record["actions"].value("advertisement", 0), 0) << "the casual player watches none";
  // The second sitting starts from the first one's stage, not from a new game.
  const json& columns = record["sampleColumns"];
  ASSERT_EQ(columns[1], "stage");
  int stageBeforeLeaving = 0, firstStageBack = 0;
  for (const json& s : record["samples"]) {
    const double t = s[0];
    if (t <= 600) stageBeforeLeaving = s[1];
    if (t >= 600 + 3 * 3600 && firstStageBack == 0) firstStageBack = s[1];
  }
  EXPECT_GT(stageBeforeLeaving, 1);
  EXPECT_GE(firstStageBack, stageBeforeLeaving);
  EXPECT_TRUE(record["hardWall"].is_null());
}

TEST(Autoplay, TheDriverPlaysOnRequest) {
  Sandbox box;
  GameProcess game(AutomationArgs(box.data(), {"--ads", "simulated"}), box.log());
  const json refused = game.Request({{"cmd", "autoplay"}, {"policy", "lazy"}, {"seconds", 10}});
  EXPECT_EQ(refused.value("ok", true), false) << refused.dump();
  EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0) << "a refused request changes nothing";
  const json played = Ok(game, {{"cmd", "autoplay"}, {"policy", "active"}, {"seconds", 60}});
  EXPECT_NEAR(played["time"].get<double>(), 60, 1);
  EXPECT_GT(played["record"]["actions"].value("placement", 0), 0) << played.dump();
  EXPECT_EQ(Object(game, "HeroAttribute0")["fields"]["UGUIDrag.IsHeroUp"], true) << "the Warrior was dragged on";
  Quit(game);
}

}  // namespace
}  // namespace e2e
