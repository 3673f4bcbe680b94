// The guided first hunt, the treasure box, the achievements and the function menu through the
// real binary, as an outside test suite drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

// Ok records a refused request as a test failure but does not stop the test, so a bad advance
// shows up there first and then in the checks after it. Long waits pass a coarser dt such as 0.1,
// which covers each game second in 10 steps instead of 60.
void Advance(GameProcess& game, double seconds, double dt = 1.0 / 60) {
  Ok(game, {{"cmd", "advance"}, {"seconds", seconds}, {"dt", dt}});
}
// A press somewhere nothing else listens, as the player taps through a speech.
void TapAnywhere(GameProcess& game) { Ok(game, {{"cmd", "tap"}, {"x", 600}, {"y", 300}}); }
// Unlike Tap, this adds no extra step after the gesture, so a caller that needs game time to pass
// must advance it.
void Drag(GameProcess& game, const std::string& from, const std::string& to) {
  Ok(game, {{"cmd", "drag"}, {"from", {{"path", from}}}, {"to", {{"path", to}}}, {"frames", 12}});
}
// Works only while the guide exists: once it is gone Object gives null, and converting the missing
// number to int throws. The end of the guide is therefore checked by comparing the object itself
// with null.
int GuideStep(GameProcess& game) { return Object(game, "NewbieGuide")["fields"]["NewbieGuide.number"]; }
// Keeps the first argument of each logEvent call, the event's name, in call order, so back() is
// the newest event. The list must not be empty when back() is used.
std::vector<json> Events(GameProcess& game) {
  std::vector<json> out;
  for (const json& args : HostCalls(game, "logEvent")) out.push_back(args[0]);
  return out;
}
// The names of the children of `path`, in order.
std::vector<std::string> Children(GameProcess& game, const std::string& path) {
  // Throws when the path finds nothing, since null does not convert to a vector; an existing
  // object without children gives an empty list.
  return Object(game, path)["children"].get<std::vector<std::string>>();
}

// The sandbox is left without PlayedBefore, which is what makes this a first start. The inner
// scope ends the first process before a second one opens the same data folder.
TEST(FirstStart, TheGuideLeadsTheFirstHuntAndThenTheWavesBegin) {
  Sandbox box;
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    ASSERT_TRUE(Shown(game, "NewbieGuide/Promt"));
    Advance(game, 3.5);  // the welcome: no stage monster comes
    EXPECT_EQ(Field(game, "BossController.AllMonster"), 0);
    EXPECT_EQ(GuideStep(game), 2);

    TapAnywhere(game);  // the pig walks in
    EXPECT_EQ(GuideStep(game), 3);
    EXPECT_EQ(Field(game, "BossController.AllMonster"), 1);
    const json pigs = Ok(game, {{"cmd", "find_all"}, {"component", "Moster"}})["paths"];
    ASSERT_EQ(pigs.size(), 1u);
    // The path is kept because the pig is looked up again after the blow, when it no longer counts
    // in AllMonster but its hit points can still be read.
    const std::string pig = pigs[0];
    EXPECT_NE(pig.find("bossPos8/5(Clone)"), std::string::npos) << pig;
    // Three taps move the guide from step 3 to 6; the two further taps must leave it there, so
    // impatient tapping cannot skip the placement.
    for (int expected : {4, 5, 6, 6, 6}) {  // one talking step a tap; then it waits
      TapAnywhere(game);
      EXPECT_EQ(GuideStep(game), expected);
    }
    EXPECT_EQ(Object(game, pig)["fields"]["Moster.SurHp"], 100.0);
    Advance(game, 5);
    EXPECT_EQ(GuideStep(game), 6) << "it waits for the Warrior on the field";

    Drag(game, "HeroAttribute0", "Pos12");
    Advance(game, 1.1);
    EXPECT_EQ(GuideStep(game), 7);
    Advance(game, 1.6);  // the blow is sent, and lands half a second later
    EXPECT_EQ(Field(game, "BossController.AllMonster"), 0);
    EXPECT_EQ(Object(game, pig)["fields"]["Moster.SurHp"], 0.0) << "120 damage take all its 100 hit points";

    TapAnywhere(game);  // "drag my icon to me again"
    TapAnywhere(game);  // the hand points at him
    Advance(game, 3);
    EXPECT_EQ(GuideStep(game), 9) << "it waits for the level-up";
    // Steps 7 to 9 have passed and the pig is dead, yet the wave clock must stand still until the
    // guide ends.
    EXPECT_EQ(Field(game, "UIManager.WaveTime"), 0);

    // The drop goes onto the body of the Warrior already standing there, not onto the position:
    // the first drag placed him, this one buys his second level.
    Drag(game, "HeroAttribute0", "Pos12/swordsmen(Clone)/Body");
    EXPECT_EQ(Field(game, "PlayerController.SwordTop"), 2);
    Advance(game, 4.2);  // the level-up seen, the last words, then the end
    EXPECT_EQ(Object(game, "NewbieGuide"), json(nullptr));
    const auto events = Events(game);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "guide_complete");
    EXPECT_NE(std::find(events.begin(), events.end(), "guide_start"), events.end());
    Advance(game, 1.5);
    EXPECT_EQ(Field(game, "UIManager.WaveTime"), 1) << "the waves begin";
    EXPECT_GE(Field(game, "BossController.AllMonster"), 1);
    Quit(game);
  }
  // The placement saved the game: the next start is not a first one.
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_FALSE(Shown(game, "NewbieGuide"));
  EXPECT_EQ(Children(game, "Pos12").size(), 1u);
  Advance(game, 1.5);
  EXPECT_EQ(Field(game, "UIManager.WaveTime"), 1);
  Quit(game);
}

