// The advertisement bridge: host calls, the load and show results, the reward of each code
// and the VIP count.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "game/core/settings_keys.h"
#include "game/platform/host_result.h"
#include "tests/game/ad_scene.h"

namespace {

using testing_support::AdScene;
namespace keys = game::keys;

// Text is accepted only if all of it is a whole number, so " 0", "0.0" and the empty text fail, as
// do true and null. 99999999999 does not fit a 32-bit int and is refused rather than cut down,
// whether given as number or text.
TEST(HostResult, CodeIsAWholeNumberGivenAsNumberOrText) {
  struct Case {
    std::string json;
    std::optional<int> code;
  };
  // The last case holds a valid code of 0 beside 100 nested arrays: when the parse as a whole
  // fails, the code in it does not count.
  const Case cases[] = {
      {R"({"code":0})", 0},
      {R"({"code":"0"})", 0},
      {R"({"code":"-3","payload":"getRewardedAd"})", -3},
      {R"({"code":-5})", -5},
      {R"({"code":0.5})", std::nullopt},
      {R"({"code":"0.0"})", std::nullopt},
      {R"({"code":" 0"})", std::nullopt},
      {R"({"code":""})", std::nullopt},
      {R"({"code":"abc"})", std::nullopt},
      {R"({"code":true})", std::nullopt},
      {R"({"code":null})", std::nullopt},
      {R"({"code":99999999999})", std::nullopt},
      {R"({"code":"99999999999"})", std::nullopt},
      {R"({"payload":"getRewardedAd"})", std::nullopt},
      {R"([0])", std::nullopt},
      {R"({"code":0)", std::nullopt},
      {"", std::nullopt},
      {R"({"code":0,"x":)" + std::string(100, '[') + std::string(100, ']') + "}", std::nullopt},  // too deep
  };
  for (const Case& c : cases) {
    const game::HostResult r = game::ParseHostResult(c.json);
    EXPECT_EQ(r.code, c.code) << c.json;
    // Exactly one of the two is filled: a result with a code has no error, and one without a code
    // says why.
    EXPECT_EQ(r.error.empty(), c.code.has_value()) << c.json;
  }
  const game::HostResult full = game::ParseHostResult(R"({"code":0,"payload":"getRewardedAd","unionId":7})");
  EXPECT_EQ(full.payload, "getRewardedAd");
  EXPECT_EQ(full.unionId, "") << "a handle that is not text is not taken";
}

// The object name must reach the host first, since it is the very first call expected; the load
// request and the scene event come after it.
TEST(AdBridge, StartRegistersLoadsAndLogsTheMainScene) {
  AdScene g;
  g.OnFirstActive();
  // This guards the indexing below, which would read past the end if too few calls were made.
  ASSERT_GE(g.host.calls().size(), 3u);
  EXPECT_EQ(g.host.calls()[0].method, "setLumenObjectName");
  EXPECT_EQ(g.host.calls()[0].args, std::vector<std::string>{"Guanggao"});
  const auto loads = g.Calls("getRewardedAd");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].args, (std::vector<std::string>{"adCallback", "getRewardedAd", game::kRewardedAdUnitId}));
  ASSERT_EQ(g.CallCount("logEvent"), 1u);
  EXPECT_EQ(g.Calls("logEvent")[0].args, std::vector<std::string>{"enter_main_scene"});
  // No load result has arrived yet, so the starting value is still there; a successful load turns
  // it to 0 in the next test.
  EXPECT_EQ(g.bridge().code, 77);
  EXPECT_TRUE(g.LogHas("KESTREL_WORKS_BRIDGE--> start"));
}

// The handle from the load travels to the show call as its last argument. A paid show uses it up
// and asks for a new load, but that load is not answered here, so later requests have nothing to
// show.
TEST(AdBridge, ALoadedAdvertisementIsShownWithItsHandleAndUsedOnce) {
  AdScene g;
  g.OnFirstActive();
  g.LoadAd("handle-1");
  EXPECT_EQ(g.bridge().code, 0);
  EXPECT_EQ(g.bridge().rewardUnionId, "handle-1");
  g.ui().threeBuffChase = game::RewardCode::OfflineDouble;
  g.bridge().testRewardShow(true);
  ASSERT_EQ(g.CallCount("showRewardedAd"), 1u);
  EXPECT_EQ(g.Calls("showRewardedAd")[0].args,
            (std::vector<std::string>{"ShowadCallback", "showRewardedAd", "handle-1"}));
  EXPECT_EQ(g.TextOf("Guanggao/Text"), "testRewardShow call");

  g.ShowResult(R"({"code":0})");
  EXPECT_EQ(g.bridge().code, 333);
  // One load was asked at start and the second follows the finished show.
  EXPECT_EQ(g.CallCount("getRewardedAd"), 2u) << "the next load is asked at once";
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 1);
  // The same result again, or a request before the next load, pays nothing more.
  g.ShowResult(R"({"code":0})");
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 1);
  g.bridge().testRewardShow(true);
  EXPECT_EQ(g.CallCount("showRewardedAd"), 1u);
  // A request without a loaded advertisement makes no host call and ends in the prompt instead.
  EXPECT_EQ(g.prompt(), "Ad loading, please try again later!");
}

