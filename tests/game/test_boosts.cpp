// The timed boosts: the boost bar, the offer dialog, the grant limits, the countdown in
// real time and the restore at the next start.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "engine/ui/events.h"
#include "game/core/settings_keys.h"
#include "game/skills/boost_timers.h"
#include "tests/game/ad_scene.h"

namespace {

using testing_support::AdScene;
namespace keys = game::keys;

// Reads the saved value, which a restart works from, so that a test can compare it with the
// running timer in the shared state.
float Stored(AdScene& g, const keys::FloatKey& k) { return keys::Get(*g.prefs, k); }

// Emits the click straight on the button without going through pointer input. It therefore also
// reaches a button that is hidden, which the cooldown check below relies on.
void Click(AdScene& g, const std::string& path) { g.Find(path).Get<engine::Button>()->onClick.Emit(); }
// A boost button; the offer dialog takes clicks from its first frame on.
void Open(AdScene& g, const std::string& button) {
  Click(g, "UIManager/bg/" + button);
  g.Step(1);
}

TEST(Boosts, FreeDoubleGoldFromIdleRunsTwoMinutesAndCoolsTen) {
  AdScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 15;
  Open(g, "MoreGold");
  ASSERT_NE(g.scene->Find("advertisingPanel"), nullptr);
  EXPECT_EQ(g.TextOf("advertisingPanel/bgImg/Text"), "Double Gold");
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::MoreGold);
  Click(g, "advertisingPanel/FalseBut");
  EXPECT_TRUE(g.state().UIManager.IsMoreGold);
  EXPECT_EQ(g.state().UIManager.MoreGoldTimr, 120);
  EXPECT_EQ(Stored(g, keys::MoreGoldLeft), 120);
  EXPECT_EQ(Stored(g, keys::MoreGoldCooldown), 600);
  EXPECT_TRUE(g.Find("MoreGoldTxt").ownActive());
  EXPECT_EQ(g.TextOf("MoreGoldTxt"), "00:02:00");
  // The dialog swaps its free button for the cooldown.
  g.Step(1);
  EXPECT_FALSE(g.Find("advertisingPanel/FalseBut").ownActive());
  EXPECT_TRUE(g.Find("advertisingPanel/CuttimeBut").ownActive());
  // Free use again while cooling: refused, nothing stored.
  Click(g, "advertisingPanel/FalseBut");
  EXPECT_EQ(g.prompt(), "Wait for a moment, please.");
  EXPECT_NEAR(g.state().UIManager.MoreGoldTimr, 120 - 1.0 / 60, 1e-3);
}

TEST(Boosts, GrantsStackUntilTheStoredTimeReachesTheLimit) {
  struct Case {
    int boost;
    float storedBefore;
    float after;
  };
  const Case cases[] = {
      {1, 0, 1800},      {1, 1800, 3600},   {1, 3600, 5400}, {1, 14399, 16199},
      {1, 14400, 14400}, {2, 20000, 20000}, {3, 3000, 3600}, {3, 3600, 3600},
  };
  const keys::FloatKey* left[] = {nullptr, &keys::MoreGoldLeft, &keys::AttackSpeedLeft, &keys::AttackLeft};
  using Timer = float game::UIManagerState::*;
  const Timer timers[] = {nullptr, &game::UIManagerState::MoreGoldTimr, &game::UIManagerState::AttackSpeedCutTimr,
                          &game::UIManagerState::AttackCutTimr};
  const game::RewardCode codes[] = {game::RewardCode::None, game::RewardCode::MoreGold, game::RewardCode::AttackSpeed,
                                    game::RewardCode::Attack};
  for (const Case& c : cases) {
    AdScene g;
    g.OnFirstActive();
    keys::Set(*g.prefs, *left[c.boost], c.storedBefore);
    g.state().UIManager.*timers[c.boost] = c.storedBefore;
    g.WatchAd(codes[c.boost]);
    EXPECT_EQ(g.state().UIManager.*timers[c.boost], c.after) << c.boost << " from " << c.storedBefore;
    EXPECT_EQ(Stored(g, *left[c.boost]), c.after) << c.boost << " from " << c.storedBefore;
    // A grant refused by the limit still counts the video toward VIP.
    EXPECT_EQ(keys::Get(*g.prefs, keys::VIPVideoNum), 1);
  }
}