// Boxes at stage 1, whose boss has 100 hit points, and at stage 115, past stage 110's 1000.
class TreasureBoxes : public ::testing::Test {
 protected:
  // Writes the whole boss table into the overlay with two rows changed, so the expected amounts do
  // not depend on the shipped values. Stage 1 boxes then show 100 x 200 = 20K. It must run before
  // the game starts, because Args hands the overlay folder over on the command line.
  void SetUp() override {
    json rows = json::parse(testing_support::GetFile(HEROLINE_SOURCE_DIR "/content/resources/Json/BossHp.json"));
    for (auto& row : rows) {
      if (row["bossLevel"] == 1) row["Hp"] = 100;
      if (row["bossLevel"] == 110) row["Hp"] = 1000;
    }
    testing_support::PutFile(box.root / "overlay/Json/BossHp.json", rows.dump());
    box.PlayedBefore();
  }
  std::vector<std::string> Args() { return AutomationArgs(box.data(), {"--resources", box.root / "overlay"}); }
  // The game manager's next box, at the start of its walk.
  void NextBox(GameProcess& game) {
    // Looks once per game second for up to 200 seconds, so a box is noticed within about a second
    // of appearing, while it still has most of its walk ahead.
    for (int i = 0; i < 200 && !Shown(game, "BtnTreasureBox(Clone)"); ++i) Advance(game, 1, 0.1);
    ASSERT_TRUE(Shown(game, "BtnTreasureBox(Clone)")) << "no box came";
    Advance(game, 1);  // on the screen
  }
  std::string TapBox(GameProcess& game) {
    Tap(game, "BtnTreasureBox(Clone)");
    Advance(game, 0.4);  // the dialog's pop
    return TextOf(game, "ImgPromptTreasureBox/TxtInformation");
  }

  Sandbox box;
};

