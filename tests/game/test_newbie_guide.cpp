// The guided first hunt: its steps, what each shows, the waits for the player, the pig and
// the held-back waves, and a start that finds a save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "game/battle/boss_controller.h"
#include "game/battle/moster.h"
#include "game/battle/player_controller.h"
#include "game/progression/swordsmen.h"
#include "game/rewards/newbie_guide.h"
#include "tests/game/ad_scene.h"

namespace {

using Guide = game::NewbieGuide;

class FirstHunt : public ::testing::Test {
 protected:
  void SetUp() override {
    g.firstStart = true;
    g.OnFirstActive();
    g.Step(1);
  }
  Guide* guide() {
    engine::Object* o = g.scene->Find("NewbieGuide");
    return o && !o->destroyPending() ? o->Get<Guide>() : nullptr;
  }
  bool Shown(const char* part) { return g.Find(std::string("NewbieGuide/") + part).ownActive(); }
  std::string Words() { return g.TextOf("NewbieGuide/Promt/TxtWords"); }
  void TapAnywhere() {
    g.scene->input().QueuePointer(engine::PointerAction::Down, {600, 1000});
    g.Step(1);
    g.scene->input().QueuePointer(engine::PointerAction::Up, {600, 1000});
    g.Step(1);
  }
  engine::Vec2 Portrait(int heroClass) { return g.ui().HeroAttribute[heroClass]->position(); }
  engine::Vec2 Centre(int i) {
    const engine::Rect r = g.Find("Player/Pos" + std::to_string(i)).worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  game::PlayerController& field() { return *game::PlayerController::instance(*g.scene); }
  bool StageControllerOn() { return g.Find("Boss").Get<game::BossController>()->enabled(); }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& c : g.Calls("logEvent")) out.push_back(c.args.at(0));
    return out;
  }
  // Taps through the talking steps to the wait for the placement.
  void ToPlacement() {
    for (int i = 0; i < 5; ++i) TapAnywhere();
    ASSERT_EQ(guide()->number, 6);
  }

  testing_support::AdScene g;
  game::GameState& state() { return g.state(); }
};

TEST_F(FirstHunt, EachTapRunsOneTalkingStepAndShowsWhatItSays) {
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(guide()->number, 2);
  EXPECT_TRUE(Shown("Promt"));
  EXPECT_TRUE(Shown("BlackBg"));
  EXPECT_EQ(Words(), Guide::kWelcome);
  EXPECT_EQ(Events(), (std::vector<std::string>{"guide_start", "enter_main_scene"}));

  struct Case {
    int stepRun;  // the step a tap runs
    int nextNumber;
    bool promt, halo, target, chose, black;
    const char* words;  // the speech box's words after it; null: as before
  };
  const Case cases[] = {
      {2, 3, false, false, false, false, true, nullptr},
      {3, 4, true, false, false, false, true, Guide::StepOf(3)->words},
      {4, 5, false, true, false, false, true, nullptr},
      {5, 6, true, true, false, false, true, Guide::StepOf(5)->words},
      {6, 6, false, true, true, true, false, nullptr},  // waits for the placement
      {6, 6, false, true, true, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.stepRun));
    const std::string before = Words();
    TapAnywhere();
    EXPECT_EQ(guide()->number, c.nextNumber);
    EXPECT_EQ(Shown("Promt"), c.promt);
    EXPECT_EQ(Shown("halo"), c.halo);
    EXPECT_EQ(Shown("halo_1"), c.target);
    EXPECT_EQ(Shown("ChoseBlack"), c.chose);
    EXPECT_EQ(Shown("BlackBg"), c.black);
    EXPECT_EQ(Words(), c.words ? c.words : before);
  }
  // The hand pressed and moved for each gesture of the waiting step.
  const auto& triggers = g.Find("NewbieGuide/halo").Get<engine::Animator>()->triggers();
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "IsTrue"), 2);
}

TEST_F(FirstHunt, UntouchedStepsActWhenTheirTimeIsUp) {
  // From the welcome, the timers of steps 2..5: 4, 2, 4, 2, then 4 to the first gesture.
  for (float wait : {4.0f, 2.0f, 4.0f, 2.0f, 4.0f}) {
    const int number = guide()->number;
    int frames = 0;
    while (guide()->number == number && !Shown("ChoseBlack") && frames < 600) {
      g.Step(1);
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0, wait, 2 / 60.0) << "step " << number;
  }
  EXPECT_EQ(guide()->number, 6);
  EXPECT_TRUE(Shown("ChoseBlack"));
}

