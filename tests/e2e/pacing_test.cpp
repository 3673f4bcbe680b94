// The opening's pace, played through the real binary: a player who places the Warrior by
// dragging its portrait onto the field and then buys a level whenever the balance covers
// the shown price (dragging the portrait onto the placed Warrior) reaches stage 5 within
// 10 minutes of game time. The stage reached at each minute is printed, so a miss tells
// how far the tables are off.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

json Field(GameProcess& game, const std::string& name) {
  const json answer = game.Request({{"cmd", "state"}});
  if (!answer.value("ok", false)) throw std::runtime_error("state failed: " + answer.dump());
  return answer["fields"].at(name);
}

json Find(GameProcess& game, const std::string& path) { return game.Request({{"cmd", "find"}, {"path", path}}); }

TEST(Pacing, OneWarriorLevelledWhenAffordableReachesStage5In10Minutes) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  ASSERT_TRUE(game.Request({{"cmd", "ping"}}).value("ok", false)) << game.Stderr();

  // Place the Warrior: its portrait onto position 12.
  const json placed =
      game.Request({{"cmd", "drag"}, {"from", {{"path", "HeroAttribute0"}}}, {"to", {{"path", "Pos12"}}}});
  ASSERT_TRUE(placed.value("ok", false)) << placed.dump();
  game.Request({{"cmd", "step"}, {"frames", 2}});
  const json pos = Find(game, "Pos12");
  ASSERT_TRUE(pos.value("found", false));
  ASSERT_EQ(pos["object"]["childCount"], 1) << "the Warrior stands on position 12; standard error:\n" << game.Stderr();
  const std::string warrior = "Pos12/" + pos["object"]["children"][0].get<std::string>();
  EXPECT_EQ(Field(game, "UIManager.Gold").get<double>(), 300.0);

  constexpr double kLimit = 600;  // game seconds
  constexpr double kStepSeconds = 2;
  double now = 0;
  int stage = Field(game, "UIManager.CheckPoint").get<int>();
  int levelBuys = 0;
  std::vector<std::string> timeline;
  int nextMinute = 1;
  while (now < kLimit && stage < 5) {
    const json advanced = game.Request({{"cmd", "advance"}, {"seconds", kStepSeconds}}, std::chrono::seconds(60));
    ASSERT_TRUE(advanced.value("ok", false)) << advanced.dump();
    now = advanced["time"].get<double>();
    // Buy every level the balance covers, one drop each.
    for (int tries = 0; tries < 20; ++tries) {
      const double gold = Field(game, "UIManager.Gold").get<double>();
      const double price = Field(game, "UIManager.SwordSprice").get<double>();
      const int level = Field(game, "PlayerController.SwordTop").get<int>();
      if (level >= 100 || gold < price) break;
      const json drop =
          game.Request({{"cmd", "drag"}, {"from", {{"path", "HeroAttribute0"}}}, {"to", {{"path", warrior}}}});
      ASSERT_TRUE(drop.value("ok", false)) << drop.dump();
      const int after = Field(game, "PlayerController.SwordTop").get<int>();
      ASSERT_GT(after, level) << "a drop on the Warrior with " << gold << " gold at the price " << price
                              << " bought no level";
      ++levelBuys;
    }
    stage = Field(game, "UIManager.CheckPoint").get<int>();
    if (now >= 60.0 * nextMinute) {
      timeline.push_back("minute " + std::to_string(nextMinute) + ": stage " + std::to_string(stage) +
                         ", Warrior level " + std::to_string(Field(game, "PlayerController.SwordTop").get<int>()));
      ++nextMinute;
    }
  }
  std::string report;
  for (const auto& line : timeline) report += line + "\n";
  std::printf("pacing: stage %d after %.0f s of game time, %d levels bought\n%s", stage, now, levelBuys,
              report.c_str());
  EXPECT_GE(stage, 5) << "stage " << stage << " after " << now << " s of game time\n" << report;
  EXPECT_GT(levelBuys, 0);
}

}  // namespace
}  // namespace e2e