TEST_F(TreasureBoxes, AnUntappedBoxWalksAwayAndTappedOnesFollowTheCycle) {
  GameProcess game(Args(), box.log());
  Advance(game, 179, 0.1);
  EXPECT_FALSE(Shown(game, "BtnTreasureBox(Clone)"));
  NextBox(game);
  const double x0 = Object(game, "BtnTreasureBox(Clone)")["world"][0];
  Advance(game, 1);
  EXPECT_NEAR(Object(game, "BtnTreasureBox(Clone)")["world"][0].get<double>(), x0 - 150, 3);
  Advance(game, 14);
  EXPECT_TRUE(Shown(game, "BtnTreasureBox(Clone)")) << "still walking 15 s after it came";
  Advance(game, 10);
  EXPECT_FALSE(Shown(game, "BtnTreasureBox(Clone)")) << "gone at the end of its path";
  EXPECT_EQ(Pref(game, "BoxNum"), json(nullptr));

  // Each pair is the dialog's text and the BoxNum stored after the tap. The counter starts absent,
  // climbs to 3, and the fourth box offers 1000 and sets it back to 0.
  const std::vector<std::pair<std::string, int>> cycle = {
      {"You found 20K", 1}, {"You found 20K", 2}, {"You found 20K", 3}, {"You found 1000", 0}};
  for (const auto& [text, boxNum] : cycle) {
    NextBox(game);
    EXPECT_EQ(TapBox(game), text);
    EXPECT_FALSE(Shown(game, "BtnTreasureBox(Clone)"));
    EXPECT_EQ(Pref(game, "BoxNum"), boxNum);
    Tap(game, "ImgPromptTreasureBox/BtnClose");
    EXPECT_FALSE(Shown(game, "ImgPromptTreasureBox"));
  }
  EXPECT_TRUE(HostCalls(game, "showRewardedAd").empty());
  Quit(game);
}

TEST_F(TreasureBoxes, AWatchedAdvertisementPaysTheBoxOnce) {
  GameProcess game(Args(), box.log());
  Set(game, "UIManager.CheckPoint", 115);
  NextBox(game);
  EXPECT_EQ(TapBox(game), "You found 600K");  // 1000 x 200 x 3
  Loaded(game, "box-1");
  Tap(game, "ImgPromptTreasureBox/BtnTrue");
  EXPECT_FALSE(Shown(game, "ImgPromptTreasureBox"));
  ASSERT_EQ(HostCalls(game, "showRewardedAd").size(), 1u);
  // Read after the tap and just before the host's answers. No game time is requested until the
  // check, so the difference is what the two answers paid.
  const double gold = Field(game, "UIManager.Gold");
  HostSays(game, "ShowadCallback", R"({"code":0})");
  HostSays(game, "ShowadCallback", R"({"code":0})");  // an answer nobody asked for pays nothing
  EXPECT_EQ(Field(game, "UIManager.Gold").get<double>() - gold, 600000.0);

  // A stored 3 makes the next box the fourth of the cycle, whose 1000 is paid in stones, not gold.
  SetPref(game, "BoxNum", 3);
  NextBox(game);
  EXPECT_EQ(TapBox(game), "You found 1000");
  Loaded(game, "box-2");
  Tap(game, "ImgPromptTreasureBox/BtnTrue");
  HostSays(game, "ShowadCallback", R"({"code":0})");
  EXPECT_EQ(Pref(game, "stone"), 1000);
  Quit(game);
}

