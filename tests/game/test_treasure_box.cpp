// The treasure box: its walk along the path, the fixed reward cycle, the dialog and the
// reward paid after the advertisement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/ui/widgets.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/rewards/prompt_layer.h"
#include "game/rewards/treasure_box_controller.h"
#include "tests/game/ad_scene.h"

namespace {

namespace keys = game::keys;
using Box = game::TreasureBoxController;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

TEST(TreasureBoxCycle, GoldThreeTimesThenStonesThenAgain) {
  struct Case {
    int indexNum;
    int stage;
    std::string text;
    int index;
    int next;
  };
  // Boss hit points of the stage (of stage 110 from there on, 40 % more a stage) x 200.
  const double hp10 = 1000, hp110 = 5000;
  game::GameState state;
  state.UIManager.BossHpDic = {{10, static_cast<int>(hp10)}, {110, static_cast<int>(hp110)}};
  const Case cases[] = {
      {0, 10, "You found " + game::GoldShow(hp10 * 200), 0, 1},
      {1, 10, "You found " + game::GoldShow(hp10 * 200), 0, 2},
      {2, 10, "You found " + game::GoldShow(hp10 * 200), 0, 3},
      {3, 10, "You found 1000", 1, 0},
      {3, 99, "You found 1000", 1, 0},  // stones whatever the stage
      {0, 110, "You found " + game::GoldShow(hp110 * 200), 0, 1},
      {0, 115, "You found " + game::GoldShow(hp110 * 200 * 3), 0, 1},
  };
  for (const Case& c : cases) {
    const auto offer = Box::OfferFor(state, c.indexNum, c.stage);
    ASSERT_TRUE(offer) << c.indexNum << " at " << c.stage;
    EXPECT_EQ(offer->text, c.text);
    EXPECT_EQ(offer->index, c.index);
    EXPECT_EQ(offer->next, c.next);
  }
  EXPECT_FALSE(Box::OfferFor(state, 0, 50)) << "a stage the table lacks offers nothing";
}

class TreasureBox : public ::testing::Test {
 protected:
  void SetUp() override { g.OnFirstActive(); }

  // A box as the game manager spawns it, a second into its walk (on screen by then).
  engine::Object& NewBox() {
    engine::Object* box = g.scene->Spawn(game::templates::kTreasureBox, &g.Find("Canvas"));
    if (!box) throw std::runtime_error("no box template");
    g.Advance(1);
    return *box;
  }
  // The tap, and the dialog's pop settled.
  void TapBox(engine::Object& box) {
    g.Tap(box.path());
    g.Advance(0.4);
  }
  bool DialogShown() { return g.Find("ImgPromptTreasureBox").ownActive(); }
  std::string DialogText() { return g.TextOf("ImgPromptTreasureBox/TxtInformation"); }
  std::string DialogSprite() { return g.Find("ImgPromptTreasureBox/ImgResource").Get<engine::Image>()->sprite(); }
  int Stones() { return keys::Get(*g.prefs, keys::stone); }
  bool HasBoxNum() { return keys::Exists(*g.prefs, keys::BoxNum); }

