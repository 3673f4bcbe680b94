// The hero panel's multiplier and automatic-skill buttons, the skill description popup of
// the attribute panel's skill tab and the hint shown when a class's first skill opens.
#include <gtest/gtest.h>

#include <string>

#include "game/progression/swordsmen.h"
#include "tests/game/game_scene.h"

using testing_support::GameScene;

namespace {

// The click signal is emitted directly, with no pointer event, so the handler runs even while the
// button is covered, as the refusal checks need.
void Click(engine::Button* button) { button->onClick.Emit(); }
// Gives the index of the single active child in first..last, or -1 when none is active. It reads
// each child's own flag, so a hidden parent does not change the result.
int ShownChild(engine::Object& o, int first, int last) {
  int shown = -1;
  for (int i = first; i <= last; ++i)
    if (o.child(i)->ownActive()) shown = shown == -1 ? i : -2;  // -2: more than one
  return shown;
}
std::string Prompt(GameScene& g) { return g.TextOf("PromptImg/Text"); }

TEST(SkillToggles, TheMultiplierOpensAtStageTenAndCyclesTenHundredOne) {
  GameScene g;
  g.OnFirstActive();
  game::UIManager& ui = g.ui();
  engine::Object& button = ui.upgradeBtn->object();
  EXPECT_EQ(ShownChild(button, 0, 2), 0) << "x1 at start";

  g.state().UIManager.CheckPoint = 9;
  Click(ui.upgradeBtn.get());
  EXPECT_EQ(Prompt(g), "This feature unlocks upon Stage 10");
  EXPECT_EQ(g.state().UIManager.upGradeLevel, 1);
  g.Step(1);
  EXPECT_TRUE(button.Find("bg")->ownActive()) << "still covered at stage 9";

  g.state().UIManager.CheckPoint = 10;
  // CheckPoint is written straight into the state, so a frame has to pass before the cover is
  // looked at.
  g.Step(1);
  EXPECT_FALSE(button.Find("bg")->ownActive());
  // Expected values after each click in turn. IsOneLevel does not follow the multiplier's order:
  // it is 2 at x10, 0 at x100 and 1 at x1.
  const struct { int upGradeLevel, IsOneLevel, child; } clicks[] = {{10, 2, 1}, {100, 0, 2}, {1, 1, 0}};
  for (const auto& c : clicks) {
    Click(ui.upgradeBtn.get());
    EXPECT_EQ(g.state().UIManager.upGradeLevel, c.upGradeLevel);
    EXPECT_EQ(ui.IsOneLevel, c.IsOneLevel);
    EXPECT_EQ(ShownChild(button, 0, 2), c.child) << c.upGradeLevel;
  }
}

TEST(SkillToggles, AutomaticReleaseOpensAtStageTwentyAndShowsItsState) {
  GameScene g;
  g.OnFirstActive();
  game::UIManager& ui = g.ui();
  engine::Object& button = ui.SkillsReleaseBtn->object();
  g.state().UIManager.CheckPoint = 19;
  Click(ui.SkillsReleaseBtn.get());
  EXPECT_EQ(Prompt(g), "This feature unlocks upon Stage 20");
  EXPECT_FALSE(g.state().UIManager.IsAutomatic);

  g.state().UIManager.CheckPoint = 20;
  g.Step(1);
  EXPECT_FALSE(button.Find("bg")->ownActive());
  Click(ui.SkillsReleaseBtn.get());
  EXPECT_TRUE(g.state().UIManager.IsAutomatic);
  // Child 2 is the look for automatic release and child 3 the one for manual; exactly one of them
  // may show.
  EXPECT_EQ(ShownChild(button, 2, 3), 2);
  Click(ui.SkillsReleaseBtn.get());
  EXPECT_FALSE(g.state().UIManager.IsAutomatic);
  EXPECT_EQ(ShownChild(button, 2, 3), 3);

  // Neither is stored: a new start is back to x1 and manual release.
  Click(ui.SkillsReleaseBtn.get());
  // This click moves the multiplier to x10, and the one before it turned automatic release on
  // again. Both now differ from their starting values, so the restart has something to reset.
  Click(ui.upgradeBtn.get());
  g.Restart();
  EXPECT_FALSE(g.state().UIManager.IsAutomatic);
  EXPECT_EQ(g.state().UIManager.upGradeLevel, 1);
}

TEST(SkillPanels, TheSkillTabsButtonsShowTheClassDescriptionsUntilThePointerGoesDown) {
  GameScene g;
  g.OnFirstActive();
  engine::Object& show = *g.ui().SkillShow;
  const game::Skill& mage = g.state().UIManager.HeroSkill.at(2);
  const std::string texts[5] = {mage.oneSkill, mage.twoSkill, mage.threeSkill, mage.fourSkill, mage.fiveSkill};
  for (int i = 0; i < 5; ++i) {
    // Btn_6 to Btn_10 stand for the first to the fifth skill, in the order of texts.
    Click(g.Find("AttributePanel2/Attribute/Btn_" + std::to_string(6 + i)).Get<engine::Button>());
    EXPECT_TRUE(show.ownActive());
    EXPECT_EQ(g.TextOf("SkillShow/Text"), texts[i]) << i;
    EXPECT_FLOAT_EQ(show.scale().x, 0.8f) << "it pops in from 0.8";
    g.Advance(0.3);
    EXPECT_NEAR(show.scale().x, 0.8f, 0.05f) << "and punches back to where it started";
  }
  g.scene->input().QueuePointer(engine::PointerAction::Down, {100, 100});
  // The press is only queued above; the step delivers it.
  g.Step(1);
  EXPECT_FALSE(show.ownActive());
}

TEST(SkillPanels, ReachingLevelThirtyShowsTheSkillHintUntilItIsTapped) {
  GameScene g;
  g.OnFirstActive();
  game::swordsmen& archer = *g.ui().HeroAttribute[1]->Get<game::swordsmen>();
  archer.level = 29;
  // Plenty of gold, so the price cannot stop the step from 29 to 30.
  g.state().wallet.Gold = 1e9;
  archer.HeroLevelChange();
  ASSERT_EQ(archer.level, 30);
  engine::Object& hint = *g.ui().Skillrelease;
  EXPECT_TRUE(hint.ownActive());
  Click(hint.Get<engine::Button>());
  EXPECT_FALSE(hint.ownActive());
  // A further call from level 30 must not open the hint a second time.
  archer.HeroLevelChange();
  EXPECT_FALSE(hint.ownActive()) << "only at level 30";
}

}  // namespace
