// UI widgets and pointer events: rich-text runs, hit-testing in draw order, click and drag
// delivery through real frames, toggle groups, sliders and UTF-8 text entry.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

using Log_ = std::vector<std::string>;

// Records pointer and drag events as "<object>.<event>" and keeps the last end-drag data.
class DragProbe : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
  ENGINE_COMPONENT(DragProbe)
 public:
  // Set by the test before the first event arrives, because Note dereferences it without a check.
  // The probe borrows the vector, and several probes may share one so that the order across
  // objects is recorded too.
  Log_* log = nullptr;
  bool followPointer = false;                         // the object moves with the pointer while dragged
  // Needs a CanvasGroup on the same object, since OnBeginDrag dereferences the result of Get.
  bool stopBlocking = false;                          // its canvas group stops blocking at drag begin
  // Null is a real outcome here, meaning the drag ended over nothing, so the start value has to
  // differ from it. It is a marker to compare with, not an object to read.
  Object* endRaycast = reinterpret_cast<Object*>(1);  // "never ended"
  int clickCount = 0;

  void OnPointerDown(PointerEventData& e) override {
    Note("down");
    clickCount = e.clickCount;
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnBeginDrag(PointerEventData& e) override {
    Note("begin");
    // Done at the start of the drag so that the hit-tests of the moves and the release already
    // look through this object to what lies beneath.
    if (stopBlocking) object().Get<CanvasGroup>()->blocksPointer = false;
    if (followPointer) object().SetPosition(e.position);
  }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    if (followPointer) object().SetPosition(e.position);
  }
  void OnEndDrag(PointerEventData& e) override {
    Note("end");
    endRaycast = e.pointerOver;
  }

 private:
  void Note(const char* what) { log->push_back(object().name() + "." + what); }
};

// Records a drop in the same "<object>.<event>" form as DragProbe, so with a shared log a test can
// check where the drop falls between "up" and "end". Its log must likewise be set before events
// arrive.
class DropProbe : public Component, public DropHandler {
  ENGINE_COMPONENT(DropProbe)
 public:
  Log_* log = nullptr;
  void OnDrop(PointerEventData&) override { log->push_back(object().name() + ".drop"); }
};

struct Ui : ::testing::Test {
  // Declared before the scene, which is given its address: members are built in this order and
  // destroyed in reverse, so the log outlives the scene.
  engine::Log log;
  Scene scene{Services{.log = &log}};
  Log_ calls;

  Ui() { log.SetEcho(false); }

  // An object centred on `center` with a raycast-target image.
  Object* Box(std::string name, Vec2 center, Vec2 size, Object* parent = nullptr) {
    // Siblings are drawn in creation order, so the order of Box calls in a test decides which box
    // lies on top. Positions are scene coordinates for children too: a box at {200, 200} inside a
    // panel centred at {200, 200} shares its centre.
    Object* o = scene.CreateObject(std::move(name), parent);
    o->SetPosition(center);
    o->SetSize(size);
    o->Add<Image>();
    return o;
  }
  // One frame with these pointer events.
  void Frame(std::vector<std::pair<PointerAction, Vec2>> events = {}) {
    // Events are queued first and delivered by the RunFrame that follows, in the order given. An
    // empty list just lets a sixtieth of a second pass.
    for (auto& [action, at] : events) scene.input().QueuePointer(action, at);
    scene.RunFrame(1.0f / 60);
  }
  // Press and release share one frame, so a test that wants to look at the pressed state in
  // between must use two Frame calls instead.
  void Tap(Vec2 at) { Frame({{PointerAction::Down, at}, {PointerAction::Up, at}}); }
  // Press at `from`, move in steps to `to` over several frames, release at `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    Frame({{PointerAction::Down, from}});
    // The cast keeps the division from being done in integers. With 4 steps from x = 100 to x =
    // 300 the moves land on 150, 200, 250 and 300, so the last one is already at `to` when the
    // release comes.
    for (int i = 1; i <= steps; ++i) Frame({{PointerAction::Move, Lerp(from, to, float(i) / steps)}});
    Frame({{PointerAction::Up, to}});
  }
  // Turns "nothing hit" into a word, so that the tables can expect it like any object name.
  std::string NameOf(Object* o) { return o ? o->name() : "null"; }
};

// ---- Rich text ---------------------------------------------------------------------------

