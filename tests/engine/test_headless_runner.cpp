// Headless frame stepping: frame counts for a span of time, the device clock moving once
// per frame, and stopping when the application asks to quit.
#include <gtest/gtest.h>

#include <climits>

#include "engine/app.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// Asks the app to quit in its third frame.
class QuitInThirdFrame : public Component {
  ENGINE_COMPONENT(QuitInThirdFrame)
 public:
  void OnFrame() override {
    if (++frames == 3) scene().app().Quit();
  }
  int frames = 0;
};

struct Fixture {
  Log log;
  Resources resources;
  BasicApp app{Platform::Desktop, "/nonexistent"};
  VirtualClock clock{*DateTime::Parse("2026-12-22 10:00:00")};
  Scene scene{Services{.app = &app, .clock = &clock, .log = &log, .resources = &resources}};
  Fixture() { log.SetEcho(false); }
};

TEST(HeadlessRunner, FramesForASpanRoundUpButNotFromRounding) {
  struct Case {
    double seconds, dt;
    long long frames;
  };
  const Case cases[] = {
      {1, 1.0 / 60, 60},
      {1, 1.0f / 60, 60},
      {3600, 1.0f / 60, 216000},
      {1, 0.4, 3},
      {0.01, 1.0 / 60, 1},
      {0, 1.0 / 60, 0},
      {-5, 1.0 / 60, 0},
      {1, 0, 0},
      {61, 1, 61},
      // Beyond every integer: the largest count, never a wrapped or negative one.
      {2e17, 1.0f / 60, LLONG_MAX},
      {1, 1e-300, LLONG_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeadlessRunner::FramesFor(c.seconds, c.dt), c.frames) << c.seconds << " s at " << c.dt;
}

TEST(HeadlessRunner, TheVirtualClockFollowsFrameTimeOnce) {
  Fixture f;
  f.scene.Load();
  HeadlessRunner runner(f.scene);
  EXPECT_EQ(runner.Advance(10.0), 600);
  EXPECT_EQ(f.scene.time().frameCount, 600);
  EXPECT_EQ(f.clock.Now().ToText(), "2026-12-22 10:00:10");
  EXPECT_EQ(runner.Step(4, 0.5f), 4);
  EXPECT_EQ(f.clock.Now().ToText(), "2026-12-22 10:00:12");
  EXPECT_NEAR(f.scene.time().realElapsed, 12.0, 1e-3);
}

TEST(HeadlessRunner, StopsAfterTheFrameThatAskedToQuit) {
  Fixture f;
  auto* quitter = f.scene.CreateObject("Quitter")->Add<QuitInThirdFrame>();
  f.scene.Load();
  HeadlessRunner runner(f.scene);
  EXPECT_EQ(runner.Step(10), 3);
  EXPECT_EQ(quitter->frames, 3);
  EXPECT_EQ(runner.Step(10), 0);
}

}  // namespace