TEST(AchievementPanel, ClaimedFromTheMenuPlainlyAndDoubled) {
  Sandbox box;
  // With stage 12 reached, 101 and 102 can be claimed and 103 cannot; 201 has another IsType and
  // so stays out of the first tab's list. A gold reward counts in millions: 5 shows as 5M and pays
  // 5e6.
  testing_support::PutFile(box.root / "overlay/Json/achievement.json", R"([
    {"ID":101,"IsStone":0,"IsType":0,"describe":"Reach stage 10","reward":5,"condition":10},
    {"ID":102,"IsStone":0,"IsType":0,"describe":"Reach stage 12","reward":5,"condition":12},
    {"ID":103,"IsStone":1,"IsType":0,"describe":"Reach stage 50","reward":30,"condition":50},
    {"ID":201,"IsStone":1,"IsType":1,"describe":"A rebirth","reward":100,"condition":1}])");
  box.PlayedBefore(12);
  GameProcess game(AutomationArgs(box.data(), {"--resources", box.root / "overlay"}), box.log());
  const std::string panel = "achievementPanel(Clone)";
  const std::string list = panel + "/List/ItemPos";
  const auto row = [&](int id) { return list + "/achievementItem(Clone)_" + std::to_string(id); };
  // Reads the dot's own flag, because Shown would also depend on whether its parents are active.
  EXPECT_TRUE(Object(game, "BtnFunction/Dropdown/Image")["activeSelf"]) << "something to claim";

  TapMenuEntry(game, "achievementBtn");
  Advance(game, 0.1);
  ASSERT_TRUE(Shown(game, panel));
  EXPECT_EQ(Children(game, list), (std::vector<std::string>{"achievementItem(Clone)_101", "achievementItem(Clone)_102",
                                                            "achievementItem(Clone)_103"}));
  EXPECT_EQ(TextOf(game, row(101) + "/weilingqu/gold/Text"), "5M");
  EXPECT_EQ(TextOf(game, row(103) + "/scrollBar/PlanTxt"), "12/50");
  EXPECT_TRUE(Shown(game, panel + "/Toggle/guanqia/RedCode"));
  EXPECT_FALSE(Shown(game, panel + "/Toggle/zhuansheng/RedCode_1"));

  const double gold = Field(game, "UIManager.Gold");
  Tap(game, row(101) + "/weilingqu/receiveBtn");
  EXPECT_EQ(Field(game, "UIManager.Gold").get<double>() - gold, 5e6);
  EXPECT_EQ(Pref(game, "101"), 1);
  EXPECT_EQ(Children(game, list),
            (std::vector<std::string>{"achievementItem(Clone)_102", "achievementItem(Clone)_103"}))
      << "only the claimed row leaves the list";
  // Row 102 can still be claimed at this point, so a dark dot on the tab does not mean that
  // nothing is left in it.
  EXPECT_FALSE(Shown(game, panel + "/Toggle/guanqia/RedCode")) << "the claim puts out its tab's dot";

  Tap(game, row(103) + "/weilingqu/receiveBtn");
  EXPECT_EQ(TextOf(game, panel + "/PromptImg/Text"), "Achievement not completed.");
  EXPECT_TRUE(Shown(game, panel + "/PromptImg"));

  Loaded(game, "ach-1");
  Tap(game, row(102) + "/weilingqu/doubleBtn");
  EXPECT_EQ(Field(game, "UIManager.threeBuffChase"), 7);
  HostSays(game, "ShowadCallback", R"({"code":0})");
  Advance(game, 0.1);
  // Measured from before the first claim: 5e6 paid plainly for 101, plus twice 5e6 for 102.
  EXPECT_EQ(Field(game, "UIManager.Gold").get<double>() - gold, 5e6 + 1e7);
  EXPECT_EQ(Pref(game, "102"), 1);
  EXPECT_EQ(Events(game).back(), "ad_double_achievement");
  EXPECT_FALSE(Object(game, "BtnFunction/Dropdown/Image")["activeSelf"]) << "nothing left to claim";
  Quit(game);
}

TEST(FunctionMenu, EntriesSlideOutAndTheListGoesBeforeTheyAreBack) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  const auto x = [&](const std::string& entry) { return Object(game, entry)["local"][0].get<double>(); };
  // Sent without the Tap helper, whose extra frame would shift the times measured below.
  Ok(game, {{"cmd", "tap"}, {"path", "BtnFunction/Dropdown"}});
  Advance(game, 0.35);
  EXPECT_EQ(x("achievementBtn"), 180);
  EXPECT_EQ(x("BtnGift"), 310);
  EXPECT_EQ(x("BtnVIP"), 440);
  EXPECT_EQ(x("SettingBtn"), 50);
  Ok(game, {{"cmd", "tap"}, {"path", "BtnFunction/Button"}});
  // The close is sampled at 0.25 s, 0.30 s and 0.50 s: list still shown, list hidden, then every
  // entry back at x 50.
  Advance(game, 0.25);
  EXPECT_TRUE(Shown(game, "BtnFunction/Template"));
  Advance(game, 0.05);
  EXPECT_FALSE(Object(game, "BtnFunction/Template")["activeSelf"]) << "0.3 s after the close began";
  Advance(game, 0.2);
  for (const char* entry : {"achievementBtn", "BtnGift", "BtnVIP", "SettingBtn"}) EXPECT_EQ(x(entry), 50) << entry;
  Quit(game);
}

}  // namespace
}  // namespace e2e
