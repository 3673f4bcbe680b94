#include "engine/headless/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app.h"
#include "engine/component.h"
#include "engine/scene.h"

namespace engine {

long long HeadlessRunner::Step(long long frames, float dt) {
  long long ran = 0;
  while (ran < frames) {
    if (scene_.services().app && (scene_.app().quitRequested() || scene_.app().restartRequested())) break;
    scene_.RunFrame(dt);
    if (betweenFrames_) betweenFrames_();
    ++ran;
  }
  return ran;
}

long long HeadlessRunner::Advance(double seconds, float dt) { return Step(FramesFor(seconds, dt), dt); }

long long HeadlessRunner::FramesFor(double seconds, double dt) {
  if (!(seconds > 0) || !(dt > 0)) return 0;
  // seconds / dt carries the rounding of dt (1/60 is not exact, and frames run on a float
  // dt): without a little slack a whole number of frames would come out one too many.
  const double exact = seconds / dt;
  const double frames = std::ceil(exact - std::max(1e-9, exact * 1e-6));
  // A count no integer holds (2e17 s at 1/60 s) saturates rather than wrapping to nothing.
  if (!(frames < 9.0e18)) return std::numeric_limits<long long>::max();
  return static_cast<long long>(frames);
}

}  // namespace engine
