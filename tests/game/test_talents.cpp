// Talent purchases of the hero panel: the row texts, the purchase loop with its unlock,
// maximum and gold refusals, and what a purchase publishes and saves.
#include <gtest/gtest.h>

#include <string>

#include "game/core/settings_keys.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::HeroFieldScene;
namespace keys = game::keys;

// The level field, button and texts of talent row 0..4 (damage .. skill).
struct Row {
  // These are references into the panel, so writing level sets up the hero itself and reading it
  // after a press gives the new level. A Row must not outlive its panel.
  int& level;
  engine::Ref<engine::Button>& button;
  engine::Ref<engine::Text>& value;
  engine::Ref<engine::Text>& price;
  engine::Ref<engine::Text>& levelText;
};
// Any number outside 0..3 falls through to the skill row, so a mistyped row tests the wrong talent
// instead of failing.
Row RowOf(game::swordsmen& p, int row) {
  switch (row) {
    case 0:
      return {p.damage, p.damageBtn, p.damageTxt, p.damageGoldTxt, p.damageLevelTxt};
    case 1:
      return {p.PctDamage, p.PctDamageBtn, p.PctDamageTxt, p.PctdamageGoldTxt, p.PctDamageLevelTxt};
    case 2:
      return {p.crit, p.critBtn, p.critTxt, p.critGoldTxt, p.critLevelTxt};
    case 3:
      return {p.PctCrit, p.PctCritBtn, p.PctCritTxt, p.PctCritGoldTxt, p.PctCritLevelTxt};
    default:
      return {p.PctSkill, p.PctSkillBtn, p.PctSkillTxt, p.PctSkillGoldTxt, p.PctSkillLevelTxt};
  }
}

// The test tables: talent level T is priced 10 x T (damage) or 20 x T (the others) and is
// worth T; growth is 1 + 0.05 per rebirth.
TEST(Talents, RowTextsScaleWithGrowth) {
  struct Case {
    int row, talentLevel, rebirths;
    const char *value, *price;
  };
  // The price is what the next level is charged: (rebirths / 10 + 1) x the table price, or
  // rebirths / 50 for the skill talent.
  const Case cases[] = {
      {0, 5, 0, "+5", "50"},    {0, 10, 3, "+11.5", "130"},  // 1.15 x 10; 1.3 x 100
      {1, 7, 3, "+8%", "182"},                               // trunc(1.15 x 7); 1.3 x 140
      {2, 3, 0, "+3", "60"},    {3, 20, 10, "+30%", "800"},  // 1.5 x 20; 2 x 400
      {4, 50, 0, "+50%", "1K"}, {4, 10, 10, "+15%", "240"},  // 1.5 x 10; 1.2 x 200
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.beforeLoad = [&] {
      g.prefs->SetInt("2", c.rebirths);
      RowOf(*g.ui().HeroAttribute[2]->Get<game::swordsmen>(), c.row).level = c.talentLevel;
    };
    g.OnFirstActive();
    Row r = RowOf(g.panel(2), c.row);
    EXPECT_EQ(r.value->text(), c.value) << "row " << c.row;
    EXPECT_EQ(r.price->text(), c.price) << "row " << c.row;
    EXPECT_EQ(r.levelText->text(), std::to_string(c.talentLevel)) << "row " << c.row;
  }
}

