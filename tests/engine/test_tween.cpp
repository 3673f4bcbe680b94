// Tweens as the game uses them: exact end states, easing, sequence timing, loops, time
// scale, completion callbacks, kills and dying with the target. Time is stepped through
// Scene::RunFrame, so tweens run in the frame order the game sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

// Google Test builds a new fixture for each test, so the scene, its clock, its tweens and the call
// log start empty and nothing carries over between tests.
struct TweenTest : ::testing::Test {
  Scene scene{Services{}};
  Object* obj = nullptr;
  std::vector<std::string> calls;

  // The object is made before Load so that it is already part of the scene when the first frame
  // runs.
  TweenTest() {
    obj = scene.CreateObject("Obj");
    scene.Load();
  }
  // Most tests pass a dt that is a binary fraction such as 0.25. Such steps add up without
  // rounding, so a tween's end falls exactly on a frame boundary and the test can say which frame
  // it ends in.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) scene.RunFrame(dt);
  }
  // The returned callback holds its own copy of the text and appends it to calls when it runs.
  // Comparing calls with a list therefore checks which callbacks ran, how often and in what order.
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

using Calls = std::vector<std::string>;

// ---- End states -----------------------------------------------------------------------------

struct EndCase {
  const char* name;
  // Starts the tween under test on objects that were just given the start values set in the loop,
  // and returns its handle so that the loop can add a completion callback.
  std::function<TweenHandle(Object& o, Image& img, CanvasGroup& group)> start;
  // Returns a vector so that kinds with one, two or four components share one comparison. A
  // component the tween must leave alone can be listed too, which is how "MoveX keeps y" checks y.
  std::function<std::vector<float>(Object& o, Image& img, CanvasGroup& group)> read;
  std::vector<float> end;
};

