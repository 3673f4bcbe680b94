// Rebirths: the prices of bought rebirths and the stone figures, the full rebirth of a fully
// upgraded hero with its reward dialog, the stage drop, and the rebirth-count dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/settings_keys.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/zhuan_sheng_layer.h"
#include "game/rewards/gems_layer.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::HeroFieldScene;
namespace keys = game::keys;

// ---- Figures ---------------------------------------------------------------------------------

TEST(RebirthFigures, PricesOfBoughtRebirths) {
  // num rebirths are priced one by one, each at the rate for the count already held when it is
  // reached, so a purchase can span several rates. The expected price is the sum over the whole
  // purchase, not a price for each rebirth.
  struct Case {
    int rebirths, num;
    float price;
  };
  // {0, 2} is 2e9 for the first plus 1e10 for the second. {35, 10} crosses one more step: 1.75e11
  // fits five at 1.5e10 up to 40 and five at 2e10 beyond, where a flat 1.5e10 would give only
  // 1.5e11.
  const Case cases[] = {
      {0, 1, 2e9f},                       // the very first rebirth
      {0, 2, 1.2e10f},                    // the first one and one more
      {18, 5, 6.5e10f},                   // 2 at 1e10 up to 20, 3 at 1.5e10 beyond
      {35, 10, 1.75e11f}, {1, 1, 1e10f},  // every later one below 20
      {19, 1, 1e10f},                     // the one that reaches 20 still at the old rate
      {20, 1, 1.5e10f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::RebirthPrice(c.rebirths, c.num), c.price) << c.rebirths << " + " << c.num;
}

TEST(RebirthFigures, StonesOfFullAndBoughtRebirths) {
  // rebirths is the count after the rebirth being rewarded, so a hero's first one asks for
  // RebirthStones(1).
  struct Case {
    int rebirths;
    bool vip;
    int stones;
  };
  // The plain figures fit 50 + 5 per rebirth with a ceiling of 200: 1 gives 55, 30 gives 200 and
  // 31 stays there. VIP multiplies that by 1.2 up to 30 rebirths (55 becomes 66, 200 becomes 240)
  // but by 1.1 at 31, so the VIP figure drops to 220. A slightly negative count still follows the
  // line: -3 gives 35.
  const Case cases[] = {{1, false, 55}, {30, false, 200}, {31, false, 200}, {500, false, 200},
                        {1, true, 66},  {30, true, 240},  {31, true, 220},  {-3, false, 35}};
  for (const Case& c : cases) EXPECT_EQ(game::RebirthStones(c.rebirths, c.vip), c.stones) << c.rebirths << c.vip;
  // The line alone would give 50 - 500 = -450 here, so the result has to be floored at zero.
  EXPECT_EQ(game::RebirthStones(-100, false), 0);  // a broken count never takes stones away

  // Bought rebirths pay a flat 240 each, with no dependence on the count already held.
  const int bought[] = {1, 2, 5, 10};
  const char* shown[] = {"240", "480", "1200", "2400"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(game::FloatText(game::BoughtRebirthStones(bought[i])), shown[i]);
    // The amount is a floating-point number that gets cut to whole stones. A result a hair under
    // 240 would lose a stone, which the rounded text checked above could hide.
    EXPECT_EQ(std::trunc(game::BoughtRebirthStones(bought[i])), 240 * bought[i]);
  }
}

// ---- Full rebirth ------------------------------------------------------------------------------

// A Warrior at level 100 with every talent at 50, at `stage`.
void FullyUpgraded(HeroFieldScene& g, int stage, int rebirths = 0) {
  // The rebirth count and the levels have to be in place before the panels load, so they go into a
  // hook set ahead of OnFirstActive. The preference key "0" is the class index of the Warrior. The
  // hook stays stored in g after this function returns, hence rebirths is captured by value.
  g.beforeLoad = [&g, rebirths] {
    g.prefs->SetInt("0", rebirths);
    game::swordsmen& p = *g.ui().HeroAttribute[0]->Get<game::swordsmen>();
    p.level = 100;
    p.damage = p.PctDamage = p.crit = p.PctCrit = p.PctSkill = 50;
  };
  g.OnFirstActive();
  // The stage is set once start-up is over, so a value applied while loading can't replace it.
  g.state().UIManager.CheckPoint = stage;
}

TEST(FullRebirth, AtStage50OrBelowNothingChanges) {
  HeroFieldScene g;
  // 50 is the last stage that is refused; the tests that succeed use 51, the first one allowed.
  FullyUpgraded(g, 50);
  game::swordsmen& p = g.panel(0);
  p.reincarnateBtn->onClick.Emit();
  EXPECT_EQ(g.prompt(), "Strive harder! Clear Stage 50 to rebirth! Come on!!");
  EXPECT_EQ(p.reincarnate, 0);
  EXPECT_EQ(p.level, 100);
  // The setup itself writes 0 under this key, so a missing key and a stored zero both count as no
  // rebirth.
  EXPECT_FALSE(g.prefs->HasKey("0") && g.prefs->GetInt("0") != 0);
}

TEST(FullRebirth, ResetsTheClassAndOffersItsStones) {
  HeroFieldScene g;
  FullyUpgraded(g, 51);
  game::swordsmen& p = g.panel(0);
  // The glow and its prompt lead to the confirmation panel.
  ASSERT_TRUE(p.propmtBtn->object().ownActive());
  p.propmtBtn->onClick.Emit();
  // The confirmation panel has no field of its own here; it is reached as the parent of its
  // rebirth button.
  engine::Object* confirmation = p.reincarnateBtn->object().parent();
  ASSERT_TRUE(confirmation->ownActive());
  // Clears the record of earlier saves, so that the saved() check below can only be met by a save
  // the rebirth makes.
  g.ForgetSave();

  p.reincarnateBtn->onClick.Emit();
  EXPECT_EQ(p.reincarnate, 1);
  EXPECT_EQ(g.prefs->GetInt("0"), 1);
  // One rebirth raises growth to 1.05, and the preference must hold the same count as the panel,
  // since a later start reads it from there.
  EXPECT_DOUBLE_EQ(p.growth, 1.05);
  EXPECT_EQ(p.level, 1);
  for (int t : {p.damage, p.PctDamage, p.crit, p.PctCrit, p.PctSkill}) EXPECT_EQ(t, 1);
  EXPECT_EQ(p.levelTxt->text(), "Lv 1");
  EXPECT_EQ(p.heroZhuan->text(), "1");
  EXPECT_EQ(p.damageLevelTxt->text(), "1");
  EXPECT_EQ(p.PctSkillTxt->text(), "+1%");
  EXPECT_EQ(p.damageGoldTxt->text(), "11");  // charged 1.1 x 10
  EXPECT_FALSE(confirmation->ownActive());
  // With the talents back at 1 the hero is no longer fully upgraded, so the background and the
  // glow have to go. A bought rebirth keeps the levels and therefore the background.
  EXPECT_FALSE(p.bulebg->object().ownActive());
  EXPECT_FALSE(p.propmtBtn->object().ownActive());
  // The controller keeps its own top level for each class, which must follow the reset down to 1
  // and not stay at 100.
  EXPECT_EQ(g.state().PlayerController.Top(0), 1);
  EXPECT_EQ(g.ui().ZhanShengTimes, 1) << "the achievements count the rebirth";
  EXPECT_TRUE(g.saved());
  ASSERT_TRUE(p.rewardPanel->ownActive());
  EXPECT_EQ(p.rewardPanel->Find("Text")->Get<engine::Text>()->text(), "x 55");
  // The figure uses the count after the rebirth: 50 + 5 x 1 = 55. At this point it is only
  // offered; the stones are paid when one of the dialog's two buttons settles it.
  EXPECT_EQ(p.stoneText, 55);
}

TEST(FullRebirth, TheRewardDialogPaysPlainOrDoubledOnce) {
  struct Case {
    const char* what;
    int rebirthsBefore;
    bool advertised;
    int stones;
  };
  // The count before the rebirth is one less than the count that sets the reward: 0 leads to
  // RebirthStones(1) = 55 and 30 to RebirthStones(31) = 200. The advertised cases pay twice that.
  const Case cases[] = {
      {"plain", 0, false, 55},
      {"advertised", 0, true, 110},
      {"plain from 31 rebirths", 30, false, 200},
      {"advertised from 31 rebirths", 30, true, 400},
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    FullyUpgraded(g, 51, c.rebirthsBefore);
    game::swordsmen& p = g.panel(0);
    p.reincarnateBtn->onClick.Emit();
    if (c.advertised) {
      p.advertisingTrue->onClick.Emit();
      // Asking for the doubled reward only records what the advertisement is for and which class
      // asked. Payment waits for the shared IsZhuan flag, which the test raises itself in place of
      // a finished advertisement.
      EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::RebirthDouble) << c.what;
      EXPECT_EQ(g.state().UIManager.IsheroID, 0) << c.what;
      EXPECT_TRUE(p.rewardPanel->ownActive()) << c.what;  // open until the advertisement pays
      ASSERT_EQ(g.SetShared("swordsmen.IsZhuan", true), "");
      g.Step();
      // The panel lowers the flag as it pays; left up, it would pay again on the next frame.
      EXPECT_FALSE(g.state().swordsmen.IsZhuan) << c.what;
    } else {
      p.advertisingFalse->onClick.Emit();
    }
    EXPECT_EQ(keys::Get(*g.prefs, keys::stone), c.stones) << c.what;
    EXPECT_FALSE(p.rewardPanel->ownActive()) << c.what;
    // A late doubling for a dialog already settled pays nothing more.
    ASSERT_EQ(g.SetShared("swordsmen.IsZhuan", true), "");
    // The class is named again so that the closed dialog is the only thing left that can stop this
    // payment, and not a mismatched IsheroID.
    g.state().UIManager.IsheroID = 0;
    g.Step();
    EXPECT_EQ(keys::Get(*g.prefs, keys::stone), c.stones) << c.what;
  }
}