struct RunCase {
  const char* text;
  // Expected runs in reading order. Neighbouring text of one colour counts as a single run, even
  // when a tag was removed between the pieces: "a</color>b" gives one run "ab".
  std::vector<std::pair<std::string, Color>> runs;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite = Color::White();

TEST(UiRichText, RunsStripTagsAndCarryColours) {
  // The last two digits of #00FF0080 are the alpha: hexadecimal 80 is 128, so 128 / 255, about
  // 0.502.
  const Color halfGreen{0, 1, 0, 128 / 255.0f};
  const std::vector<RunCase> cases = {
      {"plain", {{"plain", kWhite}}},
      {"", {}},
      {"a<color=#FF0000>b</color>c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
      {"<color=#00FF0080>x</color>", {{"x", halfGreen}}},
      {"<color=#FF0000>r<color=#0000FF>b</color>r</color>w", {{"r", kRed}, {"b", kBlue}, {"r", kRed}, {"w", kWhite}}},
      {"Lv.<color=#FF0000>20", {{"Lv.", kWhite}, {"20", kRed}}},  // unclosed: to the end
      {"<b>bold</b> <size=30>big</size>", {{"bold big", kWhite}}},
      {"a</color>b", {{"ab", kWhite}}},             // stray close
      {"<color=red>x</color>y", {{"xy", kWhite}}},  // unreadable colour
      {"<color=\"#0000FF\">q</color>", {{"q", kBlue}}},
      {"1 < 2 <3 <a b> <", {{"1 < 2 <3 <a b> <", kWhite}}},  // not tags
      {"离<color=#FF0000>线</color>", {{"离", kWhite}, {"线", kRed}}},
      {"<COLOR=#ff0000>up</COLOR>", {{"up", kRed}}},
  };
  for (const auto& c : cases) {
    // A Text of its own, attached to no object or scene: splitting into runs needs neither.
    Text t;
    t.SetText(c.text);
    auto runs = t.Runs();
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists
    // and would read past the end of the shorter expected one.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text << " run " << i;
      const Color& want = c.runs[i].second;
      const Color& got = runs[i].color;
      // The tolerance absorbs float rounding but is far below one colour step of 1 / 255, about
      // 0.004, so a channel that is off by one still fails.
      EXPECT_NEAR(got.r, want.r, 1e-4) << c.text << " run " << i;
      EXPECT_NEAR(got.g, want.g, 1e-4) << c.text << " run " << i;
      EXPECT_NEAR(got.b, want.b, 1e-4) << c.text << " run " << i;
      EXPECT_NEAR(got.a, want.a, 1e-4) << c.text << " run " << i;
    }
  }
}

TEST(UiRichText, PlainModeAndWidgetColour) {
  Text t;
  t.SetText("a<color=#FF0000>x</color>");
  t.richText = false;
  auto plain = t.Runs();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "a<color=#FF0000>x</color>");

  // Untagged text keeps the widget's own colour.
  t.richText = true;
  // The alpha of 0.8 matters: the untagged run must keep it, while the tagged run is expected to
  // equal the opaque kRed, so a tag without alpha digits does not inherit the widget's.
  t.color = {0.5f, 0.5f, 0.5f, 0.8f};
  auto runs = t.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, t.color);
  EXPECT_EQ(runs[1].color, kRed);
}

// ---- Hit-testing -------------------------------------------------------------------------