  testing_support::AdScene g;
  game::GameState& state() { return g.state(); }
};

TEST_F(TreasureBox, AnUntappedBoxWalksThePathAndVanishesAtWaypointOne) {
  engine::Object& path = g.Find("TreasureBoxPosition");
  ASSERT_GE(path.childCount(), 3);
  engine::Object* box = g.scene->Spawn(game::templates::kTreasureBox, &g.Find("Canvas"));
  g.Step(1);
  const engine::Vec2 start = path.child(path.childCount() - 1)->position();
  EXPECT_NEAR(box->position().x, start.x, 3);
  EXPECT_NEAR(box->position().y, start.y, 3);
  g.Advance(2);
  EXPECT_NEAR(box->position().x, start.x - 300, 5) << "150 units a second";
  // The walk: the sum of the legs down to waypoint 1, at 150 a second.
  float length = 0;
  for (int i = path.childCount() - 1; i > 1; --i)
    length += (path.child(i)->position() - path.child(i - 1)->position()).length();
  g.Advance(length / 150 - 2 - 0.2);
  ASSERT_NE(g.scene->Find("BtnTreasureBox(Clone)"), nullptr);
  g.Advance(0.4);
  EXPECT_EQ(g.scene->Find("BtnTreasureBox(Clone)"), nullptr);
  EXPECT_FALSE(HasBoxNum());
  EXPECT_FALSE(DialogShown());
}

// The box is a button: wherever it walked over a field position or the part of a hero that
// takes drops and taps, it would take the drop or the tap meant for them. (The tallest looks
// of the top row may reach under its edge: pictures only.)
TEST_F(TreasureBox, ItsWalkCrossesNoFieldPositionAndNoHeroOnTheTopRow) {
  game::PlayerController& field = *game::PlayerController::instance(*g.scene);
  ASSERT_EQ(field.ShotPos.size(), 15u);
  // The Warrior on the top row, the one nearest the path.
  size_t top = 0;
  for (size_t i = 1; i < field.ShotPos.size(); ++i)
    if (field.ShotPos[i]->position().y > field.ShotPos[top]->position().y) top = i;
  g.Drag(g.ui().HeroAttribute[0]->position(), Centre(field.ShotPos[top]->worldRect()));
  g.Advance(0.5);
  ASSERT_EQ(field.players.size(), 1u) << "the Warrior was not placed";

  std::vector<const engine::Object*> targets;
  for (const auto& pos : field.ShotPos) targets.push_back(pos.get());
  for (const auto& hero : field.players)
    for (const engine::Image* image : hero->GetAllInSubtree<engine::Image>(true))
      if (image->catchesPointer) targets.push_back(&image->object());
  // Nor the boost buttons above the path.
  engine::Object& bar = g.Find("UIManager/bg");
  for (int i = 0; i < bar.childCount(); ++i) targets.push_back(bar.child(i));

  // A box worth many times the player's gold stays whole in view for a while, long enough
  // to be seen and tapped: 15 seconds of game time (half that under ATK SPD X2).
  g.scene->Spawn(game::templates::kTreasureBox, &g.Find("Canvas"));
  int frames = 0, inView = 0;
  const engine::Rect screen{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
  for (engine::Object* box; (box = g.scene->Find("BtnTreasureBox(Clone)")) && frames < 60 * 60; ++frames) {
    g.Step(1);
    if (!g.scene->Find("BtnTreasureBox(Clone)")) break;
    const engine::Rect r = box->worldRect();
    inView += r.x >= screen.x && r.x + r.w <= screen.w && r.y >= screen.y && r.y + r.h <= screen.h;
    for (const engine::Object* t : targets)
      ASSERT_FALSE(Overlap(r, t->worldRect()))
          << "the box at (" << box->position().x << ", " << box->position().y << ") covers " << t->path();
  }
  EXPECT_GE(inView, 15 * 60) << "frames whole on screen";
  EXPECT_EQ(g.scene->Find("BtnTreasureBox(Clone)"), nullptr) << "the box reached the end of its path";
}

TEST_F(TreasureBox, TappedBoxesOfferGoldThreeTimesThenAThousandStones) {
  ASSERT_FALSE(HasBoxNum());
  state().UIManager.CheckPoint = 20;
  const std::string gold = "You found " + game::GoldShow(state().UIManager.BossHpDic.at(20) * 200.0);
  const struct {
    std::string text;
    const char* sprite;
    int boxNum;
  } expected[] = {{gold, "Sprite/Gold", 1},
                  {gold, "Sprite/Gold", 2},
                  {gold, "Sprite/Gold", 3},
                  {"You found 1000", "Sprite/Stone", 0},
                  {gold, "Sprite/Gold", 1}};
  for (const auto& e : expected) {
    engine::Object& box = NewBox();
    TapBox(box);
    EXPECT_EQ(g.scene->Find("BtnTreasureBox(Clone)"), nullptr) << "a tapped box goes";
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), e.text);
    EXPECT_EQ(DialogSprite(), e.sprite);
    EXPECT_EQ(keys::Get(*g.prefs, keys::BoxNum), e.boxNum);
    g.Tap("ImgPromptTreasureBox/BtnClose");
    EXPECT_FALSE(DialogShown());
  }
  EXPECT_EQ(g.CallCount("showRewardedAd"), 0u) << "closing the dialog asks for no advertisement";
}

