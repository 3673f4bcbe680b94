// Progress a stop must not lose: a rebirth's stone reward still waiting in its dialog when
// the game is killed is offered again at the next start, and paid once.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

void KillGame(GameProcess& game) {
  game.Kill(SIGKILL);
  ASSERT_TRUE(game.Wait(10s));
}

// The Warrior fully upgraded on position 6, at `stage` with `gold`.
void SaveFullWarrior(const Sandbox& box, int level, int talents, int stage, double gold) {
  const std::string t = std::to_string(talents);
  testing_support::PutFile(box.savePath(), R"({"Gold":)" + json(gold).dump() + R"(,"CheckPoint":)" +
                                               std::to_string(stage) + R"(,"allheroes":[{"pos":6,"ismen":0,"level":)" +
                                               std::to_string(level) + R"(,"damage":)" + t + R"(,"PctDamage":)" + t +
                                               R"(,"crit":)" + t + R"(,"PctCrit":)" + t + R"(,"PctSkill":)" + t +
                                               "}]}");
}

TEST(RebirthReward, AFullRebirthsDialogOpenAtAKillIsOfferedAgainAndPaidOnce) {
  Sandbox box;
  SaveFullWarrior(box, 100, 50, 51, 1000);
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    Tap(game, "HeroAttribute0");
    Tap(game, "AttributePanel0/icon/Button");
    Tap(game, "AttributePanel0/Panel/true");
    ASSERT_TRUE(Shown(game, "AttributePanel0/rewardPanel"));
    KillGame(game);
  }
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    EXPECT_EQ(Pref(game, "0"), 1);
    ASSERT_TRUE(Shown(game, "AttributePanel0/rewardPanel")) << "the reward waits where it was";
    EXPECT_EQ(TextOf(game, "AttributePanel0/rewardPanel/Text"), "x 55");
    Tap(game, "AttributePanel0/rewardPanel/advertisingFalse");
    EXPECT_EQ(Pref(game, "stone"), 55);
    KillGame(game);
  }
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_FALSE(Shown(game, "AttributePanel0/rewardPanel")) << "paid once";
  EXPECT_EQ(Pref(game, "stone"), 55);
  Quit(game);
}

TEST(RebirthReward, BoughtRebirthsStonesOpenAtAKillAreOfferedAgainAndPaidOnce) {
  Sandbox box;
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    SetPref(game, "VIP", 1);  // the rebirth-count button is not covered
    Quit(game);
  }
  SaveFullWarrior(box, 10, 1, 60, 3e9);
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    Tap(game, "HeroAttribute0");
    Tap(game, "AttributePanel0/SkillToggle");
    Tap(game, "AttributePanel0/Attribute/breakthrough/zhuanshengBtn");
    Tap(game, "ImgZhuanSheng/BtnReduceNum");
    Tap(game, "ImgZhuanSheng/BtnConfirm");
    ASSERT_TRUE(Shown(game, "Gems"));
    KillGame(game);
  }
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    EXPECT_EQ(Field(game, "UIManager.Gold"), 1e9);
    EXPECT_EQ(Pref(game, "0"), 1);
    ASSERT_TRUE(Shown(game, "Gems"));
    EXPECT_EQ(TextOf(game, "Gems/ObjGemsNum/TxtGemsNum"), "X240 Holy Stones.");
    Tap(game, "Gems/BtnGetOne");
    EXPECT_EQ(Pref(game, "stone"), 240);
    KillGame(game);
  }
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_FALSE(Shown(game, "Gems"));
  EXPECT_EQ(Pref(game, "stone"), 240);
  Quit(game);
}

}  // namespace
}  // namespace e2e