TEST(Talents, APressBuysWhatTheBalanceCoversAndNeverGoesBelowZero) {
  struct Case {
    const char* what;
    int row, heroLevel, talentLevel, upGrade, rebirths;
    double gold;
    int levelAfter;
    double goldAfter;
    const char* prompt;
  };
  const Case cases[] = {
      {"locked below its hero level", 0, 19, 1, 1, 0, 1000, 1, 1000,
       "Unlock this feature at Hero Lv.<color=#FF0000>20</color>!"},
      {"the skill talent opens at 90", 4, 89, 1, 1, 0, 1000, 1, 1000,
       "Unlock this feature at Hero Lv.<color=#FF0000>90</color>!"},
      {"one level at its hero level", 0, 20, 1, 1, 0, 100, 2, 90, ""},
      {"ten at once stop at 50", 0, 100, 45, 10, 0, 1e6, 50, 1e6 - (450 + 460 + 470 + 480 + 490), ""},
      {"stops at the first level it cannot pay", 1, 40, 1, 100, 0, 130, 4, 10, ""},
      {"exactly the price buys", 2, 65, 1, 1, 0, 20, 2, 0, ""},
      // Ten rebirths: a level is charged 2 x 400 = 800, which the row shows.
      {"tested against the charge, not the shown price", 0, 20, 40, 1, 10, 700, 40, 700, "Insufficient Gold"},
      {"the charge covered", 0, 20, 40, 1, 10, 800, 41, 0, ""},
      {"the skill talent's charge grows by a fiftieth a rebirth", 4, 90, 1, 1, 10, 24, 2, 0, ""},
      {"short of the price", 3, 75, 1, 1, 0, 19, 1, 19, "Insufficient Gold"},
      {"at 50 with gold for its price", 0, 100, 50, 1, 0, 1e6, 50, 1e6, "Highest Level"},
      {"at 50 without gold for its price", 0, 100, 50, 1, 0, 100, 50, 100, ""},
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    g.prefs->SetInt("0", c.rebirths);
    game::swordsmen& p = g.panel(0);
    p.reincarnate = c.rebirths;
    p.growth = 1.0 + 0.05 * c.rebirths;
    p.level = c.heroLevel;
    Row r = RowOf(p, c.row);
    r.level = c.talentLevel;
    g.state().UIManager.upGradeLevel = c.upGrade;
    g.state().wallet.Gold = c.gold;
    g.ForgetSave();
    r.button->onClick.Emit();
    EXPECT_EQ(r.level, c.levelAfter) << c.what;
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold, c.goldAfter) << c.what;
    EXPECT_GE(g.state().wallet.Gold, 0) << c.what;
    EXPECT_EQ(g.prompt(), c.prompt) << c.what;
    const bool bought = c.levelAfter > c.talentLevel;
    EXPECT_EQ(g.saved(), bought) << c.what;
    if (bought) {
      EXPECT_EQ(p.CanUpLevel, c.levelAfter - c.talentLevel) << c.what;
      EXPECT_EQ(r.levelText->text(), std::to_string(c.levelAfter)) << c.what;
    }
  }
}

TEST(Talents, APurchaseMovesThePriceAndPublishesAtOnce) {
  HeroFieldScene g;
  g.OnFirstActive();
  game::swordsmen& p = g.panel(0);
  p.level = 90;
  p.ChageAttack();
  g.state().UIManager.upGradeLevel = 1;
  g.state().wallet.Gold = 1e6;
  const int base = g.state().PlayerController.TopAttack(0);
  p.damageBtn->onClick.Emit();
  EXPECT_EQ(p.damageGoldTxt->text(), "20");                      // the record of level 2
  EXPECT_EQ(g.state().PlayerController.TopAttack(0), base + 1);  // worth 2 instead of 1
  p.PctSkillBtn->onClick.Emit();
  EXPECT_EQ(g.state().PlayerController.SkillUp(0), 2);
  EXPECT_EQ(p.PctSkillTxt->text(), "+2%");
}

TEST(Talents, TheLastTalentTo50LightsTheGlowAndTheSaveKeepsTheLevels) {
  HeroFieldScene g;
  g.OnFirstActive();
  g.state().wallet.Gold = 1e6;
  g.DragRowTo(0, g.Position(12));  // on the field, so the save carries the class
  ASSERT_NE(g.heroAt(12), nullptr);
  game::swordsmen& p = g.panel(0);
  p.level = 100;
  p.damage = p.PctDamage = p.crit = p.PctCrit = 50;
  p.PctSkill = 49;
  ASSERT_FALSE(p.bulebg->object().ownActive());
  g.state().UIManager.upGradeLevel = 1;
  p.PctSkillBtn->onClick.Emit();
  EXPECT_TRUE(p.bulebg->object().ownActive());
  EXPECT_TRUE(p.propmtBtn->object().ownActive());
  EXPECT_NE(g.saveText().find(R"("level":100,"damage":50,"PctDamage":50,"crit":50,"PctCrit":50,"PctSkill":50)"),
            std::string::npos)
      << g.saveText();
}

}  // namespace