// Every case lasts 0.7 s and is played in frames of 0.1 s: three frames to see it under way, then
// four more to reach its end. The end values are compared with EXPECT_EQ, not with a tolerance, so
// a tween has to store its end value rather than a computed one close to it.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValue) {
  // Start values and end values chosen so that plain a + (b - a) * t misses in float.
  auto pos = [](Object& o, Image&, CanvasGroup&) { return std::vector<float>{o.position().x, o.position().y}; };
  auto local = [](Object& o, Image&, CanvasGroup&) {
    return std::vector<float>{o.localPosition().x, o.localPosition().y};
  };
  auto scale = [](Object& o, Image&, CanvasGroup&) { return std::vector<float>{o.scale().x, o.scale().y}; };
  const std::vector<EndCase> cases = {
      {"Move",
       [](Object& o, Image&, CanvasGroup&) {
         return Tween::Move(o, {0.3f, 700.7f}, 0.7f);
       },
       pos,
       {0.3f, 700.7f}},
      {"MoveX keeps y", [](Object& o, Image&, CanvasGroup&) { return Tween::MoveX(o, 0.3f, 0.7f); }, pos, {0.3f, 0.1f}},
      {"MoveY keeps x",
       [](Object& o, Image&, CanvasGroup&) { return Tween::MoveY(o, 0.3f, 0.7f); },
       pos,
       {10.1f, 0.3f}},
      {"LocalMove",
       [](Object& o, Image&, CanvasGroup&) {
         return Tween::LocalMove(o, {-0.3f, 0.7f}, 0.7f);
       },
       local,
       {-0.3f, 0.7f}},
      {"LocalMoveX",
       [](Object& o, Image&, CanvasGroup&) { return Tween::LocalMoveX(o, 0.7f, 0.7f); },
       local,
       {0.7f, 0.1f}},
      {"LocalMoveY",
       [](Object& o, Image&, CanvasGroup&) { return Tween::LocalMoveY(o, 0.7f, 0.7f); },
       local,
       {10.1f, 0.7f}},
      {"Scale",
       [](Object& o, Image&, CanvasGroup&) {
         return Tween::Scale(o, Vec2{0.3f, 1.7f}, 0.7f);
       },
       scale,
       {0.3f, 1.7f}},
      {"Scale uniform",
       [](Object& o, Image&, CanvasGroup&) { return Tween::Scale(o, 0.85f, 0.7f); },
       scale,
       {0.85f, 0.85f}},
      {"Rotate",
       [](Object& o, Image&, CanvasGroup&) { return Tween::Rotate(o, 33.3f, 0.7f); },
       [](Object& o, Image&, CanvasGroup&) { return std::vector<float>{o.rotation()}; },
       {33.3f}},
      {"PunchScale settles on the start scale",
       [](Object& o, Image&, CanvasGroup&) {
         // The expected end is the scale set before the start, {0.7, 0.9}, not that scale plus the
         // punch of 0.8.
         return Tween::PunchScale(o, {0.8f, 0.8f}, 0.7f, 10, 1);
       },
       scale,
       {0.7f, 0.9f}},
      {"Jump lands on the end",
       [](Object& o, Image&, CanvasGroup&) {
         return Tween::Jump(o, {0.3f, 7.7f}, 200, 2, 0.7f);
       },
       pos,
       {0.3f, 7.7f}},
      {"LocalJump lands on the end",
       [](Object& o, Image&, CanvasGroup&) {
         return Tween::LocalJump(o, {0.3f, 7.7f}, 150, 1, 0.7f);
       },
       local,
       {0.3f, 7.7f}},
      {"Fade image",
       [](Object&, Image& img, CanvasGroup&) { return Tween::Fade(img, 0.3f, 0.7f); },
       [](Object&, Image& img, CanvasGroup&) {
         // Red is read along with alpha because a fade may change alpha alone: red must still be
         // the 0.1 it was given before the start.
         return std::vector<float>{img.color.a, img.color.r};
       },
       {0.3f, 0.1f}},
      {"Fade canvas group",
       [](Object&, Image&, CanvasGroup& g) { return Tween::Fade(g, 0.3f, 0.7f); },
       [](Object&, Image&, CanvasGroup& g) { return std::vector<float>{g.alpha}; },
       {0.3f}},
      {"Color",
       [](Object&, Image& img, CanvasGroup&) {
         return Tween::Color(img, {0.3f, 0.7f, 0.9f, 0.3f}, 0.7f);
       },
       [](Object&, Image& img, CanvasGroup&) {
         return std::vector<float>{img.color.r, img.color.g, img.color.b, img.color.a};
       },
       {0.3f, 0.7f, 0.9f, 0.3f}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = scene.CreateObject(c.name);
    // The object has no parent, so its local and world positions agree. That is why the world
    // cases can expect the untouched coordinate to stay at 10.1 or 0.1.
    o->SetLocalPosition({10.1f, 0.1f});
    o->SetScale({0.7f, 0.9f});
    o->SetRotation(-0.1f);
    auto* img = o->Add<Image>();
    img->color = {0.1f, 0.2f, 0.3f, 0.9f};
    auto* group = o->Add<CanvasGroup>();
    group->alpha = 0.9f;
    bool completed = false;
    // The callback refers to a local of this loop pass. That holds because the tween is over
    // before the pass ends, as the checks below confirm.
    TweenHandle h = c.start(*o, *img, *group).WhenDone([&] { completed = true; });

    Frames(3, 0.1f);
    EXPECT_TRUE(h.active());
    // The whole vectors are compared, so one component that differs is enough. Cases where the
    // other component stays put by design still pass here.
    EXPECT_NE(c.read(*o, *img, *group), c.end) << "still under way after 0.3 of 0.7 s";
    Frames(4, 0.1f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(c.read(*o, *img, *group), c.end);
  }
}

// From 0.1 to 0.7 in 0.3 s, each frame of 0.1 s adds 0.2, which gives 0.3, 0.5 and 0.7.
TEST_F(TweenTest, ValueTweenDeliversEveryStepAndEndsOnTo) {
  std::vector<float> seen;
  Tween::Value(scene, 0.1f, 0.7f, 0.3f, [&](float v) { seen.push_back(v); }).SetEasing(Ease::Linear);
  // One frame more than the tween needs, so that a value delivered after the end would show up as
  // a fourth entry.
  Frames(4, 0.1f);
  // An ASSERT, since the lines below index into the vector and must not run if it is shorter.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.3f, 1e-5f);
  EXPECT_NEAR(seen[1], 0.5f, 1e-5f);
  EXPECT_EQ(seen[2], 0.7f);
}

// Both tweens are sampled at 100 points over their one second. The test keeps the extremes it
// meets, as the exact moment of a swing's peak is not something it wants to fix.
TEST_F(TweenTest, PunchSwingsBothWaysAndJumpArcsAboveTheLine) {
  obj->SetScale({1, 1});
  Object* jumper = scene.CreateObject("Jumper");
  Tween::PunchScale(*obj, {0.5f, 0.5f}, 1.0f, 4, 1.0f);
  Tween::Jump(*jumper, {100, 0}, 200, 2, 1.0f);
  float highest = 1, lowest = 1, peak = 0;
  // After pass i the time is (i + 1) / 100 s, so on the way to x = 100 the jumper should be at x =
  // i + 1. Two jumps in one second give each arc 50 samples, enough for the highest one to come
  // within 1 of the power of 200.
  for (int i = 0; i < 100; ++i) {
    scene.RunFrame(0.01f);
    highest = std::max(highest, obj->scale().x);
    lowest = std::min(lowest, obj->scale().x);
    peak = std::max(peak, jumper->position().y);
    // The base of the arcs moves evenly: x follows time exactly as a linear move would.
    EXPECT_NEAR(jumper->position().x, (i + 1), 1e-3f);
  }
  EXPECT_GT(highest, 1.3f);
  EXPECT_LT(lowest, 0.8f) << "elasticity 1 swings past the start the other way";
  EXPECT_NEAR(peak, 200, 1.0f) << "each arc reaches the jump power";
  EXPECT_EQ(obj->scale(), Vec2(1, 1));
  EXPECT_EQ(jumper->position(), Vec2(100, 0));
}

// The counterpart of the test above: with elasticity 0 the swings stay on the side of the punch.
// The check allows exactly 1, the value the scale comes back to.
TEST_F(TweenTest, PunchWithoutElasticityNeverGoesBelowTheStart) {
  obj->SetScale({1, 1});
  Tween::PunchScale(*obj, {0.5f, 0.5f}, 1.0f, 6, 0.0f);
  for (int i = 0; i < 100; ++i) {
    scene.RunFrame(0.01f);
    EXPECT_GE(obj->scale().x, 1.0f);
  }
}

// ---- Easing -----------------------------------------------------------------------------------

TEST(TweenEase, EveryCurveIsExactAtBothEnds) {
  // The list is written by hand, so a new Ease value is covered here once it is added to it.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InQuart, Ease::OutQuart,
                 Ease::InOutQuart, Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(ApplyEase(e, 0), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1), 1.0f);
    // Input outside 0 to 1 must be clamped before the curve is applied. Without that, InQuad at
    // -0.5 would give 0.25 instead of 0.
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
  }
}

// The inputs are binary fractions, which makes the expected values easy to work out. InQuart at
// 0.5 is 0.5^4 = 0.0625 and OutQuart is 1 minus that, 0.9375. The InOut curves join two halves:
// InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
TEST(TweenEase, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  for (const Case& c :
       {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
        Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuad, 0.75f, 0.875f}, Case{Ease::InQuart, 0.5f, 0.0625f},
        Case{Ease::OutQuart, 0.5f, 0.9375f}, Case{Ease::InOutQuart, 0.25f, 0.03125f},
        Case{Ease::InOutQuart, 0.5f, 0.5f}, Case{Ease::InOutQuart, 0.75f, 0.96875f}}) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, c.t), c.expected);
  }
  // OutBack is the one curve here that leaves the range 0 to 1 on its way, so code that uses an
  // eased value must not assume that range.
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "overshoots before settling";
}

