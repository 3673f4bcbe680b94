// The star panel: its look by rank, the upgrade and its refusals, the reward dialog, the
// doubled reward for the panel that asked, and the 30-frame refresh.
#include <gtest/gtest.h>

#include <string>

#include "game/core/settings_keys.h"
#include "game/platform/reward_dispatch.h"
#include "game/progression/breakthrough.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::HeroFieldScene;
namespace keys = game::keys;

// Indexed by rank / 6, so ranks 0..5 are green, 6..11 blue and 30..35 golden.
const char* const kTiers[6] = {"green", "blue", "purple", "orange", "red", "golden"};

// Rank R costs 100 + R stones, pays back 10 + R and gives a bonus of R percent; each tier of
// six ranks has its own colour.
nlohmann::json StarTable() {
  // Builds all 36 ranks, 0 to 35, since the loader refuses a star table that ends early. Costs and
  // rewards differ from rank to rank, so a value read from the wrong row shows up in a test.
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; r <= 35; ++r)
    rows.push_back({{"level", r},
                    {"stone", 100 + r},
                    {"rewardStone", 10 + r},
                    {"buff_0", r},
                    {"buff_1", r},
                    {"buff_2", r},
                    {"buff_3", r},
                    {"buff_4", r},
                    {"starColor", kTiers[r / 6]}});
  return rows;
}

// Runs one game from a chosen rank and stone count. The load hook keeps a pointer to this object,
// so a StarGame has to stay where it was built and must not be copied or moved.
struct StarGame {
  HeroFieldScene g;

  // Ranks and stones stored before the start; then the class's star panel is opened.
  StarGame(int rank, int stones, int heroClass = 0) {
    // The table and the load hook have to be in place before OnFirstActive, which starts the game
    // that reads them.
    g.starUp = StarTable();
    g.beforeLoad = [this, rank, stones, heroClass] {
      keys::Set(*g.prefs, keys::StarRank(heroClass), rank);
      keys::Set(*g.prefs, keys::stone, stones);
    };
    g.OnFirstActive();
    Open(heroClass);
  }
  void Open(int heroClass) {
    // The star component sits below the Attribute tab, so both the message panel and that tab must
    // be active before it counts as active in the tree. The step then gives it a frame to refresh.
    engine::Object* attributes = g.panel(heroClass).messagePanel.get();
    attributes->SetActive(true);
    attributes->Find("Attribute")->SetActive(true);
    g.Step();
  }
  game::breakthrough& star(int heroClass = 0) {
    // Looked up on every call, so a test can fetch the component again after a Restart instead of
    // keeping an old reference.
    return *g.panel(heroClass).messagePanel->Find("Attribute/breakthrough")->Get<game::breakthrough>();
  }
  int stones() { return keys::Get(*g.prefs, keys::stone); }
  static std::string Label(const engine::Ref<engine::Button>& b) {
    return b->object().Find("Text")->Get<engine::Text>()->text();
  }
  static int Lit(game::breakthrough& s) {
    int n = 0;
    // Each active star adds 1, since a bool converts to 0 or 1.
    for (const auto& star : s.starlist) n += star->object().ownActive();
    return n;
  }
};