// Only code 0 pays, as number or text. Code -1 tells the player to watch to the end, while -4, a
// result without a code and unreadable text neither pay nor prompt.
TEST(AdBridge, OnlyAShowWatchedToTheEndPays) {
  struct Case {
    const char* result;
    bool paid;
    const char* prompt;
  };
  const Case cases[] = {
      {R"({"code":0})", true, ""},
      {R"({"code":"0"})", true, ""},
      {R"({"code":-1})", false, "You can only get the reward if you finish watching the Ad."},
      {R"({"code":-4})", false, ""},
      {R"({"payload":"showRewardedAd"})", false, ""},
      {"not json", false, ""},
      {R"({"code":{"nested":[1,2,3]}})", false, ""},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene, so a payment, prompt or VIP count from one result cannot leak
    // into the next.
    AdScene g;
    g.OnFirstActive();
    keys::Set(*g.prefs, keys::MoreGoldLeft, 0.0f);
    g.LoadAd("h");
    g.state().UIManager.CheckPoint = 20;
    g.ui().threeBuffChase = game::RewardCode::MoreGold;
    g.bridge().testRewardShow(true);
    g.ShowResult(c.result);
    EXPECT_EQ(g.state().UIManager.IsMoreGold, c.paid) << c.result;
    // The VIP count moves together with the reward: an unpaid show does not count.
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), c.paid ? 1 : 0) << c.result;
    EXPECT_EQ(g.prompt(), c.prompt) << c.result;
  }
}

// The three seconds run from the last request, not from the last failure. Four failures right
// after the start therefore lead to one retry, due at 3 seconds.
TEST(AdBridge, AFailedLoadAsksAgainAtMostEveryThreeSeconds) {
  AdScene g;
  g.OnFirstActive();  // the first load was asked at start
  for (const char* failure : {R"({"code":-3})", R"({"code":"-5"})", "garbage", R"({"code":-2})"})
    g.bridge().OnHostCallback("adCallback", failure);
  EXPECT_EQ(g.CallCount("getRewardedAd"), 1u) << "no request storm";
  EXPECT_TRUE(g.LogHas("广告初始化请求太频繁，建议请求间隔3秒以上。-3"));
  EXPECT_TRUE(g.LogHas("广告未加载成功-5"));
  EXPECT_TRUE(g.LogHas("未初始化广告-2"));
  // Still waiting at 2.9 seconds; the next step to 3.1 passes the limit and sends a single
  // request, not one for each failure.
  g.Advance(2.9);
  EXPECT_EQ(g.CallCount("getRewardedAd"), 1u);
  g.Advance(0.2);
  EXPECT_EQ(g.CallCount("getRewardedAd"), 2u);
  // A failure long after the last request asks again at once.
  g.Advance(5);
  // Five seconds have gone by since the retry, so this failure need not wait and the third request
  // goes out within the call.
  g.bridge().OnHostCallback("adCallback", R"({"code":-6})");
  EXPECT_EQ(g.CallCount("getRewardedAd"), 3u);
  EXPECT_TRUE(g.LogHas("传入广告对象错误-6"));
}