TEST(FullRebirth, TheDoubledRewardGoesToTheClassThatAskedForIt) {
  HeroFieldScene g;
  FullyUpgraded(g, 51);
  game::swordsmen& p = g.panel(0);
  p.reincarnateBtn->onClick.Emit();
  p.advertisingTrue->onClick.Emit();
  // IsZhuan is shared by the classes, so IsheroID alone decides whose dialog the doubling belongs
  // to. Panel 0 must ignore a flag meant for class 3 and keep its own dialog open, with its reward
  // still unclaimed.
  g.state().UIManager.IsheroID = 3;  // another class's dialog asked since
  ASSERT_EQ(g.SetShared("swordsmen.IsZhuan", true), "");
  g.Step();
  EXPECT_EQ(keys::Get(*g.prefs, keys::stone), 0);
  EXPECT_TRUE(p.rewardPanel->ownActive());
}

TEST(FullRebirth, ThePlainRewardCostsTenStagesFromStage112WithoutVip) {
  struct Case {
    int stage;
    bool vip;
    int after;
  };
  // 112 is the first stage that pays the price, ending at 102, while 111 is left alone. VIP at 120
  // keeps the stage.
  const Case cases[] = {{120, false, 110}, {112, false, 102}, {111, false, 111}, {120, true, 120}};
  for (const Case& c : cases) {
    HeroFieldScene g;
    FullyUpgraded(g, c.stage);
    // VIP is switched on after start-up, so both the offer text and the payment have to take it
    // into account when the buttons are pressed.
    keys::Set(*g.prefs, keys::VIP, c.vip ? 1 : 0);
    game::swordsmen& p = g.panel(0);
    // The confirmation says what the rebirth pays, and what the plain reward costs.
    p.propmtBtn->onClick.Emit();
    const std::string offer = p.reincarnateBtn->object().parent()->Find("Text")->Get<engine::Text>()->text();
    EXPECT_NE(offer.find(c.vip ? "66 Holy Stones, 132 with a video." : "55 Holy Stones, 110 with a video."),
              std::string::npos)
        << offer;
    // Compares two truths: the text must mention the cost exactly when the stage is going to drop,
    // so a missing warning fails as well as a needless one.
    EXPECT_EQ(offer.find("costs 10 stages") != std::string::npos, c.after < c.stage) << offer;
    p.reincarnateBtn->onClick.Emit();
    p.advertisingFalse->onClick.Emit();
    EXPECT_EQ(g.state().UIManager.CheckPoint, c.after) << c.stage << " vip " << c.vip;
    // VIP players are shown and paid the larger figure.
    EXPECT_EQ(keys::Get(*g.prefs, keys::stone), c.vip ? 66 : 55) << c.stage << " vip " << c.vip;
  }
}

