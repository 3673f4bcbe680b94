// Advertisements, boosts, offline earnings and VIP through the real binary: the scripted
// host (the test plays the host's part with host_calls and host_callback), no host at all
// (--ads none) and the simulated host with its own advertisement (--ads simulated).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

// Reads the hit points from the shipped table, so the expected offline gold follows a change to
// the table. A stage without a row throws, which fails the test instead of comparing with zero.
double BossHp(int stage) {
  std::ifstream in(std::string(HEROLINE_SOURCE_DIR) + "/content/resources/Json/BossHp.json");
  std::stringstream text;
  text << in.rdbuf();
  for (const json& row : json::parse(text.str()))
    if (row["bossLevel"] == stage) return row["Hp"].get<double>();
  throw std::runtime_error("no stage " + std::to_string(stage) + " in BossHp.json");
}

// Plays the host by hand: HostCalls gives the argument lists the game sent to one method, oldest
// first, and HostSays delivers a callback. The order matters, since a show needs a load that has
// been answered and uses it up.
TEST(ScriptedHost, TheHostIsToldEverythingAndAWatchedAdvertisementPaysOnce) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  const json calls = Ok(game, {{"cmd", "host_calls"}})["calls"];
  ASSERT_GE(calls.size(), 3u) << calls.dump();
  EXPECT_EQ(calls[0], json({{"method", "setLumenObjectName"}, {"args", {"Guanggao"}}}));
  ASSERT_EQ(HostCalls(game, "getRewardedAd").size(), 1u);
  EXPECT_EQ(HostCalls(game, "getRewardedAd")[0][0], "adCallback");
  EXPECT_EQ(HostCalls(game, "getRewardedAd")[0][1], "getRewardedAd");
  EXPECT_EQ(HostCalls(game, "logEvent")[0], json({"enter_main_scene"}));

  // Double Gold through an advertisement: the show names the last load's handle.
  Loaded(game, "ad-77");
  Set(game, "UIManager.CheckPoint", 15);
  Tap(game, "bg/MoreGold");
  // TrueBut asks for the advertisement; the free use behind FalseBut is tested in Boosts.
  Tap(game, "advertisingPanel/TrueBut");
  ASSERT_EQ(HostCalls(game, "showRewardedAd").size(), 1u);
  EXPECT_EQ(HostCalls(game, "showRewardedAd")[0], json({"ShowadCallback", "showRewardedAd", "ad-77"}));
  // Code 0 reports an advertisement watched to its end. Nothing is paid for the show itself, only
  // for this callback.
  HostSays(game, "ShowadCallback", R"({"code":0})");
  EXPECT_EQ(Field(game, "UIManager.IsMoreGold"), true);
  EXPECT_EQ(Field(game, "UIManager.MoreGoldTimr"), 1800.0);
  EXPECT_EQ(Pref(game, "VIPVideoNum"), 1);
  EXPECT_EQ(HostCalls(game, "getRewardedAd").size(), 2u) << "the next load is asked at once";
  EXPECT_EQ(HostCalls(game, "logEvent").back(), json({"ad_double_gold_coin"}));
  // Before the next load answers, a request is refused.
  Tap(game, "advertisingPanel/TrueBut");
  // The count still stands at 1, so the refusal happened inside the game and the host was not
  // asked.
  EXPECT_EQ(HostCalls(game, "showRewardedAd").size(), 1u);
  EXPECT_EQ(Prompt(game), "Ad loading, please try again later!");
  // A host that reports the advertisement closed early pays nothing.
  Loaded(game, "ad-78");
  Tap(game, "advertisingPanel/TrueBut");
  HostSays(game, "ShowadCallback", R"({"code":-1})");
  // The timer has lost a few frames since the grant, hence the tolerance of 1. A second payment
  // would add about 1800 more and fall far outside it.
  EXPECT_NEAR(Field(game, "UIManager.MoreGoldTimr").get<double>(), 1800, 1);
  EXPECT_EQ(Prompt(game), "You can only get the reward if you finish watching the Ad.");
  EXPECT_EQ(Pref(game, "VIPVideoNum"), 1);
  // Malformed callbacks are taken, logged and pay nothing.
  HostSays(game, "ShowadCallback", "{not json");
  HostSays(game, "adCallback", R"({"code":[1]})");
  // One callback was not JSON at all, the other was JSON with an array where the code belongs. The
  // unchanged count shows that neither was taken for a finished advertisement.
  EXPECT_EQ(Pref(game, "VIPVideoNum"), 1);
  Quit(game);
}