TEST(Boosts, TheOfferDialogAsksForAnAdvertisementBelowItsOwnLimit) {
  struct Case {
    int boost;
    const char* button;
    float stored;
    bool asks;
  };
  const Case cases[] = {{2, "AtteckSpeed", 20000, true},  // asks, though the grant will add nothing
                        {2, "AtteckSpeed", 28800, false},
                        {3, "Atteck", 3599, true},
                        {3, "Atteck", 3600, false}};
  const keys::FloatKey* left[] = {nullptr, &keys::MoreGoldLeft, &keys::AttackSpeedLeft, &keys::AttackLeft};
  for (const Case& c : cases) {
    AdScene g;
    g.OnFirstActive();
    g.state().UIManager.CheckPoint = 30;
    g.LoadAd("h");
    keys::Set(*g.prefs, *left[c.boost], c.stored);
    Open(g, c.button);
    Click(g, "advertisingPanel/TrueBut");
    EXPECT_EQ(g.CallCount("showRewardedAd"), c.asks ? 1u : 0u) << c.button << " " << c.stored;
  }
}

TEST(Boosts, LockedBoostsPromptTheirStageAndLaterOffersUseTheSecondDialog) {
  AdScene g;
  g.OnFirstActive();
  EXPECT_TRUE(g.Find("UIManager/bg/Atteck").child(0)->ownActive());
  g.state().UIManager.CheckPoint = 24;
  Open(g, "Atteck");
  EXPECT_EQ(g.prompt(), "This feature unlocks upon Stage 25");
  EXPECT_EQ(g.scene->Find("advertisingPanel"), nullptr);
  g.state().UIManager.CheckPoint = 25;
  g.Step(1);
  EXPECT_FALSE(g.Find("UIManager/bg/Atteck").child(0)->ownActive());
  EXPECT_EQ(keys::Get(*g.prefs, keys::Atteck3), 0);
  Open(g, "Atteck");
  EXPECT_EQ(g.TextOf("advertisingPanel/TrueBut/Text"), "Duration\xEF\xBC\x9A\n10:00");
  EXPECT_EQ(keys::Get(*g.prefs, keys::Atteck3), 1);
  Click(g, "advertisingPanel/CloseBtn");
  g.Step(1);
  EXPECT_EQ(g.scene->Find("advertisingPanel"), nullptr);
  Open(g, "Atteck");
  EXPECT_NE(g.scene->Find("advertisingPanel2(Clone)"), nullptr);
}

TEST(Boosts, ALaterOfferShowsTheCooldownAndItsRefusalOverTheDialog) {
  AdScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 15;
  Open(g, "MoreGold");
  Click(g, "advertisingPanel/FalseBut");
  Click(g, "advertisingPanel/CloseBtn");
  g.Step(1);
  // The second offer, from the second template, cools as the first did from its first frame.
  Click(g, "UIManager/bg/MoreGold");
  g.Step(1);
  engine::Object& offer = g.Find("advertisingPanel2(Clone)");
  EXPECT_FALSE(offer.Find("FalseBut")->ownActive());
  EXPECT_TRUE(offer.Find("CuttimeBut")->ownActive());
  EXPECT_EQ(g.TextOf("advertisingPanel2(Clone)/CuttimeBut/Text"), "00:09:59");

  // A refusal while the offer is open is drawn over it: the banner is the top-most thing at
  // its place once it takes the pointer as the dialog's panel does.
  g.ui().PromptTxt("Wait for a moment, please.");
  engine::Object& banner = g.Find("PromptImg");
  banner.Get<engine::Image>()->catchesPointer = true;
  const engine::Rect r = banner.worldRect();
  EXPECT_EQ(g.scene->events().TopmostUnder({r.x + r.w / 2, r.y + r.h / 2}), &banner);
}

