// Achievements: the progress and reward rules, the panel's lists and tabs, plain and doubled
// claims, the notices and the red dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.h"
#include "game/core/game_state.h"
#include "game/core/settings_keys.h"
#include "game/rewards/achievement_panel.h"
#include "game/rewards/achievement_rules.h"
#include "game/rewards/item_achievement.h"
#include "tests/game/ad_scene.h"

namespace {

namespace ach = game::achievements;
namespace keys = game::keys;

// Each row is tab, claimed flag, counter and goal, then the expected bar, text and canGet. On the
// stage tab the counter is cut to the goal, so 12 of 10 reads "10/10", while a rebirth total of 5
// against 3 reads "5/3" with the bar still held at 1. A claimed entry ignores its counter: 1 of 3
// reads "3/3" and canGet is false.
TEST(AchievementRules, ProgressReadsAsEachTabShowsIt) {
  struct Case {
    int isType;
    bool claimed;
    int counter, condition;
    float bar;
    const char* text;
    bool canGet;
  };
  const Case cases[] = {
      {ach::kStage, false, 12, 10, 1.0f, "10/10", true},  // the stage tab never shows more than its goal
      {ach::kStage, false, 10, 10, 1.0f, "10/10", true},
      {ach::kStage, false, 4, 10, 0.4f, "4/10", false},
      {ach::kRebirth, false, 5, 3, 1.0f, "5/3", true},  // the totals show as they are
      {ach::kQuality, false, 0, 6, 0.0f, "0/6", false},
      {ach::kRebirth, true, 1, 3, 1.0f, "3/3", false},  // claimed: full, at its goal
      {ach::kStage, false, 1, 0, 1.0f, "0/0", true},    // a goal of nothing is met at once
  };
  for (const Case& c : cases) {
    const ach::Progress p = ach::ProgressOf(c.isType, c.claimed, c.counter, c.condition);
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(p.bar, c.bar);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.canGet, c.canGet);
  }
}