// Both tweens are half-way through at 0.5 s. InQuart gives 0.5^4 * 100 = 6.25, while the one with
// no easing set gives (1 - 0.5^2) * 100 = 75, which tells OutQuad from Linear's 50.
TEST_F(TweenTest, EaseShapesTheTweenAndDefaultsToOutQuad) {
  Object* eased = scene.CreateObject("Eased");
  Tween::LocalMoveY(*eased, 100, 1).SetEasing(Ease::InQuart);
  Tween::LocalMoveY(*obj, 100, 1);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(eased->localPosition().y, 6.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().y, 75.0f);
}

// ---- Timing -----------------------------------------------------------------------------------

// Starts a one-second move in its OnFirstActive, i.e. in the middle of a frame.
class StartsTween : public Component {
  ENGINE_COMPONENT(StartsTween)
 public:
  // The handle is dropped at once; the tween runs on without one.
  void OnFirstActive() override { Tween::LocalMoveX(object(), 100, 1).SetEasing(Ease::Linear); }
};

// A tween made between frames uses the whole next frame, so obj is at 25 after 0.25 s. One made
// inside a frame must not be charged for that frame's time, as it did not exist when the frame
// began; Late stays at 0 and reaches 25 a frame later.
TEST_F(TweenTest, TimeCountsFromTheFrameAfterTheOneThatCreatedIt) {
  // Made between frames: the next frame's time is time since creation.
  Tween::LocalMoveX(*obj, 100, 1).SetEasing(Ease::Linear);
  Object* late = scene.CreateObject("Late");
  late->Add<StartsTween>();  // starts during the next frame
  scene.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 25);
  EXPECT_FLOAT_EQ(late->localPosition().x, 0);
  scene.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(late->localPosition().x, 25);
}

TEST_F(TweenTest, DelayedTweenCapturesItsStartWhenTheDelayEnds) {
  // The coin counter's punch: up to 1.2, and after 0.1 s back to 1 from wherever it is then.
  obj->SetScale({1, 1});
  Tween::Scale(*obj, 1.2f, 0.1f);
  // This tween has to read its start value at 0.1 s, when the scale is 1.2. Had it read the 1 that
  // was there at creation, it would run from 1 to 1 and the scale would snap back instead of
  // easing.
  Tween::Scale(*obj, 1.0f, 0.1f).SetDelay(0.1f).WhenDone(Note("back"));
  Frames(4, 0.025f);
  // At 0.1 s the first tween ends and the delay runs out in the same frame. The scale must be
  // exactly 1.2, so the second tween's first moment may not disturb the first one's end.
  EXPECT_EQ(obj->scale(), Vec2(1.2f, 1.2f));
  EXPECT_TRUE(calls.empty());
  Frames(4, 0.025f);
  EXPECT_EQ(obj->scale(), Vec2(1, 1));
  EXPECT_EQ(calls, Calls{"back"});
}

TEST_F(TweenTest, DelayCallsBackAfterItsTime) {
  // A delay has two callbacks, the one passed in and the one set with WhenDone, and the one passed
  // in runs first.
  TweenHandle d = Tween::Delay(scene, 0.5f, Note("delay")).WhenDone(Note("complete"));
  Frames(1, 0.25f);
  EXPECT_TRUE(calls.empty());
  Frames(1, 0.25f);
  EXPECT_EQ(calls, (Calls{"delay", "complete"}));
  Frames(3, 0.25f);
  EXPECT_EQ(calls.size(), 2u) << "once";
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
  // At speed 2 a frame of 0.25 s counts as 0.5 s for scaled tweens and delays. The scaled move of
  // 1 s and the delay of 1 s are therefore over after two frames, while the unscaled move is
  // half-way at 50.
  scene.time().speed = 2;
  Object* real = scene.CreateObject("Real");
  Tween::LocalMoveX(*obj, 100, 1).SetEasing(Ease::Linear);
  Tween::LocalMoveX(*real, 100, 1).SetEasing(Ease::Linear).SetUnscaled(true);
  TweenHandle delayed = Tween::Delay(scene, 1, Note("scaled delay"));
  scene.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 50);
  EXPECT_FLOAT_EQ(real->localPosition().x, 25);
  scene.RunFrame(0.25f);
  EXPECT_EQ(obj->localPosition().x, 100);
  EXPECT_FLOAT_EQ(real->localPosition().x, 50);
  EXPECT_EQ(calls, Calls{"scaled delay"});
  // Brings the unscaled time to 0.25 + 0.25 + 0.5 = 1 s, the full length of the unscaled move.
  scene.RunFrame(0.5f);
  EXPECT_EQ(real->localPosition().x, 100);
}

// ---- Sequences --------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbacksOnItsTimeline) {
  obj->SetScale({1, 1});
  auto seq = Tween::Sequence(scene);
  // Then opens a new slot at the end of the timeline and Alongside shares the slot of the tween
  // before it. That puts the move at 0 to 1 s, the scale at 0 to 0.5 s, the wait at 1 to 1.5 s,
  // the callback at 1.5 s and the second move at 1.5 to 2.5 s.
  seq.Then(Tween::LocalMoveX(*obj, 100, 1).SetEasing(Ease::Linear).WhenDone(Note("first")))
      .Alongside(Tween::Scale(*obj, 2.0f, 0.5f).SetEasing(Ease::Linear))
      .ThenWait(0.5f)
      .ThenCall(Note("callback"))
      .Then(Tween::LocalMoveX(*obj, 200, 1).SetEasing(Ease::Linear))
      .WhenDone(Note("sequence"));
  // Something else moves the object before the second move's slot: that move must start
  // from where the object is when its slot starts, not from where it was at creation.
  struct Step {
    float x, scale;
  };
  // One row for each frame of 0.25 s. Row 3 is 1 s, the end of the first move, row 5 is 1.5 s,
  // where the callback is due, and row 9 is 2.5 s, the end of the sequence.
  const std::vector<Step> expected = {
      {25, 1.5f}, {50, 2},  {75, 2},  {100, 2},  // move + joined scale (0.5 s)
      {100, 2},   {100, 2},                      // interval
      {125, 2},   {150, 2}, {175, 2}, {200, 2},  // second move from 100
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    scene.RunFrame(0.25f);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(obj->localPosition().x, expected[i].x);
    EXPECT_FLOAT_EQ(obj->scale().x, expected[i].scale);
    // The log is checked at the frames where it should have just grown, so a callback that comes
    // too early or too late is noticed, not just one in the wrong order.
    if (i == 3) {
      EXPECT_EQ(calls, Calls{"first"});
    }
    if (i == 5) {
      EXPECT_EQ(calls, (Calls{"first", "callback"}));
    }
  }
  EXPECT_EQ(calls, (Calls{"first", "callback", "sequence"}));
  EXPECT_FALSE(seq.active());
}