TEST(Boosts, CountDownInRealTimeAndEndAtZero) {
  AdScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 30;
  Open(g, "AtteckSpeed");
  Click(g, "advertisingPanel/FalseBut");
  EXPECT_EQ(g.scene->time().speed, 2);
  g.Advance(60);  // real seconds, at time scale 2
  EXPECT_NEAR(g.state().UIManager.AttackSpeedCutTimr, 60, 0.05);
  EXPECT_EQ(g.TextOf("AtteckSpeedTxt"), "00:00:59");
  // The stored seconds follow the timer every frame; the text follows its whole seconds,
  // and comes back on the next frame when something else wrote over it.
  EXPECT_EQ(Stored(g, keys::AttackSpeedLeft), g.state().UIManager.AttackSpeedCutTimr);
  g.Find("AtteckSpeedTxt").Get<engine::Text>()->SetText("x");
  g.Step(1);
  EXPECT_EQ(g.TextOf("AtteckSpeedTxt"), "00:00:59");
  EXPECT_EQ(Stored(g, keys::AttackSpeedLeft), g.state().UIManager.AttackSpeedCutTimr);
  g.Advance(60.1);
  EXPECT_FALSE(g.state().UIManager.IsAttackSpeed);
  EXPECT_EQ(g.scene->time().speed, 1);
  EXPECT_FALSE(g.Find("AtteckSpeedTxt").ownActive());
  EXPECT_FALSE(g.Find("AtteckSpeedTime/Image").ownActive());
  EXPECT_LE(Stored(g, keys::AttackSpeedLeft), 0);
}

TEST(Boosts, TheCountdownStopsWithTheBoostTimersComponent) {
  AdScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 30;
  Open(g, "AtteckSpeed");
  Click(g, "advertisingPanel/FalseBut");
  g.Advance(1);
  EXPECT_LT(g.state().UIManager.AttackSpeedCutTimr, 120);
  engine::Object& manager = g.ui().object();
  manager.DestroyComponent(*manager.Get<game::BoostTimers>());
  g.Step(1);  // it goes at the end of this frame
  const float left = g.state().UIManager.AttackSpeedCutTimr;
  g.Step(2);
  EXPECT_EQ(g.state().UIManager.AttackSpeedCutTimr, left);
}

TEST(Boosts, RunningBoostsComeBackAfterARestartUnlessAtMostASecondWasLeft) {
  AdScene g;
  g.OnFirstActive();
  keys::Set(*g.prefs, keys::AttackSpeedLeft, 300.0f);
  keys::Set(*g.prefs, keys::AttackLeft, 0.5f);
  keys::Set(*g.prefs, keys::MoreGoldCooldown, 400.0f);
  g.Restart();
  EXPECT_TRUE(g.state().UIManager.IsAttackSpeed);
  EXPECT_EQ(g.state().UIManager.AttackSpeedCutTimr, 300);
  EXPECT_EQ(g.scene->time().speed, 2);
  EXPECT_TRUE(g.Find("AtteckSpeedTime/Image").ownActive());
  EXPECT_FALSE(g.state().UIManager.IsAttack);
  EXPECT_EQ(Stored(g, keys::AttackLeft), 0.5f) << "left as stored";
  // The restored cooldown refuses the free use.
  g.state().UIManager.CheckPoint = 30;
  Open(g, "MoreGold");
  Click(g, "advertisingPanel/FalseBut");
  EXPECT_EQ(g.prompt(), "Wait for a moment, please.");
  EXPECT_FALSE(g.state().UIManager.IsMoreGold);
}

TEST(Boosts, AFreeSpeedOrDamageBoostPlaysItsEffectOnEveryHero) {
  AdScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 30;
  engine::Object& pos = g.Find("Player/Pos3");
  engine::Object* hero = g.scene->Spawn("Prefabs/model/swordsmen", &pos);
  ASSERT_NE(hero, nullptr);
  Open(g, "Atteck");
  Click(g, "advertisingPanel/FalseBut");
  engine::Object* effect = hero->Find("wild(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->localPosition().y, hero->localPosition().y + 100);
  g.Advance(2.9);
  EXPECT_NE(hero->Find("wild(Clone)"), nullptr);
  g.Advance(0.2);
  EXPECT_EQ(hero->Find("wild(Clone)"), nullptr) << "gone after 3 s of game time";
}

}  // namespace