// What each reward code pays, with a loaded advertisement watched to the end.
TEST(RewardDispatch, EachCodePaysItsRewardAndCountsTowardVip) {
  using game::RewardCode;
  struct Case {
    RewardCode code;
    // This text only labels a failed expectation; the amounts are checked below.
    const char* what;
  };
  const Case cases[] = {{RewardCode::MoreGold, "Double Gold +1800"},
                        {RewardCode::AttackSpeed, "ATK SPD X2 +1800"},
                        {RewardCode::Attack, "Double DMG +600"},
                        {RewardCode::OfflineDouble, "twice the offline gold"},
                        {RewardCode::StarDouble, "doubled star flag"},
                        {RewardCode::RebirthDouble, "doubled rebirth flag"},
                        {RewardCode::AchievementDouble, "doubled achievement flag"},
                        {RewardCode::StoneDialog, "stone dialog x 400"},
                        {RewardCode::TreasureBox, "treasure box stones"},
                        {RewardCode::None, "nothing"}};
  // Every code runs in a fresh scene, and every effect is checked for every code, so a reward that
  // also sets off another one fails here.
  for (const Case& c : cases) {
    AdScene g;
    g.OnFirstActive();
    g.state().UIManager.CheckPoint = 30;
    g.ui().lx = 500;
    // Box 1 makes the treasure box pay 1000 stones; the next test picks box 0, which pays gold.
    g.ui().Box_index = 1;
    // The dialog has to be open beforehand, or its closing by the stone reward could not be seen.
    g.ui().Gems->SetActive(true);
    const double gold = g.state().wallet.Gold;
    g.WatchAd(c.code);
    // The timer is read only while its flag is on and counts as 0 otherwise, so a code that leaves
    // the buff off must compare equal to 0.
    EXPECT_EQ(g.state().UIManager.IsMoreGold ? g.state().UIManager.MoreGoldTimr : 0.0f,
              c.code == RewardCode::MoreGold ? 1800 : 0)
        << c.what;
    EXPECT_EQ(g.state().UIManager.IsAttackSpeed ? g.state().UIManager.AttackSpeedCutTimr : 0.0f,
              c.code == RewardCode::AttackSpeed ? 1800 : 0)
        << c.what;
    EXPECT_EQ(g.scene->time().speed, c.code == RewardCode::AttackSpeed ? 2 : 1) << c.what;
    EXPECT_EQ(g.state().UIManager.IsAttack ? g.state().UIManager.AttackCutTimr : 0.0f,
              c.code == RewardCode::Attack ? 600 : 0)
        << c.what;
    EXPECT_EQ(g.state().breakthrough.IsBreakthrough, c.code == RewardCode::StarDouble) << c.what;
    EXPECT_EQ(g.state().swordsmen.IsZhuan, c.code == RewardCode::RebirthDouble) << c.what;
    // No achievement row has asked for a doubled claim here, and the flag is still up when it is
    // checked.
    EXPECT_EQ(g.state().itemAchievement.IsDouble, c.code == RewardCode::AchievementDouble) << c.what;
    // The stone reward closes the stone dialog; the amount comes from the dialog itself.
    EXPECT_EQ(g.ui().Gems->ownActive(), c.code != RewardCode::StoneDialog) << c.what;
    EXPECT_EQ(keys::Get(*g.prefs, keys::stone), c.code == RewardCode::TreasureBox ? 1000 : 0) << c.what;
    // No offline offer was open, so the doubled offline gold finds nothing to double.
    EXPECT_EQ(g.state().wallet.Gold, gold) << c.what;
    // Even None, which pays nothing, counts as one watched advertisement.
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 1) << c.what;
  }
}

// Up to stage 110 the box pays 200 times the boss hit points of that stage. At 115 the hit points
// stay those of stage 110 and the factor is 3, so the gold is 600 times that value.
TEST(RewardDispatch, TheTreasureBoxGoldGrowsPastStage110) {
  struct Case {
    int stage;
    double factor;  // x the boss hit points of min(stage, 110) x 200
  };
  for (const Case& c : {Case{20, 1}, Case{109, 1}, Case{110, 1}, Case{115, 3}}) {
    AdScene g;
    g.OnFirstActive();
    g.state().UIManager.CheckPoint = c.stage;
    g.ui().Box_index = 0;
    const double gold = g.state().wallet.Gold;
    g.WatchAd(game::RewardCode::TreasureBox);
    // The stage is capped before the lookup, as in the expected payment; at() throws if the table
    // has no such stage.
    const double hp = g.state().UIManager.BossHpDic.at(std::min(c.stage, 110));
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, hp * 200 * c.factor) << c.stage;
  }
}

TEST(RewardDispatch, WithoutAHostEveryRequestEndsInTheLoadingPrompt) {
  AdScene g;
  // The host is taken away before the first activation because the bridge already makes its calls
  // then; both log lines below come from that start.
  g.sceneHost = nullptr;
  g.OnFirstActive();
  EXPECT_TRUE(g.LogHas("KESTREL_WORKS_BRIDGE--> getRewardedAd javaObject null"));
  EXPECT_TRUE(g.LogHas("KESTREL_WORKS_BRIDGE--> LogEvent javaObject null"));
  g.ui().threeBuffChase = game::RewardCode::MoreGold;
  g.bridge().testRewardShow(true);
  EXPECT_EQ(g.prompt(), "Ad loading, please try again later!");
  EXPECT_FALSE(g.state().UIManager.IsMoreGold);
  // The achievement rows ask with false: without their panel the main prompt tells it.
  g.bridge().testRewardShow(false);
  EXPECT_EQ(g.prompt(), "Ad loading, please try again later!");
  // The recording host still exists beside the scene, so its empty call list shows that nothing
  // reached it another way.
  EXPECT_TRUE(g.host.calls().empty());
}

}  // namespace