// ---- Bought rebirth --------------------------------------------------------------------------

struct CountDialog {
  // Both pointers are borrowed from the scene and are valid only while it lives. The helpers
  // dereference what Find returns, so the name must be that of an existing child with the right
  // widget.
  engine::Object* dialog;
  game::ZhuanShengLayer* layer;
  engine::Button* button(const char* name) { return dialog->Find(name)->Get<engine::Button>(); }
  std::string text(const char* name) { return dialog->Find(name)->Get<engine::Text>()->text(); }
};

CountDialog OpenCountDialog(HeroFieldScene& g, int heroClass) {
  g.panel(heroClass).AKeyMetempsychosisBtn->onClick.Emit();
  // One frame passes so the dialog is set up before its texts and listeners are looked at. The
  // classes share this one dialog; the button pressed decides which panel it acts for.
  g.Step();
  engine::Object* dialog = g.ui().ZhuanSheng.get();
  return {dialog, dialog->Get<game::ZhuanShengLayer>()};
}

TEST(BoughtRebirth, TheCountStepsAndThePriceFollows) {
  HeroFieldScene g;
  g.OnFirstActive();
  CountDialog d = OpenCountDialog(g, 0);
  ASSERT_TRUE(d.dialog->ownActive());
  EXPECT_EQ(d.text("TxtZhuanShengNum"), "2");
  // The dialog opens on 2 rebirths: 2B for the first ever and 10B for the second. Its stones are 2
  // x 240.
  EXPECT_EQ(d.text("TextGoldNum"), "Gold Required for Rebirth:12B");
  EXPECT_EQ(d.text("TxtStones"), "You get 480 Holy Stones");
  // The count moves through 1, 2, 5 and 10. The third press finds it at the top and must leave it
  // there instead of wrapping round.
  const char* up[] = {"5", "10", "10"};
  for (const char* want : up) {
    d.button("BtnAddNum")->onClick.Emit();
    EXPECT_EQ(d.text("TxtZhuanShengNum"), want);
  }
  // 2B for the first and 9 x 10B for the rest.
  EXPECT_EQ(d.text("TextGoldNum"), "Gold Required for Rebirth:92B");
  const char* down[] = {"5", "2", "1", "1"};
  for (const char* want : down) {
    d.button("BtnReduceNum")->onClick.Emit();
    EXPECT_EQ(d.text("TxtZhuanShengNum"), want);
  }
  EXPECT_EQ(d.text("TextGoldNum"), "Gold Required for Rebirth:2B");
  EXPECT_EQ(d.text("TxtStones"), "You get 240 Holy Stones");
  d.button("BtnZhuanShengExit")->onClick.Emit();
  EXPECT_FALSE(d.dialog->ownActive());
  // Leaving removes the confirm listener, so the next panel to open the dialog starts with none.
  EXPECT_EQ(d.button("BtnConfirm")->onClick.count(), 0u);
}

