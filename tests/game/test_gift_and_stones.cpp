// The gift code dialog and the stone dialog of a bought rebirth.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.h"
#include "game/core/game_settings.h"
#include "game/core/settings_keys.h"
#include "game/platform/reward_dispatch.h"
#include "game/rewards/gems_layer.h"
#include "tests/game/game_scene.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::HeroFieldScene;
namespace keys = game::keys;

// ---- Gift code ---------------------------------------------------------------------------------

std::string Claim(GameScene& game, const std::string& code) {
  // A paid code closes the dialog, so a second claim has to open it again through its button.
  game.Find("BtnGift").Get<engine::Button>()->onClick.Emit();
  game.Step(1);
  game.Find("ImgGift/InputField").Get<engine::InputField>()->SetText(code);
  game.Find("ImgGift/BtnSure").Get<engine::Button>()->onClick.Emit();
  // No frame passes between the press and this read, so the answer must be on the banner as soon
  // as BtnSure has been handled.
  return game.TextOf("PromptImg/Text");
}

TEST(GiftCode, OnlyTheExactCodePays) {
  const std::string code(game::settings::GiftCode);
  // The wrong codes are near misses: a space behind or in front, the first character missing,
  // another number, and an empty field. A check that trimmed its input would pay for the first
  // two.
  for (const std::string& wrong : {code + " ", " " + code, code.substr(1), std::string("640913386"), std::string()}) {
    // Every code gets a new game, so nothing left by one attempt can hide the result of the next.
    GameScene game;
    game.OnFirstActive();
    EXPECT_EQ(Claim(game, wrong), "Wrong Giftcode. Please re-enter!") << "[" << wrong << "]";
    EXPECT_DOUBLE_EQ(game.state().wallet.Gold, 500);
    EXPECT_TRUE(game.Find("ImgGift").ownActive());  // open for another try
    // A refused code must leave no claim mark. A paid one sets GiftNum to 1, as the next test
    // checks.
    EXPECT_FALSE(game.prefs->HasKey("GiftNum"));
  }
}

TEST(GiftCode, PaysOncePerDeviceAlsoAfterARestart) {
  GameScene game;
  game.OnFirstActive();
  const std::string code(game::settings::GiftCode);
  EXPECT_EQ(Claim(game, code), "Congratulations on receiving 500B Gold gifted by the game admins!");
  EXPECT_DOUBLE_EQ(game.state().wallet.Gold, 500 + 5e11);
  EXPECT_FALSE(game.Find("ImgGift").ownActive());
  EXPECT_EQ(game.prefs->GetInt("GiftNum"), 1);
  // No frame runs between the payment and this read, so the claim itself has to write the save;
  // waiting for the autosave would fail here.
  EXPECT_NE(testing_support::GetFile(game.savePath()).find("\"Gold\":500000000500.0"), std::string::npos);

  EXPECT_EQ(Claim(game, code), "This has already been claimed!");
  EXPECT_DOUBLE_EQ(game.state().wallet.Gold, 500 + 5e11);
  // After the restart, the refusal has to come from stored settings and the gold from the save
  // file, not from memory.
  game.Restart();
  EXPECT_EQ(Claim(game, code), "This has already been claimed!");
  EXPECT_DOUBLE_EQ(game.state().wallet.Gold, 500 + 5e11);
}

// ---- Stone dialog ------------------------------------------------------------------------------

TEST(StoneDialog, PaysTheRebirthsPlainlyOrAtTheAdvertisedRate) {
  struct Case {
    int num;
    bool advertised;
    int stones;
  };
  // One rebirth is worth 240 stones plainly and 400 advertised, so ten give 2400 or 4000.
  const Case cases[] = {{1, false, 240}, {1, true, 400}, {10, false, 2400}, {10, true, 4000}};
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    // Starting from 7 shows that the reward is added to the stored count and does not replace it:
    // one plain rebirth ends at 247.
    keys::Set(*g.prefs, keys::stone, 7);
    engine::Object& dialog = *g.ui().Gems;
    dialog.SetActive(true);
    auto* gems = dialog.Get<game::GemsLayer>();
    gems->SetRebirths(c.num);
    g.Step();
    if (c.advertised) {
      dialog.Find("BtnGetTwo")->Get<engine::Button>()->onClick.Emit();
      // The press only records which reward is due. The stones are paid when ThreeBuffOnclick acts
      // on that code.
      EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::StoneDialog);
      EXPECT_TRUE(dialog.ownActive());  // open until the advertisement pays
      game::ThreeBuffOnclick(g.ui());   // the advertisement has been watched
    } else {
      dialog.Find("BtnGetOne")->Get<engine::Button>()->onClick.Emit();
    }
    EXPECT_EQ(keys::Get(*g.prefs, keys::stone), 7 + c.stones) << c.num << " advertised " << c.advertised;
    EXPECT_FALSE(dialog.ownActive());
  }
}

TEST(StoneDialog, AnAdvertisementPaidAfterThePlainRewardPaysNothingMore) {
  HeroFieldScene g;
  g.OnFirstActive();
  engine::Object& dialog = *g.ui().Gems;
  dialog.SetActive(true);
  dialog.Get<game::GemsLayer>()->SetRebirths(1);
  g.Step();
  // This leaves the advertised reward pending while the plain one is taken. If the late call still
  // paid, the count would be 240 + 400 = 640.
  dialog.Find("BtnGetTwo")->Get<engine::Button>()->onClick.Emit();
  dialog.Find("BtnGetOne")->Get<engine::Button>()->onClick.Emit();
  game::ThreeBuffOnclick(g.ui());
  EXPECT_EQ(keys::Get(*g.prefs, keys::stone), 240);
}

}  // namespace