// A gold reward is counted in millions, a stone reward one for one: 5 pays 5e6 gold and 20 pays 20
// stones. RewardText takes no doubled flag, so the row keeps showing "5M" even when 1e7 is paid.
// Doubled, 1074 comes to 2148 million, just above the 32-bit limit of 2147483647, so the product
// has to be formed in a wider type.
TEST(AchievementRules, RewardsPayInMillionsOfGoldOrInStonesWithoutOverflow) {
  struct Case {
    bool stones;
    int reward;
    bool doubled;
    double gold;
    long long stoneCount;
    const char* shown;
  };
  const Case cases[] = {
      {false, 5, false, 5e6, 0, "5M"},
      {false, 5, true, 1e7, 0, "5M"},
      {true, 20, false, 0, 20, "20"},
      {true, 20, true, 0, 40, "20"},
      // Past the old 32-bit products: still the amount the table says, never negative.
      {false, 1074, true, 2.148e9, 0, "1.07B"},
      {false, 2148, false, 2.148e9, 0, "2.15B"},
      {false, 2147483647, true, 4294967294e6, 0, "2.15AA"},
      {true, 2147483647, true, 0, 4294967294LL, "2.15B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reward) + (c.doubled ? " doubled" : ""));
    const ach::Payment p = ach::RewardOf(c.stones, c.reward, c.doubled);
    EXPECT_DOUBLE_EQ(p.gold, c.gold);
    EXPECT_EQ(p.stones, c.stoneCount);
    EXPECT_EQ(ach::RewardText(c.stones, c.reward), c.shown);
  }
}

// A game with a small achievement table of its own:
//   101 stage 10, 5 (million) gold      102 stage 12, 20 stones     103 stage 50, 30 stones
//   201 3 rebirths, 100 stones          301 1 star rank, 60 stones
class Achievements : public ::testing::Test {
 protected:
  // The table file and its overlay folder are in place before a test calls Start, so the game's
  // first activation already finds these five entries.
  void SetUp() override {
    const std::string tables = g.folder / "tables";
    testing_support::PutFile(tables + "/Json/achievement.json", R"([
      {"ID":101,"IsStone":0,"IsType":0,"describe":"Reach stage 10","reward":5,"condition":10},
      {"ID":102,"IsStone":1,"IsType":0,"describe":"Reach stage 12","reward":20,"condition":12},
      {"ID":103,"IsStone":1,"IsType":0,"describe":"Reach stage 50","reward":30,"condition":50},
      {"ID":201,"IsStone":1,"IsType":1,"describe":"3 rebirths","reward":100,"condition":3},
      {"ID":301,"IsStone":1,"IsType":2,"describe":"A star","reward":60,"condition":1}])");
    g.resources.SetOverlayFolder(tables);
  }

  // CheckPoint is a plain assignment that tells nobody, so Notify has to follow it before the red
  // dots can match the new stage.
  void Start(int stage) {
    g.OnFirstActive();
    state().UIManager.CheckPoint = stage;
    state().achievementsChanged.Notify();
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the lines after the
  // call still run and then fail on the absent panel.
  void OpenPanel() {
    g.TapMenuEntry("achievementBtn");
    g.Step(2);  // the panel lists its rows when it starts, the rows fill in when they start
    ASSERT_NE(g.scene->Find(kPanel), nullptr) << "the menu opened no achievement panel";
  }
  game::achievement& panel() { return *g.Find(kPanel).Get<game::achievement>(); }
  // The listed rows, top down.
  std::vector<game::itemAchievement*> Rows() {
    std::vector<game::itemAchievement*> rows;
    engine::Object& list = g.Find(std::string(kPanel) + "/List/ItemPos");
    // A row that has been destroyed can still hang under the list for a while, so rows with
    // destruction pending are left out. Without this check a claimed row could still be counted as
    // listed.
    for (int i = 0; i < list.childCount(); ++i)
      if (!list.child(i)->destroyPending()) rows.push_back(list.child(i)->Get<game::itemAchievement>());
    return rows;
  }
  std::vector<int> RowIds() {
    std::vector<int> ids;
    for (auto* r : Rows()) ids.push_back(r->id);
    return ids;
  }
  // Rows are looked up by achievement id, because their places change as claimed ones leave or
  // move to the end. The result is a reference, so an unlisted id throws and fails the test
  // instead of handing back null.
  game::itemAchievement& Row(int id) {
    for (auto* r : Rows())
      if (r->id == id) return *r;
    throw std::runtime_error("no row " + std::to_string(id));
  }
  std::string RowPath(int id) { return Row(id).object().path(); }
  bool Claimed(int id) { return keys::Get(*g.prefs, keys::AchievementClaimed(id)) == 1; }
  int Stones() { return keys::Get(*g.prefs, keys::stone); }
  // Two dots are checked together, one on the menu entry and one held by the UI. MenuDotsOff is
  // not the negation of this: with just one of them lit both helpers return false, so a
  // half-updated pair fails either expectation.
  bool MenuDotsOn() { return g.Find("BtnFunction/Dropdown/Image").ownActive() && g.ui().RedCode->ownActive(); }
  bool MenuDotsOff() { return !g.Find("BtnFunction/Dropdown/Image").ownActive() && !g.ui().RedCode->ownActive(); }
  // The text can be read while the notice is hidden, so tests that care whether the player sees it
  // check NoticeShown as well.
  std::string Notice() { return g.TextOf(std::string(kPanel) + "/PromptImg/Text"); }
  bool NoticeShown() { return g.Find(std::string(kPanel) + "/PromptImg").ownActive(); }
  // The dot's object name differs by tab: RedCode under guanqia, RedCode_1 under zhuansheng and
  // RedCode_2 under pinzhi, so callers must pass the matching pair.
  bool TabDot(const char* tab, const char* dot) {
    return g.Find(std::string(kPanel) + "/Toggle/" + tab + "/" + dot).ownActive();
  }

  static constexpr const char* kPanel = "achievementPanel(Clone)";
  testing_support::AdScene g;
  game::GameState& state() { return g.state(); }
};

// At stage 12 both 101 and 102 are reached and 103 is not. With 101 already claimed the expected
// order is 102, 103, 101: unclaimed rows in table order, then the claimed one.
TEST_F(Achievements, TheStageTabListsUnclaimedRowsFirstWithTheirProgress) {
  Start(12);
  // The claim is stored before the panel opens because the panel builds its list when it starts.
  keys::Set(*g.prefs, keys::AchievementClaimed(101), 1);
  OpenPanel();
  EXPECT_EQ(RowIds(), (std::vector<int>{102, 103, 101}));
  EXPECT_EQ(g.TextOf(RowPath(102) + "/describeTxt"), "Reach stage 12");
  EXPECT_EQ(g.TextOf(RowPath(102) + "/scrollBar/PlanTxt"), "12/12");
  EXPECT_EQ(g.TextOf(RowPath(103) + "/scrollBar/PlanTxt"), "12/50");
  EXPECT_FLOAT_EQ(g.Find(RowPath(103) + "/scrollBar").Get<engine::Scrollbar>()->size, 12.0f / 50);
  EXPECT_EQ(g.TextOf(RowPath(102) + "/weilingqu/stone/Text"), "20");
  // 102 pays in stones, so its stone part carries the amount and its gold part stays hidden.
  EXPECT_FALSE(g.Find(RowPath(102) + "/weilingqu/gold").ownActive());
  // The claimed one: stamped, full, at its goal.
  EXPECT_TRUE(g.Find(RowPath(101) + "/yiilingqu").ownActive());
  EXPECT_FALSE(g.Find(RowPath(101) + "/weilingqu").ownActive());
  EXPECT_EQ(g.TextOf(RowPath(101) + "/scrollBar/PlanTxt"), "10/10");
}

TEST_F(Achievements, ATabListsItsOwnCounter) {
  Start(1);
  // The goal of 3 is met by the sum over five separate keys, each holding 1; no single key reaches
  // it.
  for (int c = 0; c < 5; ++c) keys::Set(*g.prefs, keys::Rebirth(c), 1);  // five rebirths in all
  OpenPanel();
  EXPECT_TRUE(TabDot("zhuansheng", "RedCode_1"));
  EXPECT_FALSE(TabDot("guanqia", "RedCode"));
  EXPECT_FALSE(TabDot("pinzhi", "RedCode_2"));
  g.Tap(std::string(kPanel) + "/Toggle/zhuansheng");
  // A tab's new rows need a frame to fill in before their texts can be read.
  g.Step(1);
  EXPECT_EQ(RowIds(), std::vector<int>{201});
  EXPECT_EQ(g.TextOf(RowPath(201) + "/scrollBar/PlanTxt"), "5/3");
  g.Tap(std::string(kPanel) + "/Toggle/pinzhi");
  g.Step(1);
  EXPECT_EQ(RowIds(), std::vector<int>{301});
  EXPECT_EQ(g.TextOf(RowPath(301) + "/scrollBar/PlanTxt"), "0/1");
}

TEST_F(Achievements, APlainClaimPaysRemovesItsRowAndPutsOutItsTabsDot) {
  Start(12);
  EXPECT_TRUE(MenuDotsOn());
  OpenPanel();
  ASSERT_TRUE(TabDot("guanqia", "RedCode"));
  // This is where 101 stands as the first row. After the claim 102 should take that very place,
  // shifted only by the scroll of 30.
  const float top = Rows().front()->object().position().y;
  // The player has scrolled the list a little.
  engine::Object& list = g.Find(std::string(kPanel) + "/List/ItemPos");
  list.SetLocalPosition(list.localPosition() + engine::Vec2{0, 30});
  const float scrolled = list.localPosition().y;
  const double gold = state().wallet.Gold;
  g.Tap(RowPath(101) + "/weilingqu/receiveBtn");
  g.Step(1);
  EXPECT_DOUBLE_EQ(state().wallet.Gold, gold + 5e6);
  EXPECT_TRUE(Claimed(101));
  // Only the claimed row goes: the list stays where it was, the rows below move up.
  EXPECT_EQ(RowIds(), (std::vector<int>{102, 103}));
  EXPECT_FLOAT_EQ(list.localPosition().y, scrolled);
  EXPECT_FLOAT_EQ(Rows().front()->object().position().y, top + 30);
  // Listed again, the claimed one shows at the end, claimed.
  g.Tap(std::string(kPanel) + "/Toggle/zhuansheng");
  // Leaving the tab and coming back builds its list anew, which is what brings the claimed 101
  // back as the last row.
  g.Tap(std::string(kPanel) + "/Toggle/guanqia");
  g.Step(1);
  EXPECT_EQ(RowIds(), (std::vector<int>{102, 103, 101}));
  EXPECT_TRUE(g.Find(RowPath(101) + "/yiilingqu").ownActive());
  // 102 can still be claimed: the tab's dot is out all the same, the menu's stay on.
  EXPECT_FALSE(TabDot("guanqia", "RedCode"));
  EXPECT_TRUE(MenuDotsOn());

  // This takes the last reachable reward: 103 needs stage 50, and there are no rebirths or star
  // ranks, so both menu dots must now go out.
  g.Tap(RowPath(102) + "/weilingqu/receiveBtn");
  g.Step(1);
  EXPECT_EQ(Stones(), 20);
  EXPECT_TRUE(MenuDotsOff());  // nothing left to claim
  // A claimed row does not pay again.
  Row(101).receiveOnClick();
  // The handler is called directly because a claimed row hides the weilingqu part that holds its
  // button. Gold must still show the single payment of 5 million.
  EXPECT_DOUBLE_EQ(state().wallet.Gold, gold + 5e6);
}

// Both buttons of 103, at 12 of 50, are tried in turn. The notice has gone by the end of each
// round, so the second tap has to bring it up by itself.
TEST_F(Achievements, AnIncompleteClaimShowsTheNoticeForOneSecondAndChangesNothing) {
  Start(12);
  OpenPanel();
  const double gold = state().wallet.Gold;
  for (const char* button : {"/weilingqu/receiveBtn", "/weilingqu/doubleBtn"}) {
    SCOPED_TRACE(button);
    // Not reached: both ways to claim look disabled; a reached row keeps its colours.
    EXPECT_EQ(g.Find(RowPath(103) + button).Get<engine::Image>()->sprite(), "Sprite/ui/button_grey");
    EXPECT_NE(g.Find(RowPath(102) + button).Get<engine::Image>()->sprite(), "Sprite/ui/button_grey");
    g.Tap(RowPath(103) + button);
    EXPECT_TRUE(NoticeShown());
    // The doubled button must give this text too, though no advertisement is loaded: the goal is
    // checked before an advertisement is asked for.
    EXPECT_EQ(Notice(), game::achievement::kNotCompleted);
    // The two steps bracket the one second: still shown at 0.9, gone at 1.1.
    g.Advance(0.9);
    EXPECT_TRUE(NoticeShown());
    g.Advance(0.2);
    EXPECT_FALSE(NoticeShown());
  }
  EXPECT_FALSE(Claimed(103));
  EXPECT_EQ(Stones(), 0);
  EXPECT_DOUBLE_EQ(state().wallet.Gold, gold);
  EXPECT_EQ(g.CallCount("showRewardedAd"), 0u);
}

// The tap records AchievementDouble as the wanted reward even though nothing can be shown. The
// loading notice lasts two seconds, seen at 1.9 and gone at 2.1, twice as long as the one for an
// unfinished goal.
TEST_F(Achievements, ADoubledClaimWithNoAdvertisementReadyShowsThePanelsNotice) {
  Start(12);
  OpenPanel();
  g.Tap(RowPath(101) + "/weilingqu/doubleBtn");
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::AchievementDouble);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(Notice(), game::achievement::kAdLoading);
  g.Advance(1.9);
  EXPECT_TRUE(NoticeShown());
  g.Advance(0.2);
  EXPECT_FALSE(NoticeShown());
  // Once hidden, the notice gets its usual text back, so the loading message does not linger for
  // the next claim.
  EXPECT_EQ(Notice(), game::achievement::kNotCompleted);
  EXPECT_FALSE(Claimed(101));
}