TEST(StarPanel, LooksByRank) {
  struct Case {
    int rank, stones;
    int lit;
    const char* tier;
    bool upgrade;  // the upgrade button instead of the grey one
    const char* label;
    const char* stoneText;
  };
  // Lit stars are rank % 6 and the tier is rank / 6: rank 34 gives 4 stars in golden, rank 6 gives
  // none in blue. Rank 35 stays on the grey button even with 100000 stones, because no rank
  // follows it.
  const Case cases[] = {
      {0, 0, 0, "green", false, "Star Upgrade", "0/100"},      {4, 1000, 4, "green", true, "Star Upgrade", "1K/104"},
      {5, 1000, 5, "green", true, "Advance", "1K/105"},        {6, 1000, 0, "blue", true, "Star Upgrade", "1K/106"},
      {34, 1000, 4, "golden", true, "Star Upgrade", "1K/134"}, {35, 100000, 5, "golden", false, "MAX", "100K/135"},
  };
  for (const Case& c : cases) {
    StarGame s(c.rank, c.stones);
    game::breakthrough& b = s.star();
    EXPECT_EQ(b.LevelStar, c.rank);
    EXPECT_EQ(StarGame::Lit(b), c.lit) << "rank " << c.rank;
    // Only lit stars have their sprite checked; the unlit ones are covered by the count above.
    for (int i = 0; i < c.lit; ++i) EXPECT_EQ(b.starlist[i]->sprite(), std::string("Sprite/star/") + c.tier);
    EXPECT_EQ(b.kuang->sprite(), std::string("Sprite/") + c.tier) << "rank " << c.rank;
    EXPECT_EQ(b.levelStarBtn->object().ownActive(), c.upgrade) << "rank " << c.rank;
    EXPECT_EQ(b.blackBtn->object().ownActive(), !c.upgrade) << "rank " << c.rank;
    EXPECT_EQ(b.remind->ownActive(), c.upgrade) << "rank " << c.rank;
    EXPECT_EQ(StarGame::Label(c.upgrade ? b.levelStarBtn : b.blackBtn), c.label) << "rank " << c.rank;
    EXPECT_EQ(b.stoneNumberTxt->text(), c.stoneText) << "rank " << c.rank;
  }
}

TEST(StarPanel, UpgradeRefusals) {
  struct Case {
    int stage, stones;
    const char* prompt;
  };
  // Each case fails just one condition: the stage is one short with stones to spare, or the stage
  // is reached with one stone too few for the price of 100.
  const Case cases[] = {
      {99, 1000, "Need to clear stage 100 to upgrade star rank, let's push forward!"},
      {100, 99, "Not Enough Holy Stone"},
  };
  for (const Case& c : cases) {
    StarGame s(0, c.stones);
    s.g.state().UIManager.CheckPoint = c.stage;
    // The confirming button is pressed without going through the upgrade button, so this shows
    // that it checks stage and stones by itself.
    s.star().trueUpstar->onClick.Emit();
    EXPECT_EQ(s.g.prompt(), c.prompt);
    EXPECT_EQ(s.star().LevelStar, 0);
    EXPECT_EQ(s.stones(), c.stones);
    // Key "5" stores the rank of class 0, so a refusal must not have written it.
    EXPECT_FALSE(s.g.prefs->GetInt("5") != 0);
  }
}

TEST(StarPanel, TheGreyButtonSaysWhyAndTheConfirmationStatesCostAndReward) {
  struct Case {
    int rank, stage, stones;
    const char* prompt;
  };
  // The first case lacks both the stage and the stones, and the stage message wins, so the stage
  // is tested first.
  const Case cases[] = {
      {0, 99, 50, "Need to clear stage 100 to upgrade star rank, let's push forward!"},
      {0, 100, 50, "Not Enough Holy Stone"},
      {35, 120, 50, ""},  // it reads MAX
  };
  for (const Case& c : cases) {
    StarGame s(c.rank, c.stones);
    s.g.state().UIManager.CheckPoint = c.stage;
    // An old message would hide the last case, which expects that nothing is said at all.
    s.g.ClearPrompt();
    ASSERT_TRUE(s.star().blackBtn->object().ownActive());
    s.star().blackBtn->onClick.Emit();
    EXPECT_EQ(s.g.prompt(), c.prompt) << "rank " << c.rank << ", stage " << c.stage;
  }
  StarGame s(4, 1000);
  // Row 4 supplies both numbers, 100 + 4 to pay and 10 + 4 to get back, while the rank named is
  // the one to be reached.
  EXPECT_EQ(s.star().object().Find("UpPanel/Text")->Get<engine::Text>()->text(),
            "Spend 104 Holy Stones to raise this hero to Rank 5? You get 14 Holy Stones back.");
  // Its reward's doubling button is marked as every advertisement button is.
  engine::Object* icon = s.star().advertisingTrue->object().Find("Video");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Get<engine::Image>()->sprite(), "Sprite/icon/video");
}