TEST_F(FirstHunt, ThePigWalksInWithAHundredHitPointsAndNoWaveComes) {
  TapAnywhere();
  ASSERT_EQ(state().BossController.AllMonster.size(), 1u);
  engine::Object* pig = state().BossController.AllMonster[0].get();
  ASSERT_NE(pig, nullptr);
  EXPECT_EQ(pig->parent()->name(), "bossPos8");
  EXPECT_GT(pig->localPosition().x, 900) << "it comes in from the right, off the screen";
  g.Advance(0.7);
  EXPECT_NEAR(pig->localPosition().x, 0, 0.01);
  EXPECT_DOUBLE_EQ(pig->Get<game::Moster>()->surHp(), Guide::kPigHitPoints);
  // The stage controller stays off however long the player waits.
  g.Advance(60);
  EXPECT_FALSE(StageControllerOn());
  EXPECT_EQ(state().UIManager.WaveTime, 0);
  EXPECT_EQ(state().BossController.AllMonster.size(), 1u);
}

TEST_F(FirstHunt, OnlyTheWarriorCanBePlacedAndOnlyWhereTheHandPoints) {
  ToPlacement();
  EXPECT_FALSE(g.ui().HeroAttribute[0]->Find("lock")->ownActive());
  EXPECT_TRUE(g.ui().HeroAttribute[1]->Find("lock")->ownActive());
  g.Drag(Portrait(1), Centre(13));  // the Archer: under the dark cover
  g.Drag(Portrait(0), Centre(9));   // the Warrior, a row too high
  g.Drag(Portrait(0), Centre(13));  // ... or beside it
  EXPECT_TRUE(field().players.empty());
  EXPECT_EQ(state().wallet.Gold, 500);
  g.Advance(2);
  EXPECT_EQ(guide()->number, 6);

  g.Drag(Portrait(0), Centre(Guide::kTargetPosition));
  ASSERT_EQ(field().players.size(), 1u);
  EXPECT_EQ(state().wallet.Gold, 300);
  EXPECT_TRUE(std::filesystem::exists(g.savePath())) << "a placement saves";
}

TEST_F(FirstHunt, TheWarriorsBlowKillsThePigAndTheLevelUpEndsTheGuide) {
  ToPlacement();
  engine::Object* pig = state().BossController.AllMonster.at(0).get();
  g.Drag(Portrait(0), Centre(Guide::kTargetPosition));
  g.Advance(1.1);  // the wait sees the Warrior on the field
  ASSERT_EQ(guide()->number, 7);
  g.Advance(1);  // the blow is sent ...
  EXPECT_EQ(Words(), Guide::StepOf(7)->words);
  EXPECT_TRUE(Shown("Promt"));
  EXPECT_FALSE(Shown("ChoseBlack"));
  g.Advance(0.6);  // ... and lands half a second later
  EXPECT_TRUE(pig->Get<game::Moster>()->isDead());
  EXPECT_TRUE(state().BossController.AllMonster.empty());
  EXPECT_EQ(state().wallet.Gold, 400) << "the pig pays its hundred hit points";

  TapAnywhere();  // the level-up ask
  EXPECT_EQ(Words(), Guide::StepOf(8)->words);
  TapAnywhere();  // the hand shows it, and the guide waits
  g.Advance(3);
  EXPECT_EQ(guide()->number, 9);
  const engine::Vec2 warrior = g.Find("NewbieGuide/halo_1").position();
  g.Drag(Portrait(0), warrior);
  EXPECT_EQ(g.ui().HeroAttribute[0]->Get<game::swordsmen>()->level, 2);
  g.Advance(1.1);
  EXPECT_EQ(guide()->number, 10);
  g.Advance(1);
  EXPECT_EQ(Words(), Guide::StepOf(10)->words);
  EXPECT_FALSE(StageControllerOn());
  g.Advance(2.1);  // the end
  EXPECT_EQ(guide(), nullptr);
  EXPECT_EQ(Events().back(), "guide_complete");
  EXPECT_TRUE(StageControllerOn());
  g.Advance(1);
  EXPECT_EQ(state().UIManager.WaveTime, 1) << "the waves begin";
  EXPECT_FALSE(state().BossController.AllMonster.empty());
}

TEST_F(FirstHunt, AStartThatFindsASaveFileRunsNoGuide) {
  ToPlacement();
  g.Drag(Portrait(0), Centre(Guide::kTargetPosition));
  g.Restart();
  g.Step(2);
  EXPECT_FALSE(g.Find("NewbieGuide").ownActive());
  EXPECT_TRUE(StageControllerOn());
  EXPECT_EQ(state().UIManager.WaveTime, 1);
  EXPECT_EQ(g.Find("Player/Pos12").childCount(), 1) << "the Warrior's placement was saved";
}

}  // namespace
