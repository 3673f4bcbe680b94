// The scene semantics the game rules are written against: lifecycle order, deferred
// destroy with weak references, lookups, templates and copies, routines and delayed calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/routine_runner.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// Shared by the components here that record their calls. The SceneTest constructor empties it, so
// calls from one test do not show up in the next.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<call>".
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  bool updates = true;
  void OnCreate() override { Note("OnCreate"); }
  void OnActivate() override { Note("OnActivate"); }
  void OnFirstActive() override { Note("OnFirstActive"); }
  void OnFrame() override {
    // Falling through to the base OnFrame is how a component says it has no frame work; the scene
    // then drops it from the frame list.
    if (!updates) return Component::OnFrame();
    Note("OnFrame");
  }
  void OnDeactivate() override { Note("OnDeactivate"); }
  void OnDestroyed() override { Note("OnDestroyed"); }
  void OnFocusChanged(bool f) override { Note(f ? "Focus" : "Blur"); }

 private:
  // The name is read at the moment of the call, so a copy's calls appear under its own name, such
  // as "3(Clone).OnCreate".
  void Note(const char* what) { g_calls.push_back(object().name() + "." + what); }
};

// Overrides nothing, so adding one must not make the frame list longer.
class Plain : public Component {
  ENGINE_COMPONENT(Plain)
};

struct SceneTest : ::testing::Test {
  Log log;
  Resources resources;
  // Declared after the log and the resources because it is handed pointers to both: members are
  // built in this order and destroyed in reverse, so the two outlive the scene.
  Scene scene{Services{.log = &log, .resources = &resources}};
  SceneTest() {
    log.SetEcho(false);
    g_calls.clear();
  }
  void Frame(float dt = 1.0f / 60) { scene.RunFrame(dt); }
  // Hands over the calls noted since the last Take and empties the record, so each expectation
  // covers only the steps in between. A bare Take() throws away the calls of the setup.
  std::vector<std::string> Take() {
    auto out = g_calls;
    g_calls.clear();
    return out;
  }
};

using Calls = std::vector<std::string>;

// OnCreate and OnActivate run as a pair, object by object, while OnFirstActive waits until the
// whole scene has been through them: B is already activated when A gets its OnFirstActive.
TEST_F(SceneTest, LoadRunsCreationThenFirstActiveInSceneOrder) {
  Object* a = scene.CreateObject("A");
  Object* b = a->CreateChild("B");
  a->Add<Probe>();
  b->Add<Probe>();
  Object* off = scene.CreateObject("Off");
  off->Add<Probe>();
  // An object that is inactive at load gets no call at all, not even OnCreate, until it is
  // switched on.
  off->SetActive(false);
  EXPECT_TRUE(Take().empty()) << "nothing runs before the scene loads";
  scene.Load();
  EXPECT_EQ(Take(),
            (Calls{"A.OnCreate", "A.OnActivate", "B.OnCreate", "B.OnActivate", "A.OnFirstActive", "B.OnFirstActive"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"A.OnFrame", "B.OnFrame"}));
  // After the load, SetActive creates and activates the probe before it returns. OnFirstActive
  // waits for the next frame, where it comes ahead of every OnFrame, even those of objects earlier
  // in the scene.
  off->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"Off.OnCreate", "Off.OnActivate"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"Off.OnFirstActive", "A.OnFrame", "B.OnFrame", "Off.OnFrame"}));
}

TEST_F(SceneTest, DisabledComponentStartsOnlyWhenSwitchedOn) {
  Object* a = scene.CreateObject("A");
  Probe* p = a->Add<Probe>();
  // Unlike an inactive object, a disabled component on an active one still gets its OnCreate at
  // load; OnActivate, OnFirstActive and OnFrame are what wait.
  p->SetEnabled(false);
  scene.Load();
  Frame();
  EXPECT_EQ(Take(), (Calls{"A.OnCreate"}));
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"A.OnActivate", "A.OnFirstActive", "A.OnFrame"}));
  p->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (Calls{"A.OnDeactivate"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndFocusReachesActiveOnly) {
  Object* a = scene.CreateObject("A");
  Object* b = a->CreateChild("B");
  a->Add<Probe>();
  b->Add<Probe>();
  scene.Load();
  Take();
  a->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"A.OnDeactivate", "B.OnDeactivate"}));
  // The child's own switch stays on; activeInTree also takes the ancestors into account, so it
  // turns false with A.
  EXPECT_TRUE(b->ownActive());
  EXPECT_FALSE(b->activeInTree());
  scene.CreateObject("C")->Add<Probe>();
  Take();
  // A and B are off by now, so C alone hears of it, and at once, with no frame in between.
  scene.SetFocus(false);
  EXPECT_EQ(Take(), (Calls{"C.Blur"}));
}

