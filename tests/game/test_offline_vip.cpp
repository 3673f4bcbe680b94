// Offline earnings (the offer for the time away, collecting it once) and VIP (five
// advertisements a day, its two looks, expiry on a new calendar day).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs.h"
#include "game/core/settings_keys.h"
#include "game/core/stage_gold.h"
#include "game/rewards/vip_layer.h"
#include "tests/game/ad_scene.h"

namespace {

using testing_support::AdScene;
namespace keys = game::keys;

TEST(OfflineOffer, PaysPerMinuteBetweenSevenAndSixHundredThenAFlatAmount) {
  game::GameState state;
  state.UIManager.BossHpDic = {{20, 1000}, {110, 7000}, {150, 99}};
  struct Case {
    double minutes;
    int stage;
    std::optional<double> offer;
  };
  const Case cases[] = {
      {10, 20, 10 * 1000 * 0.8},   {5, 20, std::nullopt},   {7, 20, std::nullopt},   {7.01, 20, 7.01 * 1000 * 0.8},
      {599, 20, 599 * 1000 * 0.8}, {600, 20, std::nullopt}, {601, 20, 1000 * 200.0}, {601, 120, 7000 * 200 * 3.0},
      {10, 150, 10 * 7000 * 0.8},  // no growth below 600 minutes; the table's 150 is not read
      {-30, 20, std::nullopt},     // the clock was set back
      {10, 21, std::nullopt},      // a stage the table lacks offers nothing
  };
  for (const Case& c : cases) {
    const auto offer = game::OfflineOffer(state.UIManager, c.minutes, c.stage);
    ASSERT_EQ(offer.has_value(), c.offer.has_value()) << c.minutes << " min at " << c.stage;
    if (offer) {
      EXPECT_DOUBLE_EQ(*offer, *c.offer) << c.minutes << " min at " << c.stage;
    }
  }
}

// A game whose last known moment was `minutesAgo` before the clock's now.
void StartAway(AdScene& g, double minutesAgo, int stage) {
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = stage;
  keys::StoreOfflineTime(*g.prefs, g.clock.Now().AddSeconds(-60 * minutesAgo));
  g.ui().OfflineGold();
}

TEST(OfflineGold, TenMinutesAwayAreOfferedAndCollectedOnce) {
  AdScene g;
  StartAway(g, 10, 20);
  const double offer = 10 * g.state().UIManager.BossHpDic.at(20) * 0.8;
  EXPECT_DOUBLE_EQ(g.ui().lx, offer);
  EXPECT_TRUE(g.Find("offlineGold").ownActive());
  EXPECT_EQ(g.TextOf("offlineGold/TxtGoldNum"), game::UIManager::GoldShow(offer));
  const double gold = g.state().wallet.Gold;
  g.Find("offlineGold/BtnGoldAdd").Get<engine::Button>()->onClick.Emit();
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, offer);
  EXPECT_FALSE(g.Find("offlineGold").ownActive());
  g.ui().GoldAddOnClick();  // a second press pays nothing
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, offer);
}

TEST(OfflineGold, FiveMinutesAwayOfferNothingButMoveTheMoment) {
  AdScene g;
  StartAway(g, 5, 20);
  EXPECT_FALSE(g.Find("offlineGold").ownActive());
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), g.clock.Now().ToText());
}

TEST(OfflineGold, TheDoubleButtonPaysTwiceAfterTheAdvertisementOrOnceWithoutOne) {
  for (bool loaded : {true, false}) {
    AdScene g;
    StartAway(g, 10, 20);
    const double offer = g.ui().lx, gold = g.state().wallet.Gold;
    if (loaded) g.LoadAd("h");
    g.Find("offlineGold/BtnGaungGao").Get<engine::Button>()->onClick.Emit();
    EXPECT_FALSE(g.Find("offlineGold").ownActive());
    if (loaded) {
      EXPECT_EQ(g.state().wallet.Gold, gold) << "nothing before the advertisement is watched";
      g.ShowResult(R"({"code":0})");
      EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, 2 * offer);
      EXPECT_EQ(g.Calls("logEvent").back().args[0], "ad_double_offline_revenue");
    } else {
      EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, offer);
      EXPECT_EQ(g.prompt(), "Ad loading, please try again later!");
    }
    // Asking again with the same code finds the offer taken.
    g.WatchAd(game::RewardCode::OfflineDouble);
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, (loaded ? 2 : 1) * offer) << loaded;
  }
}