TEST(BoughtRebirth, PaysGoldKeepsLevelsAndOpensTheStoneDialog) {
  HeroFieldScene g;
  FullyUpgraded(g, 51);
  CountDialog d = OpenCountDialog(g, 0);
  // Stepping down to a single rebirth makes the price 2e9, which takes the 3e9 set below to 1e9.
  d.button("BtnReduceNum")->onClick.Emit();  // 1
  g.state().wallet.Gold = 3e9;
  g.ForgetSave();
  d.button("BtnConfirm")->onClick.Emit();
  game::swordsmen& p = g.panel(0);
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold, 1e9);
  EXPECT_EQ(p.reincarnate, 1);
  EXPECT_EQ(g.prefs->GetInt("0"), 1);
  EXPECT_EQ(g.ui().ZhanShengTimes, 1) << "the achievements count the rebirth";
  EXPECT_DOUBLE_EQ(p.growth, 1.05);
  EXPECT_EQ(p.level, 100);
  EXPECT_EQ(p.damage, 50);
  EXPECT_TRUE(p.bulebg->object().ownActive());  // still fully upgraded
  // The upgrade's base cost is 10 per talent level, so a talent kept at 50 costs 500 before the
  // rebirth's factor; the reset hero above pays from 10 again.
  EXPECT_EQ(p.damageGoldTxt->text(), "550");    // charged 1.1 x 500
  EXPECT_FALSE(d.dialog->ownActive());
  EXPECT_EQ(d.button("BtnConfirm")->onClick.count(), 0u);
  EXPECT_TRUE(g.saved());
  engine::Object* gems = g.ui().Gems.get();
  ASSERT_TRUE(gems->ownActive());
  EXPECT_EQ(gems->Find("ObjGemsNum/TxtGemsNum")->Get<engine::Text>()->text(), "X240 Holy Stones.");
  // The stone dialog is handed the number of rebirths bought, not the stones; 1 becomes 240 in its
  // text.
  EXPECT_EQ(gems->Get<game::GemsLayer>()->num, 1);
}