TEST_F(TreasureBox, AWatchedAdvertisementPaysTheBoxOnceAtTheStageOfThatMoment) {
  state().UIManager.CheckPoint = 20;
  TapBox(NewBox());
  g.LoadAd("b1");
  g.Tap("ImgPromptTreasureBox/BtnTrue");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::TreasureBox);
  EXPECT_EQ(g.ui().Box_index, 0);
  state().UIManager.CheckPoint = 30;  // cleared meanwhile: the gold follows
  const double gold = state().wallet.Gold;
  g.ShowResult(R"({"code":0})");
  EXPECT_DOUBLE_EQ(state().wallet.Gold - gold, state().UIManager.BossHpDic.at(30) * 200.0);
  g.ShowResult(R"({"code":0})");  // no second payment without a second advertisement
  EXPECT_DOUBLE_EQ(state().wallet.Gold - gold, state().UIManager.BossHpDic.at(30) * 200.0);

  keys::Set(*g.prefs, keys::BoxNum, 3);
  TapBox(NewBox());
  g.LoadAd("b2");
  g.Tap("ImgPromptTreasureBox/BtnTrue");
  EXPECT_EQ(g.ui().Box_index, 1);
  g.ShowResult(R"({"code":0})");
  EXPECT_EQ(Stones(), 1000);
}

TEST_F(TreasureBox, TheConfirmTakesATapDuringTheDialogsOpeningPop) {
  // The finger goes where the button rests, at any moment of the pop.
  const engine::Vec2 at = Centre(g.Find("ImgPromptTreasureBox/BtnTrue").worldRect());
  for (int frames = 1; frames <= 16; frames += 3) {
    engine::Object& box = NewBox();
    g.Tap(box.path());
    g.Step(frames);
    ASSERT_TRUE(DialogShown());
    g.scene->input().QueuePointer(engine::PointerAction::Down, at);
    g.Step(1);
    g.scene->input().QueuePointer(engine::PointerAction::Up, at);
    g.Step(1);
    EXPECT_FALSE(DialogShown()) << "a tap " << frames << " frames into the pop";
    EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::TreasureBox) << "a tap " << frames << " frames into the pop";
    g.ui().threeBuffChase = game::RewardCode::None;
  }
}

TEST_F(TreasureBox, NoAdvertisementReadyClosesTheDialogAndPaysNothing) {
  TapBox(NewBox());
  const double gold = state().wallet.Gold;
  g.Tap("ImgPromptTreasureBox/BtnTrue");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(g.prompt(), "Ad loading, please try again later!");
  g.Advance(1);
  EXPECT_EQ(state().wallet.Gold, gold);
  EXPECT_EQ(Stones(), 0);
}

TEST_F(TreasureBox, TheConfirmButtonBreathesWhileTheDialogIsOpen) {
  TapBox(NewBox());
  engine::Object& confirm = g.Find("ImgPromptTreasureBox/BtnTrue");
  g.Advance(1.1);  // from its own size down to the pulse
  float smallest = 1, largest = 0;
  for (int frame = 0; frame < 300; ++frame) {  // 5 s: two turns of the pulse
    g.Step(1);
    smallest = std::min(smallest, confirm.scale().x);
    largest = std::max(largest, confirm.scale().x);
  }
  EXPECT_NEAR(smallest, 0.7f, 0.02f);
  EXPECT_NEAR(largest, 0.85f, 0.02f);
}

}  // namespace