TEST_F(Ui, RaycastFindsTopMostInSceneOrder) {
  // Covers x 0..720 and y 0..1280 beneath everything else. A box that must not catch the pointer
  // therefore shows up as "Back", and "null" is left for points outside this area.
  Box("Back", {360, 640}, {720, 1280});
  Object* panel = Box("Panel", {200, 200}, {200, 200});  // 100..300
  Box("PanelIcon", {200, 200}, {50, 50}, panel);         // 175..225, drawn after Panel
  Box("Front", {300, 300}, {200, 200});                  // 200..400, drawn after both
  Box("Ghost", {600, 600}, {100, 100})->Get<Image>()->catchesPointer = false;
  Box("Hidden", {600, 1000}, {100, 100})->SetActive(false);
  Box("Off", {100, 900}, {100, 100})->Get<Image>()->SetEnabled(false);
  scene.CreateObject("Label")->Add<Text>()->SetText("words");  // text does not catch by default
  Object* glass = Box("Glass", {600, 200}, {100, 100});
  glass->Add<CanvasGroup>()->blocksPointer = false;
  Box("GlassChild", {600, 200}, {50, 50}, glass);
  Object* gone = Box("Gone", {100, 500}, {50, 50});
  scene.Load();
  gone->Destroy();  // pending until the end of the frame: no longer hit

  const std::vector<std::pair<Vec2, std::string>> cases = {
      {{180, 180}, "PanelIcon"}, {{210, 210}, "Front"},  // later sibling beats a deeper child drawn earlier
      {{120, 120}, "Panel"},     {{600, 600}, "Back"},   // not a raycast target
      {{600, 1000}, "Back"},                             // inactive
      {{100, 900}, "Back"},                              // disabled graphic
      {{360, 640}, "Back"},      {{600, 200}, "Back"},   // group that lets the pointer through, child included
      {{100, 500}, "Back"},                              // being destroyed
      {{-5, 10}, "null"},        {{300, 1281}, "null"},
  };
  // Asks the event system directly, with no frame in between. That keeps "Gone" in its pending
  // state, since a frame would remove it for good.
  for (auto& [at, want] : cases) EXPECT_EQ(NameOf(scene.events().TopmostUnder(at)), want) << at.x << "," << at.y;
}

TEST_F(Ui, DrawLayerMembersAreHitWithTheirLayer) {
  // A member of "Top" sits under "Monster", but is hit-tested where "Top" ends: over "Effect",
  // which comes later in the scene, and under "Dialog", which comes after "Top".
  Object* monster = Box("Monster", {200, 200}, {100, 100});
  // Covers x 180..220, while "Effect" covers 150..250 and "Dialog" 220..240. So {200, 200} decides
  // between Number and Effect, {235, 200} between Dialog and Effect, and {240, 240} has Monster
  // and Effect but neither small box.
  Object* number = Box("Number", {200, 200}, {40, 40}, monster);
  number->Add<DrawInLayer>()->layer = "Top";
  Box("Effect", {200, 200}, {100, 100});
  scene.CreateObject("Top");
  Box("Dialog", {230, 200}, {20, 20});
  // Nothing called "Nowhere": the member stays in its own place, under the later sibling.
  Object* lost = Box("Lost", {500, 500}, {40, 40}, Box("Owner", {500, 500}, {100, 100}));
  lost->Add<DrawInLayer>()->layer = "Nowhere";
  Box("Cover", {500, 500}, {100, 100});
  // A layer that comes before its member: the member goes to the end of the walk.
  scene.CreateObject("Early");
  // "After" is created later and covers this box completely, so a hit on "Late" at {500, 200} can
  // only come from its move to the end of the walk.
  Box("Late", {500, 200}, {40, 40})->Add<DrawInLayer>()->layer = "Early";
  Box("After", {500, 200}, {100, 100});
  scene.Load();

  const std::vector<std::pair<Vec2, std::string>> cases = {
      {{200, 200}, "Number"}, {{235, 200}, "Dialog"}, {{240, 240}, "Effect"},
      {{500, 500}, "Cover"},  {{500, 200}, "Late"},
  };
  for (auto& [at, want] : cases) EXPECT_EQ(NameOf(scene.events().TopmostUnder(at)), want) << at.x << "," << at.y;

  // Switched off, the member is back in its own place.
  number->Get<DrawInLayer>()->SetEnabled(false);
  EXPECT_EQ(NameOf(scene.events().TopmostUnder({200, 200})), "Effect");
}

// ---- Clicks ------------------------------------------------------------------------------

struct ClickCase {
  const char* what;
  Vec2 press, release;
  bool interactable = true, groupInteractable = true;
  // Clicks expected on each button after the one press and one release of the case.
  int clicksA, clicksB;
};