TEST(StarPanel, AnUpgradeSpendsStoresRaisesDamageAndOffersItsReward) {
  StarGame s(0, 500);
  s.g.state().UIManager.CheckPoint = 100;
  game::swordsmen& warrior = s.g.panel(0);
  warrior.level = 50;  // attack 500
  // The level was set directly, so the attack has to be recomputed before it is read as the base
  // for the comparison.
  warrior.ChageAttack();
  const int before = s.g.state().PlayerController.TopAttack(0);
  game::breakthrough& b = s.star();
  b.levelStarBtn->onClick.Emit();  // opens the confirmation
  engine::Object* confirmation = b.trueUpstar->object().parent();
  ASSERT_TRUE(confirmation->ownActive());

  b.trueUpstar->onClick.Emit();
  EXPECT_EQ(b.LevelStar, 1);
  EXPECT_EQ(s.g.prefs->GetInt("5"), 1);
  // 500 stones less the 100 of row 0. The reward is not added until the dialog is answered.
  EXPECT_EQ(s.stones(), 400);
  EXPECT_FALSE(confirmation->ownActive());
  EXPECT_EQ(StarGame::Lit(b), 1);
  EXPECT_EQ(s.g.state().PlayerController.TopAttack(0), before + 5);                // 1.01 x 500
  EXPECT_EQ(s.g.row(0).Find("cardStars/Text")->Get<engine::Text>()->text(), "1");  // the card shows it too
  EXPECT_EQ(s.g.ui().pinZhiTimes, 1) << "the achievements count the new rank";
  ASSERT_TRUE(b.rewardPanel->ownActive());
  EXPECT_EQ(b.rewardPanel->Find("Text")->Get<engine::Text>()->text(), "x 10");  // record 0's reward

  b.advertisingFalse->onClick.Emit();
  EXPECT_EQ(s.stones(), 410);
  EXPECT_FALSE(b.rewardPanel->ownActive());
  EXPECT_EQ(b.stoneNumberTxt->text(), "410/101");
}

// The stones are spent and the reward is owed in one save: a game stopped before the player
// takes the reward shows its dialog again at the next start, and pays it once.
TEST(StarPanel, ARewardLeftOpenIsOfferedAgainAfterAStop) {
  StarGame s(0, 500);
  s.g.state().UIManager.CheckPoint = 100;
  s.star().trueUpstar->onClick.Emit();
  ASSERT_TRUE(s.star().rewardPanel->ownActive());
  // Left in place, the hook would write rank 0 and 500 stones over the saved game at the restart,
  // and the owed reward could not be seen.
  s.g.beforeLoad = nullptr;
  s.g.Restart();
  s.g.Step();
  // Fetched after the restart, because the test needs the component of the newly started game.
  game::breakthrough& b = s.star();
  ASSERT_TRUE(b.object().activeInTree()) << "the panel opens on its stars";
  ASSERT_TRUE(b.rewardPanel->ownActive());
  EXPECT_EQ(b.rewardPanel->Find("Text")->Get<engine::Text>()->text(), "x 10");
  EXPECT_EQ(s.stones(), 400);
  b.advertisingFalse->onClick.Emit();
  EXPECT_EQ(s.stones(), 410);
  // With the reward taken, a further start must neither open the panel nor pay again.
  s.g.Restart();
  s.g.Step();
  EXPECT_FALSE(s.g.panel(0).messagePanel->ownActive());
  EXPECT_EQ(s.stones(), 410);
}