TEST(BoughtRebirth, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    int stage;
    double gold;
    const char* prompt;
  };
  // Each case fails one condition only: plenty of gold at stage 50, then a good stage with 1 gold
  // too little. 2e9 - 1 is exact as a double but rounds up to 2e9 as a float, so the comparison
  // must not narrow the balance.
  const Case cases[] = {
      {"stage 50", 50, 1e12, "Strive harder! Clear Stage 50 to rebirth! Come on!!"},
      {"one short", 51, 2e9 - 1, "Insufficient Gold"},
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    g.state().UIManager.CheckPoint = c.stage;
    CountDialog d = OpenCountDialog(g, 1);
    d.button("BtnReduceNum")->onClick.Emit();
    g.state().wallet.Gold = c.gold;
    d.button("BtnConfirm")->onClick.Emit();
    EXPECT_EQ(g.prompt(), c.prompt) << c.what;
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold, c.gold) << c.what;
    EXPECT_EQ(g.panel(1).reincarnate, 0) << c.what;
    EXPECT_TRUE(d.dialog->ownActive()) << c.what;  // open for another try
    EXPECT_FALSE(g.ui().Gems->ownActive()) << c.what;
  }
}

TEST(BoughtRebirth, TheConfirmButtonActsForThePanelThatOpenedTheDialogLast) {
  HeroFieldScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 60;
  g.state().wallet.Gold = 1e12;
  OpenCountDialog(g, 0);
  // Hiding the dialog this way skips the exit button's clean-up, so the listener of panel 0 is
  // still attached when panel 2 opens it.
  g.ui().ZhuanSheng->SetActive(false);  // closed without the exit button
  CountDialog d = OpenCountDialog(g, 2);
  // Opening has to replace the old listener. With two attached, a single press would charge and
  // rebirth both classes.
  EXPECT_EQ(d.button("BtnConfirm")->onClick.count(), 1u);
  d.button("BtnConfirm")->onClick.Emit();
  EXPECT_EQ(g.panel(0).reincarnate, 0);
  // The dialog was confirmed at its starting count of 2, so the value is a number of rebirths that
  // happens to equal the class index.
  EXPECT_EQ(g.panel(2).reincarnate, 2);
  EXPECT_EQ(g.prefs->GetInt("2"), 2);
}

}  // namespace