// A switch-off whose OnDeactivate switches other objects on and off: the inner switches run
// whole in between, and the outer one still reaches every object it turned off.
class SwitchesOthers : public Component {
  ENGINE_COMPONENT(SwitchesOthers)
 public:
  // Left empty, the component just records its call. The test sets it after the load, once the
  // objects it switches exist.
  std::function<void()> onDeactivate;
  void OnDeactivate() override {
    g_calls.push_back(object().name() + ".OnDeactivate");
    if (onDeactivate) onDeactivate();
  }
};

TEST_F(SceneTest, SwitchesInsideASwitchRunWholeAndTheOuterOneFinishes) {
  Object* top = scene.CreateObject("Top");
  SwitchesOthers* first = top->CreateChild("First")->Add<SwitchesOthers>();
  top->CreateChild("Second")->Add<Probe>();
  top->CreateChild("Third")->Add<Probe>();
  Object* hidden = scene.CreateObject("Hidden");
  hidden->CreateChild("HiddenChild")->Add<Probe>();
  hidden->SetActive(false);
  Object* shown = scene.CreateObject("Shown");
  shown->Add<Probe>();
  shown->CreateChild("ShownChild")->Add<Probe>();
  scene.Load();
  // First is the earliest child of Top, so these switches run while Second and Third have yet to
  // hear that they were turned off.
  first->onDeactivate = [&] {
    hidden->SetActive(true);
    shown->SetActive(false);
  };
  Take();
  top->SetActive(false);
  // HiddenChild was never active before, so it is created here, in the middle of the outer switch.
  // Top, Hidden and most plain parents carry no recording component and leave no entry. Second and
  // Third at the end show that the outer switch picked up where it was interrupted.
  EXPECT_EQ(Take(), (Calls{"First.OnDeactivate", "HiddenChild.OnCreate", "HiddenChild.OnActivate", "Shown.OnDeactivate",
                           "ShownChild.OnDeactivate", "Second.OnDeactivate", "Third.OnDeactivate"}));
}

