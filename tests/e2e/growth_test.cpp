// Hero growth through the real binary: talents bought on the attribute panel, full and
// bought rebirths with their stone rewards, star ranks, and the gift code. Set-ups that
// would take hours of play (a fully upgraded hero, a high stage) come from a save file or
// stored settings written before the game starts; everything after is played by taps,
// drags and the scripted advertisement host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

// Shown by both rebirth routes at checkpoint 50: that stage is reached but not cleared, so 50 is
// refused while 51 is accepted in the full rebirth test.
constexpr const char* kTooEarly = "Strive harder! Clear Stage 50 to rebirth! Come on!!";

// Expected prices and rewards come from the table in the source tree, so changing a number there
// does not break these tests. Rows count from 0, so the record of level L is row L - 1. A missing
// file gives empty text, which makes the parse throw.
json ShippedTable(const std::string& name) {
  std::ifstream in(std::string(HEROLINE_SOURCE_DIR) + "/content/resources/Json/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// A save with the Warrior on position 6 at `level` with every talent at `talents`.
void SaveWarrior(const Sandbox& box, int level, int talents, int stage, double gold) {
  // One number serves all five talents, so a hero is either fully upgraded (50) or untouched (1).
  const std::string t = std::to_string(talents);
  // Must run before the game starts, because the save is read at the start. The gold goes through
  // json so that a double such as 1e12 is written in a form that reads back exactly.
  testing_support::PutFile(box.savePath(), R"({"Gold":)" + json(gold).dump() + R"(,"CheckPoint":)" +
                                               std::to_string(stage) + R"(,"allheroes":[{"pos":6,"ismen":0,"level":)" +
                                               std::to_string(level) + R"(,"damage":)" + t + R"(,"PctDamage":)" + t +
                                               R"(,"crit":)" + t + R"(,"PctCrit":)" + t + R"(,"PctSkill":)" + t +
                                               "}]}");
}

// Stored settings written by a first run, for the next run's creation to read.
void StoreFirst(const Sandbox& box, const std::vector<std::pair<std::string, int>>& prefs) {
  // This is a whole run of the game, ended by a proper quit so the settings are on the disk before
  // the next process opens the folder. Tests that also need a hero call SaveWarrior after this, so
  // nothing this run saves can replace their file.
  GameProcess game(AutomationArgs(box.data()), box.log());
  for (const auto& [key, value] : prefs) SetPref(game, key, value);
  Quit(game);
}

// Compares the whole argument list, so an event sent with further arguments does not match its
// bare name.
bool Logged(GameProcess& game, const std::string& event) {
  for (const json& args : HostCalls(game, "logEvent"))
    if (args == json({event})) return true;
  return false;
}

// The order matters: the advertisement has to be loaded before the button is tapped, and the
// host's code 0 comes after the game has asked for the show. The final step lets the game act on
// the callback before the caller looks at stones or panels. A failed ASSERT leaves this helper but
// not the calling test.
void WatchAdvertisement(GameProcess& game, const std::string& button) {
  Loaded(game, "growth-ad");
  Tap(game, button);
  ASSERT_FALSE(HostCalls(game, "showRewardedAd").empty());
  HostSays(game, "ShowadCallback", R"({"code":0})");
  Ok(game, {{"cmd", "step"}});
}

// Starts one level short of the unlock with more gold than the test can spend, so level and
// multiplier are what decide each purchase.
TEST(Talents, UnlockAtLevel20ThenOneLevelThenTheMultiplierStopsAt50) {
  Sandbox box;
  SaveWarrior(box, 19, 1, 1, 1e12);
  GameProcess game(AutomationArgs(box.data()), box.log());
  const std::string row = "AttributePanel0/Talent/damageBtn";
  Tap(game, "HeroAttribute0");
  Tap(game, row);
  EXPECT_EQ(Prompt(game), "Unlock this feature at Hero Lv.<color=#FF0000>20</color>!");
  EXPECT_EQ(TextOf(game, row + "/level"), "1");

  // One level more from the card, dropped on the Warrior (the panel is closed for it).
  Tap(game, "AttributePanel0/BtnClose");
  Ok(game, {{"cmd", "drag"}, {"from", {{"path", "HeroAttribute0"}}}, {"to", {{"path", "Pos6/swordsmen(Clone)/Body"}}}});
  // An ASSERT, since every purchase below depends on the talent being unlocked at 20.
  ASSERT_EQ(Field(game, "PlayerController.SwordTop"), 20);
  Tap(game, "HeroAttribute0");
  const json talents = ShippedTable("needGold");
  EXPECT_EQ(TextOf(game, row + "/gold/damageGoldTxt"), "10.9K");
  double gold = Field(game, "UIManager.Gold");
  Tap(game, row);
  EXPECT_EQ(TextOf(game, row + "/level"), "2");
  EXPECT_EQ(TextOf(game, row + "/gold/damageGoldTxt"), "13.2K");  // the record of level 2
  // The label is rounded to 10.9K, so the charge is checked against the exact table value. Going
  // from level 1 to 2 costs row 0.
  EXPECT_DOUBLE_EQ(gold - Field(game, "UIManager.Gold").get<double>(), talents[0]["damage"].get<double>());

  // To 45, then ten at once buy the last five.
  Set(game, "UIManager.upGradeLevel", 10);
  // From level 2, four taps of ten reach 42, and three single taps then reach 45.
  for (int i = 0; i < 4; ++i) Tap(game, row);
  Set(game, "UIManager.upGradeLevel", 1);
  for (int i = 0; i < 3; ++i) Tap(game, row);
  ASSERT_EQ(TextOf(game, row + "/level"), "45");
  // Ten are asked for with five left: the purchase must stop at 50 and charge for those five
  // levels alone.
  Set(game, "UIManager.upGradeLevel", 10);
  gold = Field(game, "UIManager.Gold");
  Tap(game, row);
  EXPECT_EQ(TextOf(game, row + "/level"), "50");
  double five = 0;
  // Leaving level 45 costs row 44 and leaving level 49 costs row 48, so the sum covers rows 44 to
  // 48.
  for (int level = 45; level < 50; ++level) five += talents[level - 1]["damage"].get<double>();
  EXPECT_DOUBLE_EQ(gold - Field(game, "UIManager.Gold").get<double>(), five);
  // Read while the game is still running, so the purchases must have reached the disk without
  // waiting for the quit.
  const std::string save = testing_support::GetFile(box.savePath());
  EXPECT_NE(save.find(R"("ismen":0,"level":20,"damage":50)"), std::string::npos) << save;
  Quit(game);
}

TEST(Rebirth, AtStage50NeitherRebirthIsAllowed) {
  Sandbox box;
  StoreFirst(box, {{"VIP", 1}});  // so the rebirth-count button is not covered
  // Level and talents are at their full values and gold is plentiful, which leaves the stage as
  // the reason for both refusals.
  SaveWarrior(box, 100, 50, 50, 1e12);
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute0");
  ASSERT_TRUE(Shown(game, "AttributePanel0/icon/Button")) << "a fully upgraded hero glows";
  Tap(game, "AttributePanel0/icon/Button");
  ASSERT_TRUE(Shown(game, "AttributePanel0/Panel"));
  Tap(game, "AttributePanel0/Panel/true");
  EXPECT_EQ(Prompt(game), kTooEarly);
  EXPECT_EQ(TextOf(game, "AttributePanel0/heroLevel"), "Lv 100");

  // Backs out of the full rebirth's confirmation before the second route, the bought rebirth, is
  // tried from the other side of the panel.
  Tap(game, "AttributePanel0/Panel/false");
  Tap(game, "AttributePanel0/SkillToggle");
  Tap(game, "AttributePanel0/Attribute/breakthrough/zhuanshengBtn");
  ASSERT_TRUE(Shown(game, "ImgZhuanSheng"));
  Tap(game, "ImgZhuanSheng/BtnConfirm");
  EXPECT_EQ(Prompt(game), kTooEarly);
  // Key "0" counts the Warrior's rebirths. Null means it was never written, which is stricter than
  // a count of zero. The gold check below shows the refused purchase cost nothing.
  EXPECT_EQ(Pref(game, "0"), nullptr);
  EXPECT_EQ(Field(game, "UIManager.Gold"), 1e12);
  Quit(game);
}

TEST(Rebirth, AFullRebirthResetsTheClassAndPaysItsStonesPlainOrDoubled) {
  Sandbox box;
  // Two fully upgraded heroes are needed because a rebirth uses one up: the Warrior takes the
  // plain reward and the Archer the doubled one. Checkpoint 51 is one past the refused 50.
  testing_support::PutFile(
      box.savePath(),
      R"({"Gold":1000.0,"CheckPoint":51,"allheroes":[)"
      R"({"pos":6,"ismen":0,"level":100,"damage":50,"PctDamage":50,"crit":50,"PctCrit":50,"PctSkill":50},)"
      R"({"pos":7,"ismen":1,"level":100,"damage":50,"PctDamage":50,"crit":50,"PctCrit":50,"PctSkill":50}]})");
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute0");
  Tap(game, "AttributePanel0/icon/Button");
  Tap(game, "AttributePanel0/Panel/true");
  EXPECT_EQ(Pref(game, "0"), 1);
  EXPECT_TRUE(Logged(game, "nru_rebieth_1"));
  EXPECT_EQ(TextOf(game, "AttributePanel0/heroLevel"), "Lv 1");
  // Talents restart at 1, not 0, the same value an untouched hero has in the other set-ups.
  EXPECT_EQ(TextOf(game, "AttributePanel0/Talent/damageBtn/level"), "1");
  EXPECT_EQ(TextOf(game, "AttributePanel0/Talent/PctSkillBtn/level"), "1");
  EXPECT_FALSE(Shown(game, "AttributePanel0/icon/Button"));
  EXPECT_EQ(TextOf(game, "HeroAttribute0/cardLevel"), "Lv 1");
  ASSERT_TRUE(Shown(game, "AttributePanel0/rewardPanel"));
  EXPECT_EQ(TextOf(game, "AttributePanel0/rewardPanel/Text"), "x 55");
  Tap(game, "AttributePanel0/rewardPanel/advertisingFalse");
  EXPECT_EQ(Pref(game, "stone"), 55);
  EXPECT_FALSE(Shown(game, "AttributePanel0/rewardPanel"));
  // VIP is not set here either, yet the plain reward leaves stage 51 alone, whereas the next test
  // loses ten stages from 120.
  EXPECT_EQ(Field(game, "UIManager.CheckPoint"), 51);

  // The Archer takes the advertisement.
  Tap(game, "HeroAttribute1");
  Tap(game, "AttributePanel1/icon/Button");
  Tap(game, "AttributePanel1/Panel/true");
  EXPECT_EQ(TextOf(game, "AttributePanel1/rewardPanel/Text"), "x 55");
  WatchAdvertisement(game, "AttributePanel1/rewardPanel/advertisingTrue");
  // The Archer's 55 are doubled to 110 and added to the Warrior's 55, making 165.
  EXPECT_EQ(Pref(game, "stone"), 55 + 110);
  EXPECT_FALSE(Shown(game, "AttributePanel1/rewardPanel"));
  EXPECT_TRUE(Logged(game, "ad_double_Rebirth"));
  Quit(game);
}

TEST(Rebirth, WithoutVipThePlainRewardCostsTenStages) {
  Sandbox box;
  SaveWarrior(box, 100, 50, 120, 1000);
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute0");
  Tap(game, "AttributePanel0/icon/Button");
  Tap(game, "AttributePanel0/Panel/true");
  Tap(game, "AttributePanel0/rewardPanel/advertisingFalse");
  // 120 less ten. The two stage labels must follow at once, showing 110 and 111.
  EXPECT_EQ(Field(game, "UIManager.CheckPoint"), 110);
  EXPECT_EQ(TextOf(game, "monsterlevel"), "110");
  EXPECT_EQ(TextOf(game, "nextmosterlevel"), "111");
  Quit(game);
}

TEST(Rebirth, BoughtRebirthsPayGoldAndTheStoneDialogPaysTheirStones) {
  Sandbox box;
  StoreFirst(box, {{"VIP", 1}});
  // Level 10 with talents at 1 shows that a bought rebirth, unlike the full one, does not need an
  // upgraded hero.
  SaveWarrior(box, 10, 1, 60, 3e9);
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute0");
  Tap(game, "AttributePanel0/SkillToggle");
  Tap(game, "AttributePanel0/Attribute/breakthrough/zhuanshengBtn");
  ASSERT_TRUE(Shown(game, "ImgZhuanSheng"));
  // The dialog opens on 2, so one tap down is needed to buy a single rebirth.
  EXPECT_EQ(TextOf(game, "ImgZhuanSheng/TxtZhuanShengNum"), "2");
  Tap(game, "ImgZhuanSheng/BtnReduceNum");
  EXPECT_EQ(TextOf(game, "ImgZhuanSheng/TxtZhuanShengNum"), "1");
  EXPECT_EQ(TextOf(game, "ImgZhuanSheng/TextGoldNum"), "Gold Required for Rebirth:2B");
  Tap(game, "ImgZhuanSheng/BtnConfirm");
  // 3e9 less the 2e9 shown as the price.
  EXPECT_EQ(Field(game, "UIManager.Gold"), 1e9);
  EXPECT_EQ(Pref(game, "0"), 1);
  EXPECT_FALSE(Shown(game, "ImgZhuanSheng"));
  ASSERT_TRUE(Shown(game, "Gems"));
  EXPECT_EQ(TextOf(game, "Gems/ObjGemsNum/TxtGemsNum"), "X240 Holy Stones.");
  Tap(game, "Gems/BtnGetOne");
  EXPECT_EQ(Pref(game, "stone"), 240);
  EXPECT_FALSE(Shown(game, "Gems"));

  // Ten more through the advertisement: 400 stones each.
  Set(game, "UIManager.Gold", 1e12);
  Tap(game, "AttributePanel0/Attribute/breakthrough/zhuanshengBtn");
  for (int i = 0; i < 3; ++i) Tap(game, "ImgZhuanSheng/BtnAddNum");
  EXPECT_EQ(TextOf(game, "ImgZhuanSheng/TxtZhuanShengNum"), "10");
  Tap(game, "ImgZhuanSheng/BtnConfirm");
  // The count adds up over purchases: one from before plus these ten.
  EXPECT_EQ(Pref(game, "0"), 11);
  EXPECT_EQ(TextOf(game, "Gems/ObjGemsNum/TxtGemsNum"), "X2400 Holy Stones.");
  WatchAdvertisement(game, "Gems/BtnGetTwo");
  // The advertisement pays 400 a rebirth, not twice the plain 240: ten give 4000 instead of the
  // 2400 on the label, on top of the 240 already held.
  EXPECT_EQ(Pref(game, "stone"), 240 + 4000);
  EXPECT_FALSE(Shown(game, "Gems"));
  Quit(game);
}

TEST(StarRank, FromStage100StonesBuyARankAndItsRewardComesBack) {
  Sandbox box;
  box.PlayedBefore();
  const json stars = ShippedTable("StarUp");
  StoreFirst(box, {{"stone", 1000}});
  GameProcess game(AutomationArgs(box.data()), box.log());
  const std::string panel = "AttributePanel0/Attribute/breakthrough";
  // One stage short of the requirement, with stones in hand, so the refusal can be traced to the
  // stage.
  Set(game, "UIManager.CheckPoint", 99);
  Tap(game, "HeroAttribute0");
  Tap(game, "AttributePanel0/SkillToggle");
  ASSERT_TRUE(Shown(game, panel + "/levelStarBrn"));
  EXPECT_EQ(TextOf(game, panel + "/levelStarBrn/Text"), "Star Upgrade");
  Tap(game, panel + "/levelStarBrn");
  ASSERT_TRUE(Shown(game, panel + "/UpPanel"));
  Tap(game, panel + "/UpPanel/true");
  EXPECT_EQ(Prompt(game), "Need to clear stage 100 to upgrade star rank, let's push forward!");
  EXPECT_EQ(Pref(game, "5"), nullptr);

  Set(game, "UIManager.CheckPoint", 100);
  // Row 0 holds the price and reward of the step from rank 0 to rank 1.
  const int price = stars[0]["stone"], reward = stars[0]["rewardStone"];
  Tap(game, panel + "/UpPanel/true");
  EXPECT_EQ(Pref(game, "5"), 1);
  // The price is taken when the rank is bought; the reward arrives separately, once its panel is
  // answered.
  EXPECT_EQ(Pref(game, "stone"), 1000 - price);
  EXPECT_TRUE(Logged(game, "nru_star_1"));
  EXPECT_EQ(TextOf(game, "HeroAttribute0/cardStars/Text"), "1");
  ASSERT_TRUE(Shown(game, panel + "/rewardPanel"));
  EXPECT_EQ(TextOf(game, panel + "/rewardPanel/Text"), "x " + std::to_string(reward));
  Tap(game, panel + "/rewardPanel/advertisingFalse");
  EXPECT_EQ(Pref(game, "stone"), 1000 - price + reward);

  // The next rank's reward through the advertisement, twice over.
  Tap(game, panel + "/levelStarBrn");
  Tap(game, panel + "/UpPanel/true");
  // Checked before the advertisement runs, so the second price and the doubled reward cannot hide
  // each other's errors.
  const int afterSecond = 1000 - price + reward - stars[1]["stone"].get<int>();
  EXPECT_EQ(Pref(game, "stone"), afterSecond);
  WatchAdvertisement(game, panel + "/rewardPanel/advertisingTrue");
  EXPECT_EQ(Pref(game, "stone"), afterSecond + 2 * stars[1]["rewardStone"].get<int>());
  EXPECT_FALSE(Shown(game, panel + "/rewardPanel"));
  EXPECT_TRUE(Logged(game, "ad_double_star_award"));
  Quit(game);
}

TEST(StarRank, RankFiveAdvancesAndRank35IsTheTop) {
  Sandbox box;
  box.PlayedBefore();
  // Star ranks are stored under 5 plus the hero's class number: "5" is the Warrior's, "6" the
  // Archer's. This puts the Warrior at rank 5 and the Archer at the top.
  StoreFirst(box, {{"stone", 100000}, {"5", 5}, {"6", 35}});
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute0");
  Tap(game, "AttributePanel0/SkillToggle");
  EXPECT_EQ(TextOf(game, "AttributePanel0/Attribute/breakthrough/levelStarBrn/Text"), "Advance");
  Tap(game, "HeroAttribute1");
  Tap(game, "AttributePanel1/SkillToggle");
  // At the top rank the upgrade button gives way to another that reads MAX.
  EXPECT_FALSE(Shown(game, "AttributePanel1/Attribute/breakthrough/levelStarBrn"));
  EXPECT_EQ(TextOf(game, "AttributePanel1/Attribute/breakthrough/blackBtn/Text"), "MAX");
  Quit(game);
}

TEST(GiftCode, PaysOnceAndTheExactCodeOnly) {
  Sandbox box;
  box.PlayedBefore();
  const auto claim = [](GameProcess& game, const std::string& code) {
    // A wrong code leaves the dialog open and an accepted one closes it, so the menu is used just
    // when the dialog is not showing.
    if (!Shown(game, "ImgGift")) TapMenuEntry(game, "BtnGift");
    Ok(game, {{"cmd", "text"}, {"path", "ImgGift/InputField"}, {"value", code}});
    Tap(game, "ImgGift/BtnSure");
    return Prompt(game);
  };
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    // The trailing space is deliberate: input is not trimmed, and a near miss pays nothing.
    EXPECT_EQ(claim(game, "640913385 "), "Wrong Giftcode. Please re-enter!");
    EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0);
    EXPECT_EQ(claim(game, "640913385"), "Congratulations on receiving 500B Gold gifted by the game admins!");
    EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0 + 5e11);
    EXPECT_FALSE(Shown(game, "ImgGift"));
    EXPECT_EQ(claim(game, "640913385"), "This has already been claimed!");
    EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0 + 5e11);
    Quit(game);
  }
  // The first process ended with the block above, so this one knows of the claim from the stored
  // data alone. Neither a second payment nor a loss of the first may follow the restart.
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_EQ(claim(game, "640913385"), "This has already been claimed!");
  EXPECT_EQ(Field(game, "UIManager.Gold"), 500.0 + 5e11);
  Quit(game);
}

}  // namespace
}  // namespace e2e