// The tap shows the loaded advertisement, the result with code 0 raises the shared IsDouble flag,
// and the row that asked pays and lowers it again. For 101 that is 2 x 5 million, or 1e7 gold.
TEST_F(Achievements, AWatchedAdvertisementPaysTwiceOnlyTheRowThatAskedForIt) {
  Start(12);
  OpenPanel();
  g.LoadAd("a1");
  const double gold = state().wallet.Gold;
  g.Tap(RowPath(101) + "/weilingqu/doubleBtn");
  ASSERT_EQ(g.CallCount("showRewardedAd"), 1u);
  g.ShowResult(R"({"code":0})");
  g.Step(2);
  EXPECT_DOUBLE_EQ(state().wallet.Gold, gold + 1e7);
  EXPECT_TRUE(Claimed(101));
  EXPECT_FALSE(Claimed(102)) << "102 was claimable and listed too";
  // 102 pays in stones, so a count of 0 shows that neither its plain 20 nor its doubled 40 was
  // paid.
  EXPECT_EQ(Stones(), 0);
  EXPECT_FALSE(state().itemAchievement.IsDouble);
  EXPECT_EQ(RowIds(), (std::vector<int>{102, 103})) << "only the paid row leaves the list";
  EXPECT_EQ(g.Calls("logEvent").back().args, std::vector<std::string>{"ad_double_achievement"});
}