// The moment is moved on when the offer is shown, so an offer that is not taken must be kept
// with it: a game stopped with the dialog open (a save point wrote the settings first) and
// a look on coming back to the foreground both keep the open amount.
TEST(OfflineGold, AnOfferNotTakenIsNeverLost) {
  const auto tenMinutes = [](AdScene& g) { return 10 * g.state().UIManager.BossHpDic.at(20) * 0.8; };
  // Stopped with the offer open: the next start offers it again, and once taken, no more.
  {
    AdScene g;
    StartAway(g, 10, 20);
    const double offer = g.ui().lx;
    g.Restart();
    ASSERT_TRUE(g.Find("offlineGold").ownActive());
    EXPECT_DOUBLE_EQ(g.ui().lx, offer);
    const double gold = g.state().wallet.Gold;
    g.Find("offlineGold/BtnGoldAdd").Get<engine::Button>()->onClick.Emit();
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, offer);
    g.Restart();
    EXPECT_FALSE(g.Find("offlineGold").ownActive());
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, offer) << "paid once, with the save";
  }
  // Away again before taking it, across a restart or on a return to the foreground: the new
  // offer adds to the open one.
  for (bool restart : {true, false}) {
    AdScene g;
    StartAway(g, 10, 20);
    const double first = g.ui().lx;
    g.ui().OnFocusChanged(false);
    g.clock.Advance(10 * 60);
    if (restart) {
      g.Restart();
    } else {
      g.ui().OnFocusChanged(true);
    }
    EXPECT_DOUBLE_EQ(g.ui().lx, first + tenMinutes(g)) << restart;
    EXPECT_EQ(g.TextOf("offlineGold/TxtGoldNum"), game::UIManager::GoldShow(first + tenMinutes(g)));
  }
  // The double pays twice the whole open amount, and forgets it.
  {
    AdScene g;
    StartAway(g, 10, 20);
    g.Restart();
    const double gold = g.state().wallet.Gold;
    g.LoadAd("h");
    g.Find("offlineGold/BtnGaungGao").Get<engine::Button>()->onClick.Emit();
    g.ShowResult(R"({"code":0})");
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold - gold, 2 * tenMinutes(g));
    EXPECT_FALSE(keys::Exists(*g.prefs, keys::OfflineOfferOpen));
  }
}

TEST(OfflineGold, AnUnreadableOpenOfferIsDroppedWithAMessage) {
  for (const char* text : {"lots", "12x", "-5", "nan", ""}) {
    AdScene g;
    g.OnFirstActive();
    keys::Set(*g.prefs, keys::OfflineOfferOpen, text);
    keys::StoreOfflineTime(*g.prefs, g.clock.Now().AddSeconds(-120));
    g.ui().OfflineGold();
    EXPECT_FALSE(g.Find("offlineGold").ownActive()) << text;
    EXPECT_FALSE(keys::Exists(*g.prefs, keys::OfflineOfferOpen)) << text;
    int told = 0;
    for (const auto& line : g.log.Recent()) told += line.text.find("is not an amount of gold") != std::string::npos;
    EXPECT_EQ(told, 1) << text;
  }
}

TEST(Vip, AFreshInstallStoresZeroAndShowsTheProgress) {
  AdScene g;
  g.OnFirstActive();
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIP), 0);
  EXPECT_TRUE(keys::Exists(*g.prefs, keys::VIPVideoNum));
  EXPECT_EQ(g.TextOf("ImgVIP/TxtVideoNum"),
            "Progress\xEF\xBC\x9A\xEF\xBC\x88"
            "0/5\xEF\xBC\x89");
  EXPECT_FALSE(g.Find("UIManager/ImgVIP").ownActive());
  EXPECT_TRUE(g.Find("ImgVIPMask").ownActive());
  EXPECT_TRUE(g.Find("AttributePanel0/Attribute/breakthrough/zhuanshengforVIPBtn").ownActive());
}

TEST(Vip, TheFifthAdvertisementOfTheDayMakesVipAtOnce) {
  AdScene g;
  g.OnFirstActive();
  for (int i = 1; i <= 4; ++i) g.WatchAd(game::RewardCode::None);
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 4);
  EXPECT_EQ(g.TextOf("ImgVIP/TxtVideoNum"), game::VIPLayer::ProgressText(4));
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIP), 0);
  g.WatchAd(game::RewardCode::None);
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIP), 1);
  EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 0);
  EXPECT_EQ(g.Calls("logEvent").back().args[0], "become_VIP");
  EXPECT_FALSE(g.Find("ImgVIPMask").ownActive());
  EXPECT_TRUE(g.Find("ImgVIP/BtnSure").ownActive());
  EXPECT_FALSE(g.Find("ImgVIP/TxtVideoNum").ownActive());
  // The panel says what VIP gives instead of standing empty, with no watch button under OK.
  EXPECT_TRUE(g.Find("ImgVIP/TxtVIPOn").ownActive());
  EXPECT_FALSE(g.Find("ImgVIP/BtnVideo").ownActive());
  for (int c = 0; c < 5; ++c)
    EXPECT_FALSE(
        g.Find("AttributePanel" + std::to_string(c) + "/Attribute/breakthrough/zhuanshengforVIPBtn").ownActive());
  // VIP survives a restart the same day.
  g.Restart();
  EXPECT_FALSE(g.Find("ImgVIPMask").ownActive());
}

TEST(Vip, ANewCalendarDayEndsIt) {
  // At the offline check of the next start: VIP ends and the count goes back to 0.
  {
    AdScene g;
    g.OnFirstActive();
    keys::Set(*g.prefs, keys::VIP, 1);
    keys::Set(*g.prefs, keys::VIPVideoNum, 3);
    keys::StoreOfflineTime(*g.prefs, engine::DateTime::FromParts(2026, 12, 21, 23, 58, 0));
    g.Restart();
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIP), 0);
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 0);
    EXPECT_TRUE(g.Find("ImgVIPMask").ownActive());
  }
  // While playing past midnight: the day check ends it within its 15-second window, and
  // leaves the count.
  {
    AdScene g;
    g.clock.Set(engine::DateTime::FromParts(2026, 12, 22, 23, 59, 50));
    g.OnFirstActive();
    for (int i = 0; i < 5; ++i) g.WatchAd(game::RewardCode::None);
    g.WatchAd(game::RewardCode::None);
    ASSERT_EQ(keys::Get(*g.prefs, keys::VIP), 1);
    g.Advance(20);
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIP), 0);
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 1);
    EXPECT_TRUE(g.Find("ImgVIPMask").ownActive());
  }
}

}  // namespace