TEST_F(TweenTest, OneLongFrameCrossesTheWholeSequenceInOrder) {
  // The floating number's flight: rise and fade in, pause, rise and fade out.
  auto* text = obj->Add<Text>();
  text->color = {1, 0.5f, 0, 0};
  obj->SetPosition({0, 300});
  auto seq = Tween::Sequence(scene);
  seq.Then(Tween::MoveY(*obj, 350, 0.2f).WhenDone(Note("rise")))
      .Alongside(Tween::Color(*text, {1, 0.5f, 0, 1}, 0.2f))
      .ThenWait(0.2f)
      .ThenCall(Note("paused"))
      .Then(Tween::MoveY(*obj, 400, 0.2f).WhenDone(Note("rise again")))
      .Alongside(Tween::Color(*text, {1, 0.5f, 0, 0}, 0.2f))
      .WhenDone(Note("done"));
  // The timeline is 0.6 s long and this frame is 5 s, so one step has to pass through every slot.
  // A child's callback must come before the ones that lie later on the timeline, even though they
  // all run in the same frame.
  scene.RunFrame(5);
  EXPECT_EQ(obj->position().y, 400);
  EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(calls, (Calls{"rise", "paused", "rise again", "done"}));
}

TEST_F(TweenTest, ZeroDurationTweenInASequenceWaitsForItsSlot) {
  obj->SetScale({1, 1});
  auto seq = Tween::Sequence(scene);
  // The Scale call returns before Then receives the tween, so making a zero-duration tween cannot
  // itself apply it. On its own it would take effect at the end of the statement; here it has to
  // hold back until its slot at 0.5 s.
  seq.Then(Tween::LocalMoveX(*obj, 100, 0.5f)).Then(Tween::Scale(*obj, 0.0f, 0));
  EXPECT_EQ(obj->scale(), Vec2(1, 1)) << "not applied at creation once it is in a sequence";
  scene.RunFrame(0.25f);
  EXPECT_EQ(obj->scale(), Vec2(1, 1));
  scene.RunFrame(0.25f);
  EXPECT_EQ(obj->scale(), Vec2(0, 0));
}

// ---- Loops ------------------------------------------------------------------------------------

TEST_F(TweenTest, YoyoGoesBackRestartJumpsBack) {
  Object* restart = scene.CreateObject("Restart");
  bool yoyoDone = false;
  // The count passed to SetRepeat is the total number of runs, not the extra ones: 2 means one
  // second out and one second back.
  Tween::LocalMoveX(*obj, 100, 1).SetEasing(Ease::Linear).SetRepeat(2, RepeatMode::BackAndForth).WhenDone([&] {
    yoyoDone = true;
  });
  Tween::LocalMoveX(*restart, 100, 1).SetEasing(Ease::Linear).SetRepeat(2, RepeatMode::FromStart);
  // The fourth row is the turning point at 1 s. It already belongs to the second run, which begins
  // at 100 for BackAndForth but at 0 for FromStart. At 2 s no run follows, so FromStart rests on
  // its end value of 100.
  const std::vector<std::pair<float, float>> expected = {{25, 25}, {50, 50}, {75, 75}, {100, 0},
                                                         {75, 25}, {50, 50}, {25, 75}, {0, 100}};
  for (size_t i = 0; i < expected.size(); ++i) {
    scene.RunFrame(0.25f);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(obj->localPosition().x, expected[i].first);
    EXPECT_FLOAT_EQ(restart->localPosition().x, expected[i].second);
    // The callback belongs to the tween as a whole: it must stay silent at the turn and come in
    // the last frame.
    EXPECT_EQ(yoyoDone, i + 1 == expected.size());
  }
}

TEST_F(TweenTest, InfiniteYoyoNeverCompletesUntilKilled) {
  // The glow of a fully upgraded hero: alpha to 1 and back, forever.
  auto* img = obj->Add<Image>();
  img->SetAlpha(0);
  // A repeat count of -1 means no last run, so the callback set here has no moment to be called.
  TweenHandle glow =
      Tween::Fade(*img, 1, 0.5f).SetEasing(Ease::Linear).SetRepeat(-1, RepeatMode::BackAndForth).WhenDone(Note("glow"));
  Frames(41, 0.25f);  // 10.25 s: ten swings up and ten down, then half-way up again
  EXPECT_TRUE(glow.active());
  EXPECT_FLOAT_EQ(img->alpha(), 0.5f);
  // The time is now 10.5 s, the exact end of an upward swing, so alpha is compared with 1 without
  // a tolerance.
  scene.RunFrame(0.25f);
  EXPECT_EQ(img->alpha(), 1.0f);
  scene.RunFrame(0.125f);
  EXPECT_FLOAT_EQ(img->alpha(), 0.75f) << "on its way down";
  // A plain Kill leaves the value where it is, neither finished nor put back.
  glow.Kill();
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(img->alpha(), 0.75f);
  EXPECT_TRUE(calls.empty());
  // The manager has let go of the tween even though the handle glow still exists, so holding a
  // handle does not keep a tween in its count.
  EXPECT_EQ(scene.tweens().count(), 0u);
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
  auto seq = Tween::Sequence(scene);
  seq.Then(Tween::LocalMoveX(*obj, 100, 0.5f).SetEasing(Ease::Linear))
      .Then(Tween::LocalMoveY(*obj, 100, 0.5f).SetEasing(Ease::Linear))
      .SetRepeat(2, RepeatMode::BackAndForth);
  // One run of the sequence takes 1 s, so after four frames it is at the turn with both children
  // at their end values.
  Frames(4, 0.25f);
  EXPECT_EQ(obj->localPosition(), Vec2(100, 100));
  // Going back, the time 1.25 s mirrors 0.75 s on the way out, which is half-way through the y
  // move and after the end of the x move.
  scene.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().y, 50) << "the last child comes back first";
  EXPECT_EQ(obj->localPosition().x, 100);
  Frames(3, 0.25f);
  EXPECT_EQ(obj->localPosition(), Vec2(0, 0));
  EXPECT_FALSE(seq.active());
}