TEST_F(Ui, ClickOnlyWhenReleasedOverTheSameButton) {
  // The icons are 100 wide, so A covers 100..200 and B 400..500 in x, and `empty` lies outside
  // both.
  const Vec2 a{150, 150}, b{450, 150}, empty{300, 900};
  const std::vector<ClickCase> cases = {
      {"press and release on A", a, a, true, true, 1, 0},
      {"press on A, release on B", a, b, true, true, 0, 0},
      {"press on nothing, release on A", empty, a, true, true, 0, 0},
      {"press on A, release on nothing", a, empty, true, true, 0, 0},
      {"A not interactable", a, a, false, true, 0, 0},
      {"group above A not interactable", a, a, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    // A fresh scene for every case, so that no press, listener or interactable flag carries over
    // from the one before.
    Scene s{Services{.log = &log}};
    Object* group = s.CreateObject("Group");
    CanvasGroup* cg = group->Add<CanvasGroup>();
    // The buttons' graphics are children: presses find the button on the nearest ancestor.
    auto makeButton = [&](const char* name, Vec2 at) {
      Object* o = s.CreateObject(name, group);
      o->SetPosition(at);
      Object* icon = o->CreateChild("Icon");
      icon->SetSize({100, 100});
      icon->Add<Image>();
      return o->Add<Button>();
    };
    Button* btnA = makeButton("A", a);
    Button* btnB = makeButton("B", b);
    int clicksA = 0, clicksB = 0;
    btnA->onClick.AddListener([&] { ++clicksA; });
    btnB->onClick.AddListener([&] { ++clicksB; });
    btnA->interactable = c.interactable;
    cg->interactable = c.groupInteractable;
    s.Load();

    s.input().QueuePointer(PointerAction::Down, c.press);
    s.RunFrame(1.0f / 60);
    // Press and release are sent in separate frames so that the pressed state can be seen here. It
    // needs the press on A itself and both interactable flags: a switched-off group blocks the
    // button just as its own flag does.
    EXPECT_EQ(btnA->pressed(), c.press == a && c.interactable && c.groupInteractable) << c.what;
    s.input().QueuePointer(PointerAction::Up, c.release);
    s.RunFrame(1.0f / 60);
    // The release ends the pressed state wherever it lands. In the A-to-B case A is no longer
    // pressed, yet neither button counts a click.
    EXPECT_FALSE(btnA->pressed()) << c.what;
    EXPECT_EQ(clicksA, c.clicksA) << c.what;
    EXPECT_EQ(clicksB, c.clicksB) << c.what;
  }
}

TEST_F(Ui, ClickListenersCanBeRemoved) {
  Button* btn = Box("Btn", {100, 100}, {100, 100})->Add<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  scene.Load();
  Tap({100, 100});
  btn->onClick.RemoveAllListeners();
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, PressWhoseUpNeverCameEndsWithoutAClick) {
  Object* a = Box("A", {100, 100}, {80, 80});
  // The probe and the Button sit on one object on purpose: the press has to reach both, and the
  // probe's log then shows how the interrupted gesture is closed.
  a->Add<DragProbe>()->log = &calls;
  Button* btn = a->Add<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  scene.Load();
  Frame({{PointerAction::Down, {100, 100}}});
  EXPECT_TRUE(btn->pressed()) << "every press handler on the object hears the press";
  // 200 units down, outside the box and past the drag threshold, so this one move yields both
  // "begin" and "drag".
  Frame({{PointerAction::Move, {100, 300}}});
  Frame({{PointerAction::Down, {100, 100}}});  // the backend lost the up
  // The second press first closes the old gesture with "up" and "end", then starts its own with
  // "down". The old press counts no click although the pointer is back over A, and the new press
  // still earns one when its release comes.
  EXPECT_EQ(calls, (Log_{"A.down", "A.begin", "A.drag", "A.up", "A.end", "A.down"}));
  EXPECT_EQ(clicks, 0);
  Frame({{PointerAction::Up, {100, 100}}});
  EXPECT_EQ(clicks, 1);
}

// ---- Drags -------------------------------------------------------------------------------

struct DragCase {
  const char* what;
  bool stopBlocking;
  Vec2 release;
  // Name of the object under the pointer when the drag ends, as NameOf gives it, so "null" stands
  // for no object.
  std::string endRaycast;
  Log_ calls;
};

TEST_F(Ui, DragGoesToThePressedComponentAndReportsWhatLiesBeneath) {
  const Vec2 start{100, 100}, slot{500, 800}, nowhere{650, 300};
  const std::vector<DragCase> cases = {
      {"card blocking: the card itself is under the pointer",
       false,
       slot,
       "Card",
       {"Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.drag", "Card.drag", "Card.up", "Card.end"}},
      {"card lets the pointer through: the slot beneath",
       true,
       slot,
       "Slot",
       {"Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.drag", "Card.drag", "Card.up", "Slot.drop",
        "Card.end"}},
      {"released over nothing",
       true,
       nowhere,
       "null",
       {"Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.drag", "Card.drag", "Card.up", "Card.end"}},
  };
  for (const auto& c : cases) {
    Scene s{Services{.log = &log}};
    Log_ got;
    Object* board = s.CreateObject("Board");
    board->SetPosition({360, 640});
    board->SetSize({600, 1000});  // no graphic: releasing "over nothing" outside the slot
    Object* slotObj = s.CreateObject("Slot", board);
    slotObj->SetPosition(slot);
    slotObj->SetSize({120, 120});
    slotObj->Add<Image>();
    slotObj->Add<DropProbe>()->log = &got;
    // Created after the board and its slot, so it is drawn above them. When it follows the pointer
    // it covers the slot at release, unless its group lets the pointer through.
    Object* card = s.CreateObject("Card");
    card->SetPosition(start);
    card->SetSize({80, 80});
    card->Add<Image>();
    card->Add<CanvasGroup>();
    auto* probe = card->Add<DragProbe>();
    probe->log = &got;
    probe->followPointer = true;
    probe->stopBlocking = c.stopBlocking;
    s.Load();

    s.input().QueuePointer(PointerAction::Down, start);
    s.RunFrame(1.0f / 60);
    // Inside the threshold nothing drags yet.
    s.input().QueuePointer(PointerAction::Move, start + Vec2{EventSystem::kDragThreshold, 0});
    s.RunFrame(1.0f / 60);
    EXPECT_EQ(got, (Log_{"Card.down"})) << c.what;
    for (int i = 1; i <= 4; ++i) {
      // The first quarter step is already far past the threshold: towards the slot it is {200,
      // 275}. That move gives "begin" and the first "drag" together, so four moves produce one
      // begin and four drags.
      s.input().QueuePointer(PointerAction::Move, Lerp(start, c.release, i / 4.0f));
      s.RunFrame(1.0f / 60);
    }
    s.input().QueuePointer(PointerAction::Up, c.release);
    s.RunFrame(1.0f / 60);
    // The order is part of the check: "up" comes first, then the drop on the target, then "end" on
    // the dragged card. Without a drop handler under the pointer the middle one is left out.
    EXPECT_EQ(got, c.calls) << c.what;
    EXPECT_EQ(NameOf(probe->endRaycast), c.endRaycast) << c.what;
  }
}

TEST_F(Ui, DragHandlerAboveThePressedGraphicGetsTheDrag) {
  Object* row = scene.CreateObject("Row");
  row->Add<DragProbe>()->log = &calls;
  // The row has no graphic of its own and cannot be hit. The press lands on this child, and the
  // handler is then looked for upwards through its parents.
  Box("Portrait", {100, 100}, {80, 80}, row);
  Object* other = Box("Other", {400, 100}, {80, 80});
  other->Add<DragProbe>()->log = &calls;
  scene.Load();
  Drag({100, 100}, {400, 100}, 2);
  // Passing over and ending on another handler changes nothing: the press decides.
  EXPECT_EQ(calls, (Log_{"Row.down", "Row.begin", "Row.drag", "Row.drag", "Row.up", "Row.end"}));
}

TEST_F(Ui, PressedObjectDestroyedMidDragReceivesNothingMore) {
  Object* card = Box("Card", {100, 100}, {80, 80});
  card->Add<DragProbe>()->log = &calls;
  Object* slot = Box("Slot", {500, 500}, {100, 100});
  slot->Add<DropProbe>()->log = &calls;
  scene.Load();
  Frame({{PointerAction::Down, {100, 100}}});
  Frame({{PointerAction::Move, {200, 200}}});
  card->Destroy();
  Frame({{PointerAction::Move, {300, 300}}});  // still delivered: destroy waits for the frame's end
  Frame({{PointerAction::Move, {400, 400}}});
  // Released over the slot, where a live drag would have logged "Slot.drop".
  Frame({{PointerAction::Up, {500, 500}}});
  // With the dragged thing gone there is nothing to drop either.
  EXPECT_EQ(calls, (Log_{"Card.down", "Card.begin", "Card.drag", "Card.drag"}));
  // The next gesture starts clean.
  calls.clear();
  // The slot listens for drops alone, so an entry here would mean that the old drag was still
  // remembered.
  Tap({500, 500});
  EXPECT_TRUE(calls.empty());
}

TEST_F(Ui, SwitchedOffHandlerGetsNoEvents) {
  Object* card = Box("Card", {100, 100}, {80, 80});
  auto* probe = card->Add<DragProbe>();
  probe->log = &calls;
  scene.Load();
  Frame({{PointerAction::Down, {100, 100}}});
  Frame({{PointerAction::Move, {200, 100}}});
  // Switching off in mid-drag silences the rest of the gesture, including the closing "up" and
  // "end", so a handler that must tidy up cannot count on receiving them.
  probe->SetEnabled(false);
  Frame({{PointerAction::Move, {300, 100}}});
  Frame({{PointerAction::Up, {300, 100}}});
  EXPECT_EQ(calls, (Log_{"Card.down", "Card.begin", "Card.drag"}));
  calls.clear();
  Drag({100, 100}, {300, 100});
  EXPECT_TRUE(calls.empty()) << "a switched-off component is not found at the press";
}

TEST_F(Ui, QuickPressesOnOneObjectCountUp) {
  auto* probe = Box("Btn", {100, 100}, {80, 80})->Add<DragProbe>();
  probe->log = &calls;
  Box("Other", {300, 100}, {80, 80})->Add<DragProbe>()->log = &calls;
  scene.Load();
  Tap({100, 100});
  EXPECT_EQ(probe->clickCount, 1);
  Tap({100, 100});
  EXPECT_EQ(probe->clickCount, 2);
  // 20 frames of 1/60 s make about 0.33 s, longer than the pause allowed within a series.
  for (int i = 0; i < 20; ++i) Frame();  // a third of a second apart: a new series
  Tap({100, 100});
  EXPECT_EQ(probe->clickCount, 1);
  // The two taps on "Btn" around this one are only frames apart, so time alone would let the count
  // reach 2.
  Tap({300, 100});
  Tap({100, 100});
  EXPECT_EQ(probe->clickCount, 1) << "a press elsewhere in between starts over";
}

// ---- Toggles -----------------------------------------------------------------------------

TEST_F(Ui, ToggleGroupReportsSwitchedOffFirstAndSwitchedOnLast) {
  ToggleGroup* group = scene.CreateObject("Group")->Add<ToggleGroup>();
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    std::string name(1, char('a' + i));
    // Centres at x = 100, 300 and 500, which the taps below use to reach a, b and c.
    Object* o = Box(name, {100.0f + 200 * i, 100}, {100, 100});
    Object* check = o->CreateChild("Checkmark");
    Toggle* toggle = o->Add<Toggle>();
    toggle->graphic = check;
    toggle->group = group;
    // `name` is captured by value because it ends with this loop pass, while the listener runs
    // later.
    toggle->onValueChanged.AddListener([this, name](bool on) { calls.push_back(name + (on ? ":on" : ":off")); });
    t.push_back(toggle);
  }
  // Sets the starting state silently, so the log is still empty when the first reported change is
  // checked.
  t[0]->SetIsOnWithoutNotify(true);
  scene.Load();
  EXPECT_FALSE(t[1]->graphic->ownActive());

  // The group switches the old toggle off before the new one reports, so a listener that hears
  // "on" finds the others already off.
  t[1]->SetIsOn(true);
  EXPECT_EQ(calls, (Log_{"a:off", "b:on"}));
  EXPECT_TRUE(t[1]->graphic->ownActive());
  EXPECT_FALSE(t[0]->graphic->ownActive());

  calls.clear();
  Tap({300, 100});  // b is the only one on: a click cannot switch it off
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(t[1]->isOn());

  // Leaving out the notification does not leave out the group rule: b still goes off, just without
  // a report.
  t[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(t[1]->isOn());
  EXPECT_TRUE(t[2]->isOn());

  Tap({100, 100});
  EXPECT_EQ(calls, (Log_{"c:off", "a:on"}));

  calls.clear();
  // Lifts the rule that one toggle stays on, so the same tap that was ignored for b above now
  // switches a off and leaves none on.
  group->allowSwitchOff = true;
  Tap({100, 100});
  EXPECT_EQ(calls, (Log_{"a:off"}));
  for (Toggle* x : t) EXPECT_FALSE(x->isOn());
}

// ---- Slider and scrollbar ----------------------------------------------------------------

struct SliderCase {
  float min, max;
  bool whole;
  float set;
  float value, fillWidth;
};

TEST_F(Ui, SliderClampsRoundsAndSizesItsFill) {
  Object* bar = Box("Bar", {200, 500}, {200, 20});  // 100..300
  Slider* slider = bar->Add<Slider>();
  Object* fill = bar->CreateChild("Fill");
  fill->SetSize({10, 20});
  slider->fillRect = fill;
  int changes = 0;
  slider->onValueChanged.AddListener([&](float) { ++changes; });
  scene.Load();

  // The fill width is the value's share of the range times the bar's 200: 3.4 rounds to 3, and 3 /
  // 10 of 200 is 60. Values outside the range are clamped first, so 1.5 becomes 1 and fills all
  // 200. With minimum and maximum both 5 the value is 5 and the width 0.
  const std::vector<SliderCase> cases = {
      {0, 1, false, 0.25f, 0.25f, 50}, {0, 1, false, 1.5f, 1, 200}, {0, 1, false, -2, 0, 0},
      {0, 10, true, 3.4f, 3, 60},      {0, 10, true, 3.6f, 4, 80},  {5, 5, false, 7, 5, 0},  // empty range
  };
  for (const auto& c : cases) {
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    // Comes after the limits and the rounding flag, so that the new value is judged by this case's
    // settings and not the previous one's.
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    // Read without running a frame: SetValue resizes the fill at once.
    EXPECT_NEAR(fill->size().x, c.fillWidth, 1e-3) << c.set;
    EXPECT_NEAR(fill->worldRect().x, 100, 1e-3) << "fill stays anchored left, " << c.set;
  }

  slider->minValue = 0;
  slider->maxValue = 1;
  slider->wholeNumbers = false;
  slider->SetValue(0.5f);
  // The call before this one may itself have reported a change, as the table left the value at 5.
  // Resetting here makes the count cover the repeated value alone.
  changes = 0;
  slider->SetValue(0.5f);
  EXPECT_EQ(changes, 0) << "no change, no notification";

  Tap({150, 500});  // pressing the bar moves the value under the pointer
  // The bar starts at x = 100 and is 200 wide, so (150 - 100) / 200 = 0.25. Press and release at
  // one spot together report a single change.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(changes, 1);
}

TEST_F(Ui, ScrollbarHandleShowsSizeAndValue) {
  Object* bar = Box("Bar", {200, 500}, {200, 20});
  Scrollbar* sb = bar->Add<Scrollbar>();
  Object* handle = bar->CreateChild("Handle");
  sb->handleRect = handle;
  scene.Load();
  sb->size = 0.3f;
  sb->value = 1;
  Frame();  // fields written directly are laid out in the frame
  EXPECT_NEAR(handle->worldRect().w, 60, 1e-3);
  // The handle travels over the space it leaves free: 0.3 of 200 is 60 wide, 140 remain, and value
  // 1 puts the left edge at 100 + 140 = 240.
  EXPECT_NEAR(handle->worldRect().x, 240, 1e-3);
  sb->size = 2;  // a progress share above 1 shows a full bar
  // Unlike the direct writes above, SetValue lays the handle out immediately, and it picks up the
  // size written just before. No frame is needed.
  sb->SetValue(0);
  EXPECT_NEAR(handle->worldRect().w, 200, 1e-3);
  EXPECT_NEAR(handle->worldRect().x, 100, 1e-3);
}

// ---- Input field -------------------------------------------------------------------------

struct TypeCase {
  const char* what;
  // Counted in characters, not bytes; 0 means no limit.
  int limit;
  std::string start, typed, want;
};

TEST_F(Ui, InputFieldCountsAndEditsUtf8Characters) {
  // Each Chinese character here takes three bytes, so "离线" is six bytes but two characters. In the
  // broken case 0xFF can never occur in UTF-8 and the last two bytes begin a three-byte character
  // that never finishes. That literal is split because a hexadecimal escape would otherwise
  // swallow the "b" after it.
  const std::vector<TypeCase> cases = {
      {"limit counts characters", 2, "", "离线abc", "离线"},
      {"limit counts what is there already", 3, "离", "线ab", "离线a"},
      {"no limit", 0, "ab", "离线", "ab离线"},
      {"broken bytes and newlines dropped", 0, "",
       "a\xFF"
       "b\n\xE7\xA6",
       "ab"},
      {"overlong form dropped", 0, "", "\xC0\xAFok", "ok"},
  };
  for (const auto& c : cases) {
    Object* o = scene.CreateObject("Field");
    InputField* f = o->Add<InputField>();
    // Set before SetText, which applies the limit as well.
    f->characterLimit = c.limit;
    f->SetText(c.start);
    // Adds to the end of the existing text. It works here without focus and without a text or
    // placeholder component attached.
    f->Type(c.typed);
    EXPECT_EQ(f->text(), c.want) << c.what;
  }

  Object* o = Box("Field", {360, 640}, {300, 60});
  InputField* field = o->Add<InputField>();
  Text* shown = o->CreateChild("Text")->Add<Text>();
  Text* hint = o->CreateChild("Placeholder")->Add<Text>();
  field->textComponent = shown;
  field->placeholder = hint;
  field->characterLimit = 2;
  Log_ changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  scene.Load();

  field->SetText("离线离线");  // setting text obeys the limit too
  EXPECT_EQ(field->text(), "离线");
  EXPECT_EQ(shown->text(), "离线");
  EXPECT_FALSE(hint->enabled());
  // Removes a whole character, here three bytes, so the text stays valid UTF-8.
  field->Backspace();
  EXPECT_EQ(field->text(), "离");
  field->Backspace();
  field->Backspace();  // nothing left: no change reported
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(shown->text(), "");
  EXPECT_TRUE(hint->enabled());
  // One entry for each real change, holding the text after the limit was applied: the four
  // characters passed in are reported as two.
  EXPECT_EQ(changes, (Log_{"离线", "离", ""}));

  Tap({360, 640});
  EXPECT_TRUE(field->focused());
  field->Type("ok");
  Tap({360, 640});  // tapping the field again keeps editing
  EXPECT_TRUE(ends.empty());
  // The field covers x 210..510 and y 610..670, so this press hits nothing at all, and that is
  // enough to end the editing.
  Tap({50, 50});  // a press elsewhere ends it
  EXPECT_FALSE(field->focused());
  // Reported once, with the final text. The second tap on the field must not have produced an
  // entry of its own.
  EXPECT_EQ(ends, (Log_{"ok"}));
}

// A press looks for focused fields only while some field holds the focus; a copy of a
// focused field holds it too, and keeps holding it when the original goes.
TEST_F(Ui, PressEndsTheEditingOfACopiedFieldWhoseOriginalIsGone) {
  Object* o = Box("Field", {360, 640}, {300, 60});
  InputField* field = o->Add<InputField>();
  scene.Load();
  Tap({360, 640});
  ASSERT_TRUE(field->focused());
  InputField* copy = scene.Spawn(*o, nullptr)->Get<InputField>();
  // Stops the test if the copy did not take over the focus, as the last check would then pass
  // without proving anything.
  ASSERT_TRUE(copy->focused());
  o->Destroy();
  // Destroy waits for the end of a frame, so this one makes sure the original is really gone
  // before the next press.
  Frame();
  Tap({50, 50});
  EXPECT_FALSE(copy->focused());
}

// The remembered answers of CastComponent match dynamic_cast, asked once and again, for
// component types, bases and pointer-handler interfaces.
TEST_F(Ui, CastComponentAgreesWithDynamicCast) {
  Object* o = scene.CreateObject("All");
  std::vector<Component*> all = {o->Add<Image>(),  o->Add<Text>(),       o->Add<Button>(),
                                 o->Add<Toggle>(), o->Add<InputField>(), o->Add<CanvasGroup>()};
  // The first pass can work an answer out and the second can take the remembered one, so both
  // routes are compared. The list mixes graphics with other components, so "no" answers are
  // covered as well as "yes".
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : all) {
      SCOPED_TRACE(c->typeName());
      EXPECT_EQ(CastComponent<Graphic>(c), dynamic_cast<Graphic*>(c));
      EXPECT_EQ(CastComponent<const Image>(static_cast<const Component*>(c)), dynamic_cast<const Image*>(c));
      EXPECT_EQ(CastComponent<CanvasGroup>(c), dynamic_cast<CanvasGroup*>(c));
      EXPECT_EQ(CastComponent<PointerClickHandler>(c), dynamic_cast<PointerClickHandler*>(c));
      EXPECT_EQ(CastComponent<PointerDownHandler>(c), dynamic_cast<PointerDownHandler*>(c));
    }
  // Null in gives null out. The cast supplies the pointer type, which a bare nullptr would not.
  EXPECT_EQ(CastComponent<Graphic>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
