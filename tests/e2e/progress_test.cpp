// Progress a stop must not lose: a rebirth's stone reward still waiting in its dialog when
// the game is killed is offered again at the next start, and paid once; and a save that
// cannot reach the disk is said to the driver, to the player and in the exit code.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"
#include "tests/engine/temp_folder.h"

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

// A disk that holds no file longer than 64 bytes: the save file of a new game fits, the
// settings and the commit of both do not.
constexpr rlim_t kFullDisk = 64;

TEST(SavingFails, TheDriverThePlayerAndTheExitCodeAreTold) {
  Sandbox box;
  box.PlayedBefore();
  std::optional<GameProcess> game;
  {
    testing_support::FileSizeLimit full(kFullDisk);  // the game inherits it
    game.emplace(AutomationArgs(box.data()), box.log());
  }
  EXPECT_FALSE(Ok(*game, {{"cmd", "ping"}}).contains("saveError")) << "nothing was saved yet";
  const json lost = Ok(*game, {{"cmd", "focus"}, {"focused", false}});
  ASSERT_TRUE(lost.contains("saveError")) << lost.dump();
  EXPECT_NE(lost["saveError"].get<std::string>().find("cannot write"), std::string::npos) << lost.dump();
  Ok(*game, {{"cmd", "focus"}, {"focused", true}});
  Ok(*game, {{"cmd", "step"}});
  EXPECT_TRUE(Shown(*game, "SaveFailBanner"));
  const json quit = Ok(*game, {{"cmd", "quit"}});
  EXPECT_TRUE(quit.contains("saveError")) << quit.dump();
  const auto exit = game->Wait(20s);
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 4);

  // A headless run on a full disk ends saying so.
  RunResult run = [&] {
    testing_support::FileSizeLimit full(kFullDisk);
    return RunToEnd({"--headless", "--seconds", "5", "--data-dir", box.data()}, box.log());
  }();
  EXPECT_TRUE(run.exit.exited);
  EXPECT_EQ(run.exit.code, 4);

  // With room again, the game saves and the banner goes.
  GameProcess again(AutomationArgs(box.data()), box.log());
  EXPECT_FALSE(Ok(again, {{"cmd", "focus"}, {"focused", false}}).contains("saveError"));
  Ok(again, {{"cmd", "step"}});
  EXPECT_FALSE(Shown(again, "SaveFailBanner"));
  Quit(again);
}

}  // namespace
}  // namespace e2e