// IsDouble is a single flag that names no row, so which achievement gets paid is settled by the
// earlier tap on the double button.
TEST_F(Achievements, TheDoubledFlagSetByTheDriverPaysLikeAWatchedAdvertisement) {
  Start(12);
  OpenPanel();
  g.Tap(RowPath(101) + "/weilingqu/doubleBtn");  // none is ready, but the row has asked
  const double gold = state().wallet.Gold;
  // The flag is set without any host result, and the payment waits for the next frame; hence the
  // check that it is still up before Step.
  ASSERT_EQ(g.SetShared("itemAchievement.IsDouble", true), "");
  EXPECT_TRUE(state().itemAchievement.IsDouble) << "paid in the next frame";
  g.Step(1);
  EXPECT_DOUBLE_EQ(state().wallet.Gold, gold + 1e7);
  EXPECT_TRUE(Claimed(101));
  EXPECT_FALSE(state().itemAchievement.IsDouble);
  EXPECT_EQ(RowIds(), (std::vector<int>{102, 103}));
}

// With the panel gone there is no row left to notice the flag, yet the claim must be paid and the
// flag lowered. 102 gives 2 x 20 = 40 stones.
TEST_F(Achievements, ADoubledClaimWhosePanelClosedIsPaidAtOnceAndOnce) {
  Start(12);
  OpenPanel();
  g.LoadAd("a1");
  g.Tap(RowPath(102) + "/weilingqu/doubleBtn");
  g.Tap(std::string(kPanel) + "/CloseBtn");
  g.Step(1);
  ASSERT_EQ(g.scene->Find(kPanel), nullptr);
  g.ShowResult(R"({"code":0})");
  g.Step(1);
  EXPECT_EQ(Stones(), 40);
  EXPECT_TRUE(Claimed(102));
  EXPECT_FALSE(state().itemAchievement.IsDouble);
  // Ten more frames would expose a request or flag left standing, since it would pay again.
  g.Step(10);
  EXPECT_EQ(Stones(), 40);
  // The next panel lists it claimed, and it pays nothing more.
  OpenPanel();
  EXPECT_EQ(RowIds(), (std::vector<int>{101, 103, 102}));
  EXPECT_EQ(Stones(), 40);
}