TEST(ScriptedHost, ClearingAStageTellsTheHost) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  Set(game, "UIManager.HeroUpnmber", 5);
  Set(game, "UIManager.Gold", 1e7);
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"HeroAttribute0", "Pos6"}, {"HeroAttribute1", "Pos1"}, {"HeroAttribute2", "Pos12"}})
    Ok(game, {{"cmd", "drag"}, {"from", {{"path", from}}}, {"to", {{"path", to}}}});
  // Runs up to 60 times 5 s, or 300 s of game time, and stops as soon as the stage changes.
  for (int i = 0; i < 60 && Field(game, "UIManager.CheckPoint") == 1; ++i)
    Ok(game, {{"cmd", "advance"}, {"seconds", 5}});
  ASSERT_EQ(Field(game, "UIManager.CheckPoint"), 2) << "stage 1 was not cleared in 300 s";
  bool told = false;
  // Other events are logged as well, so the whole list is searched. The number in the event is the
  // stage now reached, 2, not the stage just cleared.
  for (const json& args : HostCalls(game, "logEvent")) told = told || args == json({"nru_clearance_2"});
  EXPECT_TRUE(told);
  Quit(game);
}

// The first process grants two boosts for free and quits; the second starts on the same data
// folder, so whatever it shows came from the stored preferences. The inner scope ends the first
// before the second begins.
TEST(Boosts, FreeUseStoresItsTimersAndAttackSpeedComesBackAfterARestart) {
  Sandbox box;
  box.PlayedBefore();
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    Set(game, "UIManager.CheckPoint", 30);
    Tap(game, "bg/MoreGold");
    Tap(game, "advertisingPanel/FalseBut");
    // Stored at the grant, then counted down by the two frames that ran since
    // (the frame of the release and the next one).
    EXPECT_NEAR(Pref(game, "time-1").get<double>(), 120 - 2.0 / 60, 1e-3);
    // 600 less two frames of 1/60 s is about 599.967. The tolerance of 0.001 is smaller than one
    // frame (0.0167), so a change in how many frames a tap runs breaks this check.
    EXPECT_NEAR(Pref(game, "time1").get<double>(), 600 - 2.0 / 60, 1e-3);
    EXPECT_TRUE(Shown(game, "MoreGoldTxt"));
    EXPECT_TRUE(Shown(game, "MoreGoldTime/Image"));
    Tap(game, "advertisingPanel/CloseBtn");
    Tap(game, "bg/AtteckSpeed");
    Tap(game, "advertisingPanel/FalseBut");
    // The attack speed boost works by doubling the time scale of the game.
    EXPECT_EQ(Ok(game, {{"cmd", "state"}})["timeScale"], 2.0);
    // Plants a timer with half a second left for the restart to find. Its boost is the one behind
    // IsAttack, checked below.
    Ok(game, {{"cmd", "prefs_set"}, {"key", "time-3"}, {"type", "float"}, {"value", 0.5}});
    Quit(game);
  }
  GameProcess game(AutomationArgs(box.data()), box.log());
  const json state = Ok(game, {{"cmd", "state"}});
  EXPECT_EQ(state["timeScale"], 2.0);
  EXPECT_EQ(state["fields"]["UIManager.IsAttackSpeed"], true);
  EXPECT_EQ(state["fields"]["UIManager.IsAttack"], false) << "0.5 s left is not restored";
  EXPECT_TRUE(Shown(game, "AtteckSpeedTxt"));
  Quit(game);
}