TEST_F(TweenTest, RestartingSequenceReplaysFromTheStartValuesItCaptured) {
  int loopsDone = 0;
  auto seq = Tween::Sequence(scene);
  // Each child keeps the start value it read in the first run. If x were read again in the second
  // run it would be 100 by then, and the move would run from 100 to 100.
  seq.Then(Tween::LocalMoveX(*obj, 100, 0.5f).SetEasing(Ease::Linear))
      .Then(Tween::LocalMoveY(*obj, 100, 0.5f).SetEasing(Ease::Linear))
      .ThenCall([&] { ++loopsDone; })
      .SetRepeat(3, RepeatMode::FromStart);
  // At 1.25 s the second run is 0.25 s old. Y must be at 0 although its slot has not come round
  // again, so a restart puts back the children that are still waiting as well.
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 50) << "x starts again from 0";
  EXPECT_EQ(obj->localPosition().y, 0) << "and y is back at its start too";
  EXPECT_EQ(loopsDone, 1);
  Frames(7, 0.25f);
  EXPECT_EQ(obj->localPosition(), Vec2(100, 100));
  EXPECT_EQ(loopsDone, 3);
  EXPECT_FALSE(seq.active());
}

// One run takes 0.5 + 0.25 = 0.75 s, so three runs end at 2.25 s, after nine frames. The other
// three frames would reveal a callback that fires once too often.
TEST_F(TweenTest, AChildCallsBackOnEveryLoopOfItsSequenceATweenOnItsOwnOnce) {
  int childDone = 0, delayDone = 0, sequenceDone = 0;
  auto seq = Tween::Sequence(scene);
  seq.Then(Tween::LocalMoveX(*obj, 100, 0.5f).WhenDone([&] { ++childDone; }))
      .Then(Tween::Delay(scene, 0.25f, [&] { ++delayDone; }))
      .SetRepeat(3, RepeatMode::FromStart)
      .WhenDone([&] { ++sequenceDone; });
  Frames(12, 0.25f);
  EXPECT_EQ(childDone, 3);
  EXPECT_EQ(delayDone, 3);
  EXPECT_EQ(sequenceDone, 1);
  // Completing a sequence that is already over must do nothing, or its callback would run a second
  // time.
  seq.Kill(true);
  EXPECT_EQ(sequenceDone, 1) << "over already";
}

// ---- Callbacks, kills, zero duration -------------------------------------------------------------

TEST_F(TweenTest, OnCompleteSeesTheEndValueAndMayChainOrKillTweens) {
  Object* other = scene.CreateObject("Other");
  // At 2 s this tween is long enough to be running when it is killed, yet short enough that it
  // would have called back within the 2.75 s this test plays.
  TweenHandle victim = Tween::LocalMoveX(*other, 100, 2).WhenDone(Note("victim"));
  std::vector<float> seenAtCallback;
  Tween::LocalMoveX(*obj, 100, 0.5f).WhenDone([&] {
    seenAtCallback.push_back(obj->localPosition().x);
    // The callback runs while the frame's tweens are being stepped, so a kill and a new tween at
    // this point must not upset that step.
    victim.Kill();
    Tween::LocalMoveX(*obj, 0, 0.5f).SetEasing(Ease::Linear).WhenDone(Note("chained"));
  });
  Frames(2, 0.25f);
  EXPECT_EQ(seenAtCallback, std::vector<float>{100});
  // The chained tween was made inside a frame and counts from the one after it. After 0.25 of its
  // 0.5 s it has come half the way from 100 to 0.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 50) << "the chained tween starts with the next frame";
  Frames(8, 0.25f);
  EXPECT_EQ(obj->localPosition().x, 0);
  EXPECT_EQ(seenAtCallback.size(), 1u) << "called once";
  EXPECT_EQ(calls, Calls{"chained"}) << "a killed tween never calls back";
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
  TweenHandle plain = Tween::LocalMoveX(*obj, 100, 1).WhenDone(Note("plain"));
  Object* other = scene.CreateObject("Other");
  // With a delay of 1 s this tween has not moved anything at 0.25 s, so Kill(true) has to carry it
  // from untouched straight to its end value.
  TweenHandle finished = Tween::LocalMoveX(*other, 100, 1).SetDelay(1).WhenDone(Note("finished"));
  scene.RunFrame(0.25f);
  float where = obj->localPosition().x;
  plain.Kill();
  finished.Kill(true);
  EXPECT_EQ(other->localPosition().x, 100) << "even before its delay ran out";
  EXPECT_EQ(calls, Calls{"finished"});
  // Two more seconds, longer than either tween had left, show that the killed one does not move
  // again and the completed one does not call back twice.
  Frames(8, 0.25f);
  EXPECT_EQ(obj->localPosition().x, where);
  EXPECT_EQ(calls, Calls{"finished"});
}