// The plain claim comes between the doubled request and its result. Paying both would give 20 + 40
// = 60 stones, so the late result must find 102 already claimed.
TEST_F(Achievements, AClaimMadeWhileTheAdvertisementPlayedIsNotPaidAgain) {
  Start(12);
  OpenPanel();
  g.LoadAd("a1");
  g.Tap(RowPath(102) + "/weilingqu/doubleBtn");
  g.Tap(RowPath(102) + "/weilingqu/receiveBtn");
  g.Step(1);
  ASSERT_EQ(Stones(), 20);
  g.ShowResult(R"({"code":0})");
  g.Step(2);
  EXPECT_EQ(Stones(), 20);
  // The flag must be lowered even though nothing was paid, or it would stay up for a later claim.
  EXPECT_FALSE(state().itemAchievement.IsDouble);
}

// Each step changes one stored value and then notifies. Stage 9 reaches nothing, stage 10 reaches
// 101, claiming 101 leaves nothing because 102 needs 12, and a star rank of 1 meets the goal of
// 301.
TEST_F(Achievements, TheMenuDotsFollowWhatCanBeClaimed) {
  Start(9);
  EXPECT_TRUE(MenuDotsOff());
  state().UIManager.CheckPoint = 10;
  state().achievementsChanged.Notify();
  EXPECT_TRUE(MenuDotsOn());
  keys::Set(*g.prefs, keys::AchievementClaimed(101), 1);
  state().achievementsChanged.Notify();
  EXPECT_TRUE(MenuDotsOff());
  keys::Set(*g.prefs, keys::StarRank(2), 1);  // a star rank anywhere
  state().achievementsChanged.Notify();
  EXPECT_TRUE(MenuDotsOn());
  EXPECT_EQ(g.ui().pinZhiTimes, 1);
}

}  // namespace