// Four runs share one data folder, each with its own clock, so the time away is the gap between
// their clocks and no real waiting is needed.
TEST(OfflineGold, TheOfferFollowsTheTimeAwayAndANewDayEndsVip) {
  Sandbox box;
  // The clock is added after the default one in AutomationArgs, and the later option wins.
  const auto run = [&](const std::string& clock) {
    return std::make_unique<GameProcess>(AutomationArgs(box.data(), {"--clock", clock}), box.log());
  };
  {
    auto game = run("2026-12-22T10:00:00");
    Set(*game, "UIManager.CheckPoint", 20);
    Ok(*game, {{"cmd", "prefs_set"}, {"key", "VIPVideoNum"}, {"type", "int"}, {"value", 4}});
    Ok(*game, {{"cmd", "focus"}, {"focused", false}});  // saves the stage and the moment
    Quit(*game);
  }
  {
    auto game = run("2026-12-22T10:10:00");
    EXPECT_TRUE(Shown(*game, "offlineGold"));
    // Ten minutes away pay ten times the hit points of the stage 20 boss, times 0.8.
    EXPECT_NEAR(Field(*game, "UIManager.lx").get<double>(), 10 * BossHp(20) * 0.8, 1e-6);
    // Read before the tap, so that the difference below is the offer alone.
    const double gold = Field(*game, "UIManager.Gold").get<double>();
    Tap(*game, "offlineGold/BtnGoldAdd");
    EXPECT_FALSE(Shown(*game, "offlineGold"));
    EXPECT_NEAR(Field(*game, "UIManager.Gold").get<double>() - gold, 10 * BossHp(20) * 0.8, 1e-6);
    EXPECT_EQ(Pref(*game, "VIPVideoNum"), 4) << "the same day keeps the count";
    Quit(*game);
  }
  {
    // The gap is counted from the run at 10:10. Counted from 10:00 it would be fifteen minutes,
    // and the offer would show.
    auto game = run("2026-12-22T10:15:00");
    EXPECT_FALSE(Shown(*game, "offlineGold")) << "five minutes away";
    // Gives the change of day something to take away.
    Ok(*game, {{"cmd", "prefs_set"}, {"key", "VIP"}, {"type", "int"}, {"value", 1}});
    Quit(*game);
  }
  auto game = run("2026-12-23T08:00:00");
  EXPECT_EQ(Pref(*game, "VIP"), 0);
  // The count was still 4 in the second run, so zero here comes from the new day.
  EXPECT_EQ(Pref(*game, "VIPVideoNum"), 0);
  EXPECT_TRUE(Object(*game, "ImgVIPMask")["activeSelf"]);
  Quit(*game);
}

// Five rounds of load, show and finished callback, with the count checked after each until the
// fifth turns it into VIP.
TEST(Vip, TheFifthWatchedAdvertisementMakesVipAtOnce) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  TapMenuEntry(game, "BtnVIP");
  ASSERT_TRUE(Shown(game, "ImgVIP"));
  // The escapes are the UTF-8 bytes of full-width punctuation. The literal is split because a hex
  // escape takes in every hex digit after it: joined, \x88 would swallow the 0 of "0/5".
  EXPECT_EQ(Object(game, "ImgVIP/TxtVideoNum")["text"],
            "Progress\xEF\xBC\x9A\xEF\xBC\x88"
            "0/5\xEF\xBC\x89");
  for (int i = 1; i <= 5; ++i) {
    Loaded(game, "v" + std::to_string(i));
    Tap(game, "ImgVIP/BtnVideo");
    // The code is a string here and a number in the scripted host test; both must count as
    // finished.
    HostSays(game, "ShowadCallback", R"({"code":"0"})");
    // The fifth advertisement resets the count to 0, so comparing it with i holds only up to 4.
    if (i < 5) {
      EXPECT_EQ(Pref(game, "VIPVideoNum"), i);
    }
  }
  EXPECT_EQ(Pref(game, "VIP"), 1);
  EXPECT_EQ(Pref(game, "VIPVideoNum"), 0);
  EXPECT_EQ(HostCalls(game, "logEvent").back(), json({"become_VIP"}));
  EXPECT_EQ(Object(game, "ImgVIPMask")["activeSelf"], false);
  EXPECT_EQ(Object(game, "AttributePanel2/Attribute/breakthrough/zhuanshengforVIPBtn")["activeSelf"], false);
  EXPECT_TRUE(Shown(game, "ImgVIP/BtnSure"));
  EXPECT_EQ(Field(game, "UIManager.IsMoreGold"), false) << "the VIP videos pay nothing else";
  Quit(game);
}

// With no host, no load is ever answered, so the tap on TrueBut ends in the prompt and the boost
// stays off.
TEST(NoHost, EveryRequestEndsInTheLoadingPrompt) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data(), {"--ads", "none"}), box.log());
  EXPECT_TRUE(Ok(game, {{"cmd", "host_calls"}})["calls"].empty());
  Set(game, "UIManager.CheckPoint", 30);
  Tap(game, "bg/Atteck");
  Tap(game, "advertisingPanel/TrueBut");
  EXPECT_EQ(Prompt(game), "Ad loading, please try again later!");
  EXPECT_EQ(Field(game, "UIManager.IsAttack"), false);
  bool logged = false;
  const json log = Ok(game, {{"cmd", "log"}});
  for (const json& line : log["lines"])
    logged = logged || line["text"] == "KESTREL_WORKS_BRIDGE--> getRewardedAd javaObject null";
  EXPECT_TRUE(logged);
  Quit(game);
}