// A handle may keep a child after its sequence is gone; the child must not look to it.
TEST_F(TweenTest, AChildOutlivesItsKilledSequence) {
  // This handle is declared outside the block below, so it outlives both the sequence and the
  // sequence's own handle.
  TweenHandle child = Tween::LocalMoveX(*obj, 100, 1).WhenDone(Note("child"));
  {
    auto seq = Tween::Sequence(scene);
    seq.Then(child);
    scene.RunFrame(0.25f);
    seq.Kill();
  }
  Frames(2, 0.25f);                 // the manager lets go of the sequence
  // The callback is null, which Delay accepts. It is not due for 5 s and the test plays no more
  // frames.
  Tween::Delay(scene, 5, nullptr);  // may well be made where the sequence was
  EXPECT_FALSE(child.active());
  // Killing the sequence ended the child without completing it, so the child can still be
  // completed through its own handle: x goes to 100 and its callback runs.
  child.Kill(true);
  EXPECT_EQ(obj->localPosition().x, 100);
  EXPECT_EQ(calls, Calls{"child"});
}

TEST_F(TweenTest, KillAllTakesTheObjectAndItsWidgetsOnly) {
  auto* img = obj->Add<Image>();
  // Child sits under obj in the hierarchy. KillAll on obj must not reach down to it, while the
  // Image, a component of obj, does count as part of obj.
  Object* child = scene.CreateObject("Child", obj);
  Object* other = scene.CreateObject("Other");
  Tween::LocalMoveX(*obj, 100, 1).WhenDone(Note("move"));
  Tween::Fade(*img, 0, 1).WhenDone(Note("fade"));
  auto seq = Tween::Sequence(scene);
  // The sequence itself has no target, but it holds a tween on obj. KillAll ends the sequence as a
  // whole, so its callback is missing from the log.
  seq.Then(Tween::Scale(*obj, 2.0f, 1)).WhenDone(Note("sequence"));
  Tween::LocalMoveX(*child, 100, 1).WhenDone(Note("child"));
  Tween::LocalMoveX(*other, 100, 1).WhenDone(Note("other"));
  scene.RunFrame(0.25f);
  Tween::KillAll(*obj);
  Frames(4, 0.25f);
  EXPECT_EQ(calls, (Calls{"child", "other"}));

  Tween::LocalMoveX(*obj, 300, 1).WhenDone(Note("completed"));
  // With true, KillAll finishes the tweens instead of dropping them: x is at 300 at once, with no
  // frame in between.
  Tween::KillAll(*obj, true);
  EXPECT_EQ(obj->localPosition().x, 300);
  EXPECT_EQ(calls.back(), "completed");
}

