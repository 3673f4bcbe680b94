// Deterministic frame stepping with no window: headless runs and the automation driver.
//
// Each frame gets the same unscaled duration `dt`. Scene::RunFrame already moves the
// device clock by that real time (a virtual clock follows frames, never the wall clock),
// so the runner only counts frames. Stepping stops early once the application asked to
// quit (the back key on Android, for example): the app ends after that frame; and once it
// asked to start the game again (a save code was loaded), which the app does next.
#pragma once
#include <functional>
#include <utility>

namespace engine {

class Scene;

class HeadlessRunner {
 public:
  static constexpr float kDefaultDt = 1.0f / 60.0f;

  // `betweenFrames` runs after every frame (the application's work between two frames).
  explicit HeadlessRunner(Scene& scene, std::function<void()> betweenFrames = {})
      : scene_(scene), betweenFrames_(std::move(betweenFrames)) {}

  // Runs up to `frames` frames of `dt` seconds; returns how many ran.
  long long Step(long long frames, float dt = kDefaultDt);
  // Runs FramesFor(seconds, dt) frames; returns how many ran.
  long long Advance(double seconds, float dt = kDefaultDt);
  // ceil(seconds / dt), tolerant of rounding: 1 s at 1/60 s is 60 frames, not 61. Counts
  // beyond the integer range read as the largest one; callers bound them.
  static long long FramesFor(double seconds, double dt);

 private:
  Scene& scene_;
  std::function<void()> betweenFrames_;
};

}  // namespace engine