// Three advertisements in turn: watched and closed, left early, and watched but closed from the
// corner. The game itself answers as the host, so time has to be advanced for the load and the
// countdown.
TEST(SimulatedHost, TheAdvertisementRunsItsCountdownAndOnlyAFinishedOnePays) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data(), {"--ads", "simulated"}), box.log());
  Ok(game, {{"cmd", "advance"}, {"seconds", 1.2}});
  EXPECT_EQ(Object(game, "Guanggao")["fields"]["AndroidSDKControl.code"], 0) << "loaded after about a second";
  Set(game, "UIManager.CheckPoint", 30);
  Tap(game, "bg/MoreGold");
  Tap(game, "advertisingPanel/TrueBut");
  // The overlay is looked for after one more frame, and its closing is checked the same way.
  Ok(game, {{"cmd", "step"}});
  ASSERT_TRUE(Shown(game, "AdOverlay"));
  EXPECT_FALSE(Shown(game, "AdOverlay/BtnClose"));
  EXPECT_EQ(Object(game, "AdOverlay/TxtCountdown")["text"], "Reward in 5");
  // The game behind takes no press.
  const json tap = Ok(game, {{"cmd", "tap"}, {"path", "bg/Atteck"}});
  // rfind with position 0 tests for a prefix: the press must land on the overlay or something
  // inside it, not on the button named in the request.
  EXPECT_EQ(tap["hit"].get<std::string>().rfind("Canvas/AdOverlay", 0), 0u) << tap.dump();
  Ok(game, {{"cmd", "advance"}, {"seconds", 5}});
  ASSERT_TRUE(Shown(game, "AdOverlay/BtnClose"));
  Tap(game, "AdOverlay/BtnClose");
  Ok(game, {{"cmd", "step"}});
  EXPECT_FALSE(Shown(game, "AdOverlay"));
  EXPECT_NEAR(Field(game, "UIManager.MoreGoldTimr").get<double>(), 1800, 1);

  // The next one closed early from the corner pays nothing.
  Ok(game, {{"cmd", "advance"}, {"seconds", 1.2}});
  Tap(game, "advertisingPanel/TrueBut");
  Ok(game, {{"cmd", "step"}});
  ASSERT_TRUE(Shown(game, "AdOverlay/BtnSkip"));
  Tap(game, "AdOverlay/BtnSkip");
  Ok(game, {{"cmd", "step"}});
  EXPECT_FALSE(Shown(game, "AdOverlay"));
  // The timer has only run down since the first grant; a second payment would have lifted it to
  // nearly 3600.
  EXPECT_LT(Field(game, "UIManager.MoreGoldTimr").get<double>(), 1800);
  EXPECT_EQ(Prompt(game), "You can only get the reward if you finish watching the Ad.");

  // Watched to the end, the corner's button closes it with the reward as well.
  const double before = Field(game, "UIManager.MoreGoldTimr").get<double>();
  Ok(game, {{"cmd", "advance"}, {"seconds", 1.2}});
  Tap(game, "advertisingPanel/TrueBut");
  // 5.2 s outlasts the countdown of 5, so BtnClose is there, yet the next tap goes to BtnSkip on
  // purpose.
  Ok(game, {{"cmd", "advance"}, {"seconds", 5.2}});
  ASSERT_TRUE(Shown(game, "AdOverlay/BtnClose"));
  Tap(game, "AdOverlay/BtnSkip");
  Ok(game, {{"cmd", "step"}});
  EXPECT_FALSE(Shown(game, "AdOverlay"));
  // A grant adds its 1800 s to what is left. The margin of 100 covers the seconds played since the
  // earlier reading.
  EXPECT_GT(Field(game, "UIManager.MoreGoldTimr").get<double>(), before + 1700);
  Quit(game);

  // Read after the game has quit, so the list holds the events of the whole run.
  std::ifstream analytics(box.data() + "/analytics.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(analytics, line);) {
    const json entry = json::parse(line);
    EXPECT_TRUE(entry["time"].is_string()) << line;
    events.push_back(entry["event"]);
  }
  // Three advertisements were shown but two paid, and the one left early has no event. The
  // comparison also fixes the order and allows no extra entries.
  EXPECT_EQ(events, (std::vector<std::string>{"enter_main_scene", "ad_double_gold_coin", "ad_double_gold_coin"}));
}

}  // namespace
}  // namespace e2e