// KillAll skips the scan for objects no tween targets, so it must keep finding a target's
// tweens however tweens on it (and on objects nearby) came and went before.
TEST_F(TweenTest, KillAllFindsTheTweensLeftAfterOthersCameAndWent) {
  struct Case {
    const char* name;
    // Makes tweens on `o`, plays some frames, and returns the one KillAll must stop.
    std::function<TweenHandle(Object& o)> start;
  };
  const std::vector<Case> cases = {
      {"after a finished tween on it left",
       [&](Object& o) {
         Tween::LocalMoveX(o, 10, 0.25f);
         TweenHandle kept = Tween::LocalMoveY(o, 10, 5);
         Frames(3, 0.25f);
         return kept;
       }},
      {"after a killed tween on it left",
       [&](Object& o) {
         // Killed within the same statement, before a single frame has seen it.
         Tween::Rotate(o, 90, 5).Kill();
         TweenHandle kept = Tween::LocalMoveY(o, 10, 5);
         Frames(2, 0.25f);
         return kept;
       }},
      {"once all its tweens left and a new one came",
       [&](Object& o) {
         Tween::LocalMoveX(o, 10, 0.25f);
         Frames(3, 0.25f);
         // This tween targets the Image, not the object, so the lookup has to connect a widget's
         // tween with its owner after the object's own tweens have left.
         TweenHandle kept = Tween::Fade(*o.Add<Image>(), 0, 5);
         scene.RunFrame(0.25f);
         return kept;
       }},
      {"in a sequence made after its tween",
       [&](Object& o) {
         TweenHandle child = Tween::Scale(o, 2.0f, 5);
         TweenHandle seq = Tween::Sequence(scene);
         seq.Then(child);
         Frames(2, 0.25f);
         return seq;
       }},
      {"in a sequence whose earlier child on it is over",
       [&](Object& o) {
         TweenHandle seq = Tween::Sequence(scene);
         // At 0.75 s the first child has been over for 0.5 s and the second is running. The first
         // one's end must not make the object look free of tweens.
         seq.Then(Tween::LocalMoveX(o, 10, 0.25f)).Then(Tween::LocalMoveX(o, 20, 5));
         Frames(3, 0.25f);
         return seq;
       }},
      {"in a sequence inside a sequence",
       [&](Object& o) {
         TweenHandle inner = Tween::Sequence(scene);
         inner.ThenWait(0.5f).Then(Tween::LocalMoveY(o, 10, 5));
         TweenHandle outer = Tween::Sequence(scene);
         // The inner move's slot opens at 0.25 + 0.5 = 0.75 s, just where the three frames end.
         // The kill has to find the object two levels down and stop the outermost sequence.
         outer.ThenWait(0.25f).Then(inner);
         Frames(3, 0.25f);
         return outer;
       }},
      {"among many targets, half of them done",
       [&](Object& o) {
         // More objects than the count has buckets, so they share them with `o`.
         for (int i = 0; i < 3000; ++i) {
           Object* other = scene.CreateObject("Other");
           // Odd objects get 0.25 s and even ones 5 s, so after three frames half of these tweens
           // have left and the rest are still counted.
           Tween::LocalMoveX(*other, 10, i % 2 ? 0.25f : 5);
         }
         TweenHandle kept = Tween::LocalMoveY(o, 10, 5);
         Frames(3, 0.25f);
         return kept;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so notes from an earlier case must not be taken for this one's.
    calls.clear();
    Object* o = scene.CreateObject(c.name);
    // The callback is added after the tween has already played some frames, so WhenDone also has
    // to work on a running tween.
    TweenHandle kept = c.start(*o).WhenDone(Note("kept"));
    ASSERT_TRUE(kept.active());
    Tween::KillAll(*o);
    EXPECT_FALSE(kept.active());
    // Six seconds is longer than anything kept still had to play, so a tween that got away from
    // KillAll would finish and leave "kept" in the log.
    Frames(24, 0.25f);
    EXPECT_EQ(calls, Calls{});
  }
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  Object* monster = scene.CreateObject("Monster");
  Object* bar = scene.CreateObject("HPBg", monster);
  auto* barImage = bar->Add<Image>();
  Object* number = scene.CreateObject("Number");
  auto* numberText = number->Add<Text>();
  Tween::LocalMoveY(*monster, 1500, 1).WhenDone(Note("flee"));
  Tween::Fade(*barImage, 0, 1).WhenDone(Note("fade"));
  auto seq = Tween::Sequence(scene);
  // The fade's slot opens at 0.5 s, but its target is destroyed at 0.25 s. The whole sequence ends
  // without its callback, although its first child's target is still there.
  seq.Then(Tween::LocalMoveX(*obj, 50, 0.5f)).Then(Tween::Fade(*numberText, 0, 0.5f)).WhenDone(Note("sequence"));
  // A delay is tied to the scene and has no target, so the destroyed objects do not affect it.
  TweenHandle delay = Tween::Delay(scene, 0.5f, Note("delay survives"));
  scene.RunFrame(0.25f);
  monster->Destroy();                     // the object, and the widget under it with it
  number->DestroyComponent(*numberText);  // only the widget; the sequence needs it later
  scene.RunFrame(0.25f);                  // still alive this frame, gone at its end
  Frames(8, 0.25f);
  EXPECT_EQ(calls, Calls{"delay survives"});
  EXPECT_FALSE(seq.active());
  // The finished delay and the tweens whose targets died have all left the manager; none waits
  // there for its end time.
  EXPECT_EQ(scene.tweens().count(), 0u);
  // Killing or completing a dead tween is harmless and still silent.
  seq.Kill(true);
  EXPECT_EQ(calls, Calls{"delay survives"});
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceAndCompletesAtOnce) {
  // The popup: scale 0.8 at once, then the punch from there.
  obj->SetScale({1, 1});
  // No frame has run when the next lines check the scale, the callback and the handle: with zero
  // duration and no delay, it has all happened by the end of this statement.
  TweenHandle snap = Tween::Scale(*obj, 0.8f, 0).WhenDone(Note("snap"));
  EXPECT_EQ(obj->scale(), Vec2(0.8f, 0.8f));
  EXPECT_EQ(calls, Calls{"snap"});
  EXPECT_FALSE(snap.active());
  Tween::PunchScale(*obj, {0.7f, 0.7f}, 0.3f, 10, 1).WhenDone(Note("punch"));
  scene.RunFrame(0.02f);
  EXPECT_GT(obj->scale().x, 0.8f);
  Frames(20, 0.02f);
  // The punch settles on 0.8, the scale the snap left, and not on the 1 from before it. That
  // depends on the snap having been applied before the punch reads its start.
  EXPECT_EQ(obj->scale(), Vec2(0.8f, 0.8f));
  EXPECT_EQ(calls, (Calls{"snap", "punch"}));
}

TEST_F(TweenTest, ZeroDurationWithADelayWaitsForIt) {
  obj->SetLocalPosition({5, 5});
  // SetDelay is called on a tween that already exists, so a zero duration must not take effect
  // while the chain of setters is still running.
  Tween::LocalMove(*obj, {1000, 5}, 0).SetDelay(0.5f).WhenDone(Note("moved"));
  EXPECT_EQ(obj->localPosition(), Vec2(5, 5));
  scene.RunFrame(0.25f);
  EXPECT_EQ(obj->localPosition(), Vec2(5, 5));
  EXPECT_TRUE(calls.empty());
  scene.RunFrame(0.25f);
  EXPECT_EQ(obj->localPosition(), Vec2(1000, 5));
  EXPECT_EQ(calls, Calls{"moved"});
}

// The parent sits at (100, 200). To bring the child to world (360, 640), its local position has to
// become (260, 440), while the local move writes (360, 640) as it stands. These are whole numbers,
// so the conversion is exact and EXPECT_EQ is right.
TEST_F(TweenTest, WorldMovesFollowTheParentLocalMovesDoNotCare) {
  Object* parent = scene.CreateObject("Parent");
  parent->SetLocalPosition({100, 200});
  Object* child = scene.CreateObject("Child", parent);
  Object* other = scene.CreateObject("Other", parent);
  Tween::Move(*child, {360, 640}, 0.5f);
  Tween::LocalMove(*other, {360, 640}, 0.5f);
  Frames(2, 0.25f);
  EXPECT_EQ(child->position(), Vec2(360, 640));
  EXPECT_EQ(child->localPosition(), Vec2(260, 440));
  EXPECT_EQ(other->localPosition(), Vec2(360, 640));
}

}  // namespace

// ---- A scene nothing draws ---------------------------------------------------------------------

// Runs `start` in its OnFirstActive, in the middle of the next frame, as game code makes tweens.
class StartsDuringAFrame : public Component {
  ENGINE_COMPONENT(StartsDuringAFrame)
 public:
  // Has to be set before the next frame, because calling an empty std::function throws.
  std::function<void()> start;
  void OnFirstActive() override { start(); }
};

// Where nothing draws, tweens drive no colour and no motion of an object marked as only looks;
// one with no callback and no handle is dropped, on its own or in a sequence. Everything else
// anyone can observe (callbacks, a handle's active(), a sequence's timing, the motion of
// unmarked objects) is exactly as in a scene that is drawn.
TEST(TweenUnseen, NothingButLooksChanges) {
  struct Case {
    const char* name;
    bool marked;  // the object is marked as only looks
    // Starts the tween; the frame of each callback goes to `done`.
    std::function<TweenHandle(Scene& scene, Object& o, Image& img, std::vector<long long>& done)> start;
  };
  // Notes the frame number rather than a name, so that two runs can be compared frame by frame. It
  // refers to the scene and the list, which both have to outlive the tween's last frame.
  auto frameNote = [](Scene& scene, std::vector<long long>& done) {
    return [&scene, &done] { done.push_back(scene.time().frameCount); };
  };
  const std::vector<Case> cases = {
      {"a fade no one holds and that calls nothing", false,
       [](Scene&, Object&, Image& img, std::vector<long long>&) {
         Tween::Fade(img, 0, 0.5f).SetDelay(0.25f);
         // An empty handle means the test keeps no hold on the tween, one of the two conditions
         // for dropping it.
         return TweenHandle();
       }},
      {"a colour tween no one holds", false,
       [](Scene&, Object&, Image& img, std::vector<long long>&) {
         Tween::Color(img, {1, 0, 0, 0}, 0.5f);
         return TweenHandle();
       }},
      {"a fade that calls back", false,
       [&](Scene& scene, Object&, Image& img, std::vector<long long>& done) {
         Tween::Fade(img, 0, 0.5f).WhenDone(frameNote(scene, done));
         return TweenHandle();
       }},
      {"a fade with a handle", false,
       [](Scene&, Object&, Image& img, std::vector<long long>&) { return Tween::Fade(img, 0, 0.5f); }},
      {"a fade in a sequence, before a callback", false,
       [&](Scene& scene, Object&, Image& img, std::vector<long long>& done) {
         auto seq = Tween::Sequence(scene);
         seq.Then(Tween::Fade(img, 0, 0.5f)).ThenCall(frameNote(scene, done));
         return TweenHandle();
       }},
      {"a fade in a sequence, with a handle", false,
       [&](Scene& scene, Object&, Image& img, std::vector<long long>&) {
         TweenHandle fade = Tween::Fade(img, 0, 0.5f);
         // The sequence is not held but its child is, so the child's active() must change in the
         // same frames as in a drawn scene, with its slot at 0.2 to 0.7 s.
         Tween::Sequence(scene).ThenWait(0.2f).Then(fade);
         return fade;
       }},
      {"a fade in a sequence that calls back", false,
       [&](Scene& scene, Object&, Image& img, std::vector<long long>& done) {
         Tween::Sequence(scene).Then(Tween::Fade(img, 0, 0.5f).WhenDone(frameNote(scene, done)));
         return TweenHandle();
       }},
      {"a move no one holds", false,
       [](Scene&, Object& o, Image&, std::vector<long long>&) {
         Tween::LocalMoveX(o, 100, 0.5f);
         return TweenHandle();
       }},
      {"a move of only looks, no one holds", true,
       [](Scene&, Object& o, Image&, std::vector<long long>&) {
         Tween::LocalMoveX(o, 100, 0.5f);
         return TweenHandle();
       }},
      {"a move of only looks that calls back", true,
       [&](Scene& scene, Object& o, Image&, std::vector<long long>& done) {
         Tween::LocalMoveX(o, 100, 0.5f).WhenDone(frameNote(scene, done));
         return TweenHandle();
       }},
      {"a sequence of only looks, moving and fading", true,
       [&](Scene& scene, Object& o, Image& img, std::vector<long long>&) {
         Tween::Sequence(scene).Then(Tween::LocalMoveX(o, 100, 0.3f)).Alongside(Tween::Fade(img, 0, 0.3f));
         return TweenHandle();
       }},
      {"a sequence of only looks with a handle", true,
       [&](Scene& scene, Object& o, Image& img, std::vector<long long>&) {
         return Tween::Sequence(scene).Then(Tween::LocalMoveX(o, 100, 0.3f)).Then(Tween::Fade(img, 0, 0.3f));
       }},
  };
  for (const Case& c : cases) {
    // What one run leaves to compare: the final look and position, the frames of the callbacks,
    // and the frames after which the handle was still active.
    struct Run {
      float alpha, x;
      std::vector<long long> done, activeFrames;
    };
    // Plays one case in a scene of its own. The seen and unseen runs thus share no state, and
    // their frame numbers can be compared directly.
    auto play = [&](bool unseen, bool duringAFrame) {
      Scene scene{Services{}};
      // Set before a tween is made, as is the mark on the object below, so both are known when the
      // case starts its tween.
      scene.tweens().SetUnseen(unseen);
      Object* o = scene.CreateObject("Obj");
      o->SetOnlyLooks(c.marked);
      auto* img = o->Add<Image>();
      scene.Load();
      Run run{};
      TweenHandle handle;
      // Stores the handle in play's own variable. In the mid-frame variant this runs inside the
      // first RunFrame below, which is why it refers to locals that last until play returns.
      auto start = [&] { handle = c.start(scene, *o, *img, run.done); };
      if (duringAFrame)
        scene.CreateObject("Starter")->Add<StartsDuringAFrame>()->start = start;
      else
        start();
      // Plays 1.2 s, longer than the longest case: a delay of 0.25 s and a fade of 0.5 s.
      for (int i = 0; i < 12; ++i) {
        scene.RunFrame(0.1f);
        if (handle.active()) run.activeFrames.push_back(scene.time().frameCount);
      }
      run.alpha = img->alpha();
      run.x = o->localPosition().x;
      return run;
    };
    for (bool duringAFrame : {false, true}) {
      const Run seen = play(false, duringAFrame), unseen = play(true, duringAFrame);
      const std::string name = c.name + std::string(duringAFrame ? ", made during a frame" : "");
      EXPECT_EQ(unseen.done, seen.done) << name;
      EXPECT_EQ(unseen.activeFrames, seen.activeFrames) << name;
      // A marked object stays at 0, where it was created. An unmarked one must end where it does
      // in the drawn scene.
      EXPECT_EQ(unseen.x, c.marked ? 0 : seen.x) << name;
      // Alpha is compared with the 1 the Image starts with, not with the seen run, since an unseen
      // scene leaves colours as they were.
      EXPECT_EQ(unseen.alpha, 1) << name;
    }
  }
}