TEST_F(SceneTest, DestroyIsDeferredAndRefsReadAsAbsent) {
  Object* a = scene.CreateObject("A");
  Object* b = a->CreateChild("B");
  Probe* pb = b->Add<Probe>();
  scene.Load();
  Take();
  // Refs to the object, to its child and to the child's component: destroying A alone must clear
  // all three.
  Ref<Object> refA(a), refB(b);
  Ref<Probe> refProbe(pb);
  a->Destroy();
  EXPECT_TRUE(refA) << "still there until the end of the frame";
  EXPECT_EQ(scene.Find("A/B"), b);
  // The destroy is carried out at the end of this frame, so B still gets a full OnFrame first,
  // then OnDeactivate and OnDestroyed.
  Frame();
  EXPECT_EQ(Take(), (Calls{"B.OnFrame", "B.OnDeactivate", "B.OnDestroyed"}));
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(refB.get(), nullptr);
  EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(SceneTest, LookupsByPathNameAndTagIncludeInactiveObjects) {
  Object* canvas = scene.CreateObject("Canvas");
  Object* talent = canvas->CreateChild("Talent");
  Object* btn = talent->CreateChild("damageBtn");
  Object* gold = btn->CreateChild("gold");
  gold->SetTag("Pos");
  // Everything below Talent is inactive from here on, so the lookups that follow also show that
  // inactive objects are found.
  talent->SetActive(false);
  Object* second = scene.CreateObject("gold");
  second->SetTag("Pos");
  // The path starts at Talent, which is not a top-level object: the first name may match anywhere
  // in the tree, and the rest must follow as children.
  EXPECT_EQ(scene.Find("Talent/damageBtn/gold"), gold);
  EXPECT_EQ(scene.Find("gold"), gold) << "depth-first: the first one in scene order";
  EXPECT_EQ(scene.Find("Talent/nothing"), nullptr);
  EXPECT_EQ(canvas->Find("Talent/damageBtn"), btn);
  EXPECT_EQ(scene.FindAllWithTag("Pos"), (std::vector<Object*>{gold, second}));
  EXPECT_EQ(gold->path(), "Canvas/Talent/damageBtn/gold");
  // Names are looked up as they are now.
  canvas->SetName("Panel");
  second->SetName("silver");
  EXPECT_EQ(scene.Find("Canvas"), nullptr);
  EXPECT_EQ(scene.Find("Panel/Talent"), talent);
  EXPECT_EQ(scene.Find("silver"), second);
  EXPECT_EQ(scene.Find("gold"), gold);
  // Two objects are now called "silver". This one wins because it sits under the first top-level
  // object, while the other is a top-level object made later.
  gold->SetName("silver");
  EXPECT_EQ(scene.Find("gold"), nullptr);
  EXPECT_EQ(scene.Find("silver"), gold) << "still the first in scene order";
  // A name given up, by renaming or destroying, is found again on the next object to take it.
  Object* again = scene.CreateObject("Canvas");
  EXPECT_EQ(scene.Find("Canvas"), again);
  again->Destroy();
  // The destroy needs the end of a frame to take effect; until then the name would still be found.
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(scene.Find("Canvas"), nullptr);
  Object* third = talent->CreateChild("x");
  third->SetName("Canvas");
  EXPECT_EQ(scene.Find("Canvas"), third);
}

// A lookup by name keeps its last answer: every change that can put another object of that
// name first must be seen, with the same answer a walk of the tree would give.
TEST_F(SceneTest, LookupByNameFollowsChangesThatReorderTheTree) {
  Object* a = scene.CreateObject("A");
  Object* b = scene.CreateObject("B");
  Object* late = b->CreateChild("Layer");
  EXPECT_EQ(scene.Find("Layer"), late);
  Object* early = a->CreateChild("Layer");  // made after, but earlier in scene order
  EXPECT_EQ(scene.Find("Layer"), early);
  late->SetParent(a);  // after `early` under A: still second
  EXPECT_EQ(scene.Find("Layer"), early);
  // Only the order of siblings changes here, with no object made, renamed or given another parent,
  // and the answer must still change.
  late->SetIndexInParent(0);
  EXPECT_EQ(scene.Find("Layer"), late);
  early->SetParent(nullptr);  // a top-level object after A and B
  EXPECT_EQ(scene.Find("Layer"), late);
  // Index 0 among the top-level objects puts `early` ahead of A, and so ahead of `late` inside A.
  early->SetIndexInParent(0);
  EXPECT_EQ(scene.Find("Layer"), early);
  early->SetName("Other");
  EXPECT_EQ(scene.Find("Layer"), late);
  early->SetName("Layer");
  EXPECT_EQ(scene.Find("Layer"), early);
  early->Destroy();
  EXPECT_EQ(scene.Find("Layer"), early) << "still in the tree until the end of the frame";
  // Once the destroyed object has left the tree, the lookup must fall back to the next one of that
  // name, not to a stale pointer.
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(scene.Find("Layer"), late);
  EXPECT_EQ(scene.Find("Layer/nothing"), nullptr);
  // The path "Layer/x" is first looked up after this child is made, right after another path below
  // Layer failed; both start from the same "Layer".
  late->CreateChild("x");
  EXPECT_EQ(scene.Find("Layer/x"), late->child(0));
}

TEST_F(SceneTest, TemplatesAreNamedCloneAndWakeAfterTheyAreBuilt) {
  // The builder fills the root it is handed. The probes it adds stay silent until it has returned,
  // so a component can count on the whole template in its OnCreate.
  resources.RegisterTemplate("Prefabs/monster/3", [](Object& root) {
    root.Add<Probe>();
    root.CreateChild("Body")->Add<Probe>();
  });
  Object* parent = scene.CreateObject("Boss");
  scene.Load();
  Object* m = scene.Spawn("Prefabs/monster/3", parent);
  ASSERT_NE(m, nullptr);
  // The name is the last part of the template's path, "3", with "(Clone)" added; children such as
  // Body keep the names the builder gave them.
  EXPECT_EQ(m->name(), "3(Clone)");
  EXPECT_EQ(m->parent(), parent);
  EXPECT_EQ(Take(), (Calls{"3(Clone).OnCreate", "3(Clone).OnActivate", "Body.OnCreate", "Body.OnActivate"}));
  // An unknown template gives null and a log entry that names the path.
  EXPECT_EQ(scene.Spawn("Prefabs/none", parent), nullptr);
  ASSERT_FALSE(log.Recent().empty());
  EXPECT_NE(log.Recent().back().text.find("Prefabs/none"), std::string::npos);
}

TEST_F(SceneTest, CopiesOfLiveObjectsCarryChildrenAndComponents) {
  Object* text = scene.CreateObject("Num");
  text->SetLocalPosition({10, 20});
  // Set on the parent alone, as the child alone is switched off: the copy must carry both flags
  // object by object, without spreading them up or down.
  text->SetOnlyLooks(true);
  text->CreateChild("Shadow")->SetActive(false);
  text->Add<Probe>();
  scene.Load();
  Take();
  Object* copy = scene.Spawn(*text, nullptr);
  EXPECT_EQ(copy->name(), "Num(Clone)");
  EXPECT_EQ(copy->localPosition(), (Vec2{10, 20}));
  EXPECT_TRUE(copy->onlyLooks());
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_FALSE(copy->child(0)->ownActive());
  EXPECT_FALSE(copy->child(0)->onlyLooks());
  EXPECT_NE(copy->Get<Probe>(), nullptr);
  // The copy's probe starts its own lifecycle within Spawn, though the one it was copied from has
  // been through it. The shadow has no probe and adds nothing.
  EXPECT_EQ(Take(), (Calls{"Num(Clone).OnCreate", "Num(Clone).OnActivate"}));
}

TEST_F(SceneTest, WorldPositionFollowsParentsAndReparentingKeepsIt) {
  Object* a = scene.CreateObject("A");
  a->SetLocalPosition({100, 200});
  a->SetScale({2, 2});
  Object* b = a->CreateChild("B");
  b->SetLocalPosition({10, 5});
  // The parent's scale stretches the child's offset: 100 + 2 * 10 = 120 and 200 + 2 * 5 = 210.
  EXPECT_EQ(b->position(), (Vec2{120, 210}));
  Object* c = scene.CreateObject("C");
  c->SetLocalPosition({50, 50});
  // Keeps the world transform by default. C stands at (50, 50) with no scale of its own, so the
  // local x becomes 120 - 50 = 70, and the factor of 2 that came from A has to move into B's own
  // scale.
  b->SetParent(c);
  EXPECT_NEAR(b->position().x, 120, 1e-4);
  EXPECT_NEAR(b->position().y, 210, 1e-4);
  EXPECT_NEAR(b->localPosition().x, 70, 1e-4);
  EXPECT_EQ(b->worldScale(), (Vec2{2, 2}));
}

// A copy of `o` and its ancestors from their local transforms alone, never read before.
Object* FreshCopyOfChain(Scene& scene, const Object& o) {
  // Climbs to the top-level ancestor first, so every copy is made under the copy of its parent.
  // The scene's root is not copied; it ends the climb with a null parent.
  Object* parent = o.parent() == &scene.root() ? nullptr : FreshCopyOfChain(scene, *o.parent());
  Object* copy = scene.CreateObject("copy", parent);
  copy->SetLocalPosition(o.localPosition());
  copy->SetRotation(o.rotation());
  copy->SetScale(o.scale());
  return copy;
}

// World transforms are kept between reads: every change to an object or an ancestor
// must show in the next read, exactly as in a tree that was never read before.
TEST_F(SceneTest, WorldTransformsFollowEveryChangeAboveThem) {
  Object* top = scene.CreateObject("top");
  Object* mid = top->CreateChild("mid");
  Object* leaf = mid->CreateChild("leaf");
  Object* other = scene.CreateObject("other");
  top->SetLocalPosition({100, 200});
  mid->SetLocalPosition({10, -5});
  leaf->SetLocalPosition({3, 4});
  other->SetLocalPosition({-40, 60});
  other->SetRotation(30);
  // The changes add up, each working on the tree the ones before it left. From step 4 on mid hangs
  // under other, so scaling other in step 5 must reach mid and leaf; step 6 then takes leaf away
  // from mid.
  const std::function<void()> changes[] = {
      [&] {
        top->SetLocalPosition({7, 9});
      },
      [&] { top->SetRotation(33); },
      [&] {
        mid->SetScale({1.5f, 0.25f});
      },
      [&] {
        top->SetPosition({-12.5f, 3});
      },
      [&] { mid->SetParent(other); },
      [&] {
        other->SetScale({3, 3});
      },
      [&] { leaf->SetParent(top, /*keepWorld=*/false); },
      [&] {
        leaf->SetPosition({1, 2});
      },
      [&] { top->SetRotation(0); },
  };
  for (size_t step = 0; step < std::size(changes); ++step) {
    // Without this read nothing would be kept from before the change, and a change that forgets to
    // drop a kept value would go unnoticed.
    for (Object* o : {top, mid, leaf, other}) o->worldRect();  // fills the caches
    changes[step]();
    for (Object* o : {top, mid, leaf}) {
      Object* fresh = FreshCopyOfChain(scene, *o);
      // Compared exactly, without a tolerance: the copy has the same local values at every level,
      // so its world values should match to the bit.
      EXPECT_EQ(o->position(), fresh->position()) << step << " " << o->name();
      EXPECT_EQ(o->worldRotation(), fresh->worldRotation()) << step << " " << o->name();
      EXPECT_EQ(o->worldScale(), fresh->worldScale()) << step << " " << o->name();
      EXPECT_EQ(o->WorldToLocal({5, 6}), fresh->WorldToLocal({5, 6})) << step << " " << o->name();
    }
  }
}

TEST_F(SceneTest, ComponentsJoiningLaterUpdateInSceneOrder) {
  Object* a = scene.CreateObject("A");
  a->Add<Probe>();
  Object* b = scene.CreateObject("B");
  b->Add<Probe>();
  scene.Load();
  Frame();
  Take();
  // Joined after B, but placed between A and B in the tree.
  a->CreateChild("A1")->Add<Probe>();
  b->CreateChild("B1")->Add<Probe>();
  a->CreateChild("A2")->Add<Probe>();
  Take();
  Frame();
  // OnFirstActive follows the order of joining, A1, B1, A2, while OnFrame follows the tree, where
  // A2 comes before B.
  EXPECT_EQ(Take(), (Calls{"A1.OnFirstActive", "B1.OnFirstActive", "A2.OnFirstActive", "A.OnFrame", "A1.OnFrame",
                           "A2.OnFrame", "B.OnFrame", "B1.OnFrame"}));
  // Moving B moves its whole subtree in the frame order, so B1 now runs before A as well.
  b->SetIndexInParent(0);
  Frame();
  EXPECT_EQ(Take(), (Calls{"B.OnFrame", "B1.OnFrame", "A.OnFrame", "A1.OnFrame", "A2.OnFrame"}));
  // Joining above a child already in the list, and beside a component of the same object.
  Object* c = a->CreateChild("C");
  c->CreateChild("C1")->Add<Probe>();
  // Lets C1 join the list on its own, so that C then has to be placed ahead of a child already
  // there.
  Frame();
  c->Add<Probe>();
  a->Add<Probe>();
  Take();
  Frame();
  // The second probe on A runs right after the first one, before A's children; both note the same
  // name, hence "A.OnFrame" twice.
  EXPECT_EQ(Take(), (Calls{"C.OnFirstActive", "A.OnFirstActive", "B.OnFrame", "B1.OnFrame", "A.OnFrame", "A.OnFrame",
                           "A1.OnFrame", "A2.OnFrame", "C.OnFrame", "C1.OnFrame"}));
}

TEST_F(SceneTest, ComponentsWithoutFrameWorkLeaveTheFrameList) {
  for (int i = 0; i < 50; ++i) scene.CreateObject("plain" + std::to_string(i))->Add<Plain>();
  Probe* p = scene.CreateObject("P")->Add<Probe>();
  scene.Load();
  // A type without OnFrame never joins; one that overrides it is in the list until it says
  // it has nothing to do.
  EXPECT_EQ(scene.frameListSize(), 1u);
  Frame();
  EXPECT_EQ(scene.frameListSize(), 1u);
  // The next frame still calls the probe once; that call reaches the base OnFrame, which takes it
  // off the list.
  p->updates = false;
  Frame();
  EXPECT_EQ(scene.frameListSize(), 0u);
}

// ---- Routines ------------------------------------------------------------------------------

class Timer : public Component {
  ENGINE_COMPONENT(Timer)
 public:
  std::vector<long long> hits;
  // Notes the frame in which each wait ends. The next wait begins in that same frame, so one
  // wait's overshoot is not taken off the next.
  Routine Ticks(float every, int times, bool unscaled) {
    for (int i = 0; i < times; ++i) {
      if (unscaled)
        co_await WaitUnscaled{every};
      else
        co_await Wait{every};
      hits.push_back(time().frameCount);
    }
  }
  Routine Inner() {
    co_await Wait{0.5f};
    // No frame number is negative, so -1 marks the inner routine's end in the list it shares with
    // the outer one.
    hits.push_back(-1);
  }
  Routine Outer() {
    co_await Inner();
    hits.push_back(time().frameCount);
  }
};

struct RoutineTest : SceneTest {
  Timer* timer;
  RoutineTest() {
    timer = scene.CreateObject("T")->Add<Timer>();
    // Loaded here so that the tests can start routines right away; no frame has run yet, so the
    // first one they run is frame 1.
    scene.Load();
  }
};

TEST_F(RoutineTest, WaitsCountScaledTimeFromTheNextFrame) {
  timer->StartRoutine(timer->Ticks(0.5f, 2, false));
  for (int i = 0; i < 60; ++i) Frame();
  // 0.5 s is 30 frames of 1/60 s, counted from the frame after the start; the second wait begins
  // in frame 30 and ends in frame 60.
  EXPECT_EQ(timer->hits, (std::vector<long long>{30, 60}));
}

TEST_F(RoutineTest, TimeScaleTwoHalvesScaledWaitsButNotUnscaledOnes) {
  // Each frame now adds 1/30 s of scaled time, so a scaled second is over in frame 30 and an
  // unscaled one in frame 60.
  scene.time().speed = 2;
  Timer* real = scene.CreateObject("R")->Add<Timer>();
  timer->StartRoutine(timer->Ticks(1.0f, 1, false));
  real->StartRoutine(real->Ticks(1.0f, 1, true));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(timer->hits, (std::vector<long long>{30}));
  EXPECT_EQ(real->hits, (std::vector<long long>{60}));
  EXPECT_NEAR(scene.time().elapsed, 2.0, 1e-4);
  EXPECT_NEAR(scene.time().realElapsed, 1.0, 1e-4);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  timer->StartRoutine(timer->Outer());
  for (int i = 0; i < 31; ++i) Frame();
  // Both entries belong to frame 30: the outer routine goes on in the frame its inner one ends,
  // without losing a frame.
  EXPECT_EQ(timer->hits, (std::vector<long long>{-1, 30}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndWithDeactivation) {
  timer->StartRoutine(timer->Ticks(0.1f, 100, false));
  // One 0.1 s wait takes six frames, so the seventh is past the first hit and well short of the
  // second in frame 12.
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(timer->hits.size(), 1u);
  // Off and on again with no frame between: the switch-off itself ends the routine, and switching
  // on does not bring it back.
  timer->object().SetActive(false);
  timer->object().SetActive(true);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(timer->hits.size(), 1u) << "deactivation stops routines";
  timer->StartRoutine(timer->Ticks(0.1f, 100, false));
  timer->object().Destroy();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(scene.routines().routineCount(), 0u);
}

// Waits end in the frame the frame-by-frame float sum says, whatever the time scale and the
// frame times do meanwhile: steady stretches, a scale switched mid-wait, uneven frames, a
// wait longer than many seconds.
TEST_F(RoutineTest, WaitsEndInTheSameFrameThroughScaleAndFrameTimeChanges) {
  struct Step {
    int frames;
    float dt;
    float speed;
  };
  // The first 7.5 s wait crosses every change: it has about 0.67 s behind it after the first
  // stretch, about 5.2 s after the half-speed one, and ends in the last.
  const std::vector<Step> steps = {{40, 1.0f / 60, 1}, {25, 1.0f / 60, 2},     {3, 0.021f, 2}, {1, 0.017f, 2},
                                   {30, 1.0f / 60, 2}, {300, 1.0f / 60, 0.5f}, {2, 0.0f, 1},   {700, 1.0f / 60, 1}};
  struct Case {
    float every;
    int times;
    bool unscaled;
  };
  // The zero wait still costs a frame each time, so its five hits fall in five successive frames.
  const std::vector<Case> cases = {{0.5f, 40, false}, {0.3f, 60, true}, {1.0f, 20, false},
                                   {7.5f, 3, false},  {0.0f, 5, false}, {6.0f, 2, true}};
  std::vector<Timer*> timers;
  for (const Case& c : cases) {
    timers.push_back(scene.CreateObject("W")->Add<Timer>());
    timers.back()->StartRoutine(timers.back()->Ticks(c.every, c.times, c.unscaled));
  }
  // The reference: each wait counted down frame by frame from the frame after it began.
  std::vector<std::vector<long long>> expected(cases.size());
  std::vector<float> left;
  // The frame in which each wait began; a wait set in frame f is first counted down in frame f +
  // 1.
  std::vector<long long> setIn(cases.size(), scene.time().frameCount);
  for (const Case& c : cases) left.push_back(c.every);
  long long frame = scene.time().frameCount;
  for (const Step& step : steps)
    for (int i = 0; i < step.frames; ++i) {
      scene.time().speed = step.speed;
      Frame(step.dt);
      ++frame;
      const float scaled = step.dt * step.speed;
      for (size_t k = 0; k < cases.size(); ++k) {
        if (static_cast<int>(expected[k].size()) == cases[k].times || setIn[k] == frame) continue;
        left[k] -= cases[k].unscaled ? step.dt : scaled;
        // The margin absorbs rounding: 0.5 less thirty times 1/60 may leave a tiny rest above
        // zero, which would otherwise put the end one frame late.
        if (left[k] > 1e-5f) continue;
        expected[k].push_back(frame);
        left[k] = cases[k].every;
        setIn[k] = frame;
      }
    }
  for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(timers[k]->hits, expected[k]) << "case " << k;
}

// Three ways to wait, each noting its turn.
class Turns : public Component {
  ENGINE_COMPONENT(Turns)
 public:
  // Both point at variables of the test and must be set before a routine starts, as the routines
  // read through them unchecked.
  std::vector<std::string>* out = nullptr;
  bool* flag = nullptr;
  // The name is taken by value so that the routine owns it across its waits; a reference to the
  // caller's temporary would dangle after the first one.
  Routine Timed(std::string name, float wait) {
    co_await Wait{wait};
    out->push_back(name);
    *flag = true;
  }
  Routine Until(std::string name) {
    co_await WaitUntil{[this] { return *flag; }};
    out->push_back(name);
  }
  Routine Watch(std::string name) {  // looks once a frame
    // Waits before it looks, so the first look comes in the frame after the start, at this
    // routine's turn.
    do co_await NextFrame{};
    while (!*flag);
    out->push_back(name);
  }
};

// Routines due in one frame resume in the order they were started, whichever way each waits.
TEST_F(RoutineTest, RoutinesDueTogetherResumeInStartOrder) {
  std::vector<std::string> order;
  bool flag = false;
  Turns* l = scene.CreateObject("L")->Add<Turns>();
  l->out = &order;
  l->flag = &flag;
  for (int i = 0; i < 5; ++i) Frame();  // steady frames before the routines begin
  l->StartRoutine(l->Watch("watch"));
  l->StartRoutine(l->Timed("a", 0.5f));
  // Started between "a" and "b", so it resumes between them: its condition is checked after "a"
  // has set the flag, in the same frame.
  l->StartRoutine(l->Until("until"));
  l->StartRoutine(l->Timed("b", 0.5f));
  // One frame short of the thirty that 0.5 s takes, so nothing may have resumed yet.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(order.empty());
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "until", "b"})) << "the watcher looked before the flag was set";
  Frame();
  EXPECT_EQ(order.back(), "watch");
}

TEST_F(RoutineTest, DelayedCallsByNameFireOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  timer->CallLater("SetBtn", 0.3f, [&] { ++fired; });
  timer->CallLater("Other", 0.3f, [&] { ++cancelled; });
  EXPECT_TRUE(timer->IsCallPending("Other"));
  // Both calls belong to one component and are due together; cancelling goes by name and must
  // leave "SetBtn" waiting.
  timer->CancelCall("Other");
  EXPECT_FALSE(timer->IsCallPending("Other"));
  for (int i = 0; i < 17; ++i) Frame();
  EXPECT_EQ(fired, 0);
  Frame();
  EXPECT_EQ(fired, 1) << "0.3 s is 18 frames at 60 fps";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

}  // namespace
