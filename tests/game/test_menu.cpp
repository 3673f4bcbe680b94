// The function menu: its entries slide out and back, the list goes before the slide back
// ends, its dialogs take turns, and the press-and-hold repeat button's timing.
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/platform/drop_down_layer.h"
#include "game/platform/function_menu.h"
#include "game/platform/hold_button.h"
#include "tests/game/game_scene.h"

namespace {

using testing_support::GameScene;

constexpr const char* kEntries = "BtnFunction/Template/Viewport/Content/";

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    g.OnFirstActive();
    g.Step(1);
  }
  float EntryX(const std::string& name) { return g.Find(kEntries + name).localPosition().x; }
  bool ListShown() { return g.Find("BtnFunction/Template").ownActive(); }
  bool OpenFace() { return g.Find("BtnFunction/Button").ownActive() && !g.Find("BtnFunction/Dropdown").ownActive(); }

  GameScene g;
};

TEST_F(Menu, EntriesSlideOutToTheirPlacesAndBack) {
  EXPECT_FALSE(ListShown());
  g.Tap("BtnFunction/Dropdown");
  EXPECT_TRUE(ListShown());
  EXPECT_TRUE(OpenFace());
  g.Advance(0.35);
  const struct {
    const char* entry;
    float x;
  } places[] = {{"achievementBtn", 180}, {"BtnGift", 310}, {"BtnVIP", 440}, {"SettingBtn", 50}};
  for (const auto& p : places) EXPECT_FLOAT_EQ(EntryX(p.entry), p.x) << p.entry;

  g.Tap("BtnFunction/Button");  // the tap's two frames are the first 1/30 s of the close
  EXPECT_FALSE(OpenFace()) << "the closed face is back at once";
  g.Advance(0.25);
  EXPECT_TRUE(ListShown());
  EXPECT_GT(EntryX("BtnVIP"), 50);
  g.Advance(0.05);  // 0.3 s: the list goes while the entries are still on their way back
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(OpenFace());
  EXPECT_TRUE(g.Find("BtnFunction/Dropdown").ownActive());
  EXPECT_GT(EntryX("BtnVIP"), 50);
  g.Advance(0.2);
  for (const auto& p : places) EXPECT_FLOAT_EQ(EntryX(p.entry), 50) << p.entry;
}

TEST_F(Menu, AnEntryOfAnyOtherNameStaysWhereTheOthersStart) {
  engine::Object& content = g.Find("BtnFunction/Template/Viewport/Content");
  engine::Object* stranger = content.CreateChild("BtnSomethingElse");
  stranger->SetLocalPosition({300, 7});
  auto* layer = stranger->Add<game::DropDownLayer>();
  g.Step(1);
  layer->InvokeX();
  EXPECT_EQ(stranger->localPosition(), (engine::Vec2{50, 7}));
  g.Advance(0.5);
  EXPECT_EQ(stranger->localPosition(), (engine::Vec2{50, 7}));
}

TEST_F(Menu, OpeningAgainRightAfterClosingKeepsTheList) {
  g.Tap("BtnFunction/Dropdown");
  g.Advance(0.35);
  g.Tap("BtnFunction/Button");
  g.Advance(0.1);
  g.Find("BtnFunction").Get<game::FunctionMenu>()->Open();
  g.Advance(0.5);
  EXPECT_TRUE(ListShown());
  EXPECT_FLOAT_EQ(EntryX("BtnVIP"), 440);
}

TEST_F(Menu, ItsDialogsTakeTurns) {
  g.TapMenuEntry("SettingBtn");
  g.Advance(0.4);  // the list has gone
  ASSERT_NE(g.scene->Find("SettingPanel(Clone)"), nullptr);
  // The menu stays in reach over its dialog; the next entry replaces the dialog.
  g.TapMenuEntry("achievementBtn");
  g.Advance(0.4);
  EXPECT_EQ(g.scene->Find("SettingPanel(Clone)"), nullptr);
  ASSERT_NE(g.scene->Find("achievementPanel(Clone)"), nullptr);
  g.TapMenuEntry("BtnVIP");
  g.Advance(0.4);
  EXPECT_EQ(g.scene->Find("achievementPanel(Clone)"), nullptr);
  EXPECT_TRUE(g.Find("ImgVIP").ownActive());
  g.TapMenuEntry("SettingBtn");
  g.Step(1);
  EXPECT_FALSE(g.Find("ImgVIP").ownActive());
  EXPECT_NE(g.scene->Find("SettingPanel(Clone)"), nullptr);
}

TEST(HoldButton, RepeatsEveryFifthOfARealSecondWhileHeld) {
  GameScene g;
  g.OnFirstActive();
  engine::Object* o = g.Find("Canvas").CreateChild("Hold");
  o->SetSize({100, 100});
  o->SetPosition({360, 640});
  o->MoveToLast();
  o->Add<engine::Image>();
  o->Add<engine::Button>();
  auto* hold = o->Add<game::HoldButton>();
  g.scene->time().speed = 2;  // real time, whatever the time scale
  g.Advance(0.5);             // idle long enough: the first held frame repeats
  g.scene->input().QueuePointer(engine::PointerAction::Down, {360, 640});
  g.Step(1);
  EXPECT_TRUE(hold->IsDown);
  EXPECT_EQ(hold->a, 1);
  EXPECT_TRUE(g.LogHas("按下1"));
  // Frames of 0.06 s: the next repeat after four more of them, the overshoot not carried over.
  struct Case {
    int frames;
    int repeats;
  };
  for (const Case& c : {Case{3, 1}, Case{1, 2}, Case{3, 2}, Case{1, 3}}) {
    g.Step(c.frames, 0.06f);
    EXPECT_EQ(hold->a, c.repeats);
  }
  g.scene->input().QueuePointer(engine::PointerAction::Up, {360, 640});
  g.Step(1, 0.06f);
  EXPECT_FALSE(hold->IsDown);
  EXPECT_TRUE(g.LogHas("升级3"));
  g.Step(20, 0.06f);
  EXPECT_EQ(hold->a, 3);
}

}  // namespace