TEST(StarPanel, RankFiveAdvancesIntoTheNextTierWithNoStarLit) {
  StarGame s(5, 500);
  s.g.state().UIManager.CheckPoint = 100;
  game::breakthrough& b = s.star();
  b.trueUpstar->onClick.Emit();
  EXPECT_EQ(b.LevelStar, 6);
  // Rank 6 is the first of the blue tier and 6 % 6 is 0, so the five green stars go out.
  EXPECT_EQ(StarGame::Lit(b), 0);
  EXPECT_EQ(b.kuang->sprite(), "Sprite/blue");
  // The reward comes from the row of the rank left behind: 10 + 5, not 10 + 6.
  EXPECT_EQ(b.rewardPanel->Find("Text")->Get<engine::Text>()->text(), "x 15");
}

TEST(StarPanel, AtRank35TheConfirmationDoesNothing) {
  StarGame s(35, 100000);
  s.g.state().UIManager.CheckPoint = 100;
  // Stage and stones both suffice, so the top rank alone has to stop the upgrade.
  s.star().trueUpstar->onClick.Emit();
  EXPECT_EQ(s.star().LevelStar, 35);
  EXPECT_EQ(s.stones(), 100000);
  EXPECT_FALSE(s.star().rewardPanel->ownActive());
}

TEST(StarPanel, TheDoubledRewardIsPaidByThePanelThatAskedForIt) {
  StarGame s(0, 500, 1);
  // The constructor stored a rank for class 1 only, so the Warrior's is set here.
  s.g.prefs->SetInt("5", 0);
  s.Open(0);  // the Warrior's panel comes first in the scene, so its frame sees the flag first
  s.g.state().UIManager.CheckPoint = 100;
  game::breakthrough& archer = s.star(1);
  archer.trueUpstar->onClick.Emit();
  archer.advertisingTrue->onClick.Emit();
  // Asking for the advertisement only notes which reward is pending. The dialog stays open and
  // nothing is paid until ThreeBuffOnclick raises the flag and a frame handles it.
  EXPECT_EQ(s.g.ui().threeBuffChase, game::RewardCode::StarDouble);
  EXPECT_TRUE(archer.rewardPanel->ownActive());
  game::ThreeBuffOnclick(s.g.ui());  // the advertisement was watched
  EXPECT_TRUE(s.g.state().breakthrough.IsBreakthrough) << "paid in the next frame";
  s.g.Step();
  EXPECT_FALSE(s.g.state().breakthrough.IsBreakthrough);
  // 500 less the price of 100, plus twice the 10 stones of row 0.
  EXPECT_EQ(s.stones(), 400 + 2 * 10);
  EXPECT_FALSE(archer.rewardPanel->ownActive());

  // Nobody waiting, the driver sets the flag: it is dropped and pays nothing.
  ASSERT_EQ(s.g.SetShared("breakthrough.IsBreakthrough", true), "");
  // No dialog is open any more, yet the flag must still be cleared; left set, it could double a
  // later reward that no one asked to double.
  s.g.Step();
  EXPECT_FALSE(s.g.state().breakthrough.IsBreakthrough);
  EXPECT_EQ(s.stones(), 420);
}

TEST(StarPanel, StonesSpentElsewhereShowWithin30Frames) {
  StarGame s(0, 500);
  game::breakthrough& b = s.star();
  // Written to the stored value without telling the panel, so only its periodic refresh can pick
  // the change up.
  keys::Set(*s.g.prefs, keys::stone, 50);
  s.g.Step(30);
  EXPECT_EQ(b.stoneNumberTxt->text(), "50/100");
  EXPECT_FALSE(b.levelStarBtn->object().ownActive());
  // The bar shows stones over price, 50 / 100.
  EXPECT_FLOAT_EQ(b.sliderBar->value(), 0.5f);
}

TEST(StarPanel, RewardsStopAtTheIntLimit) {
  // Rank 1, because the dialog pays from the row below the current rank. The plain sum 2147483640
  // + 10 is 2147483650, three more than an int holds, so the total has to stop at the maximum
  // rather than wrap to a negative count.
  StarGame s(1, 2147483640);
  game::breakthrough& b = s.star();
  b.rewardPanel->SetActive(true);
  b.advertisingFalse->onClick.Emit();  // record 0 pays 10
  EXPECT_EQ(s.stones(), 2147483647);
}

}  // namespace
