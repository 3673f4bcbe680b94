// Frame time. Scaled time (deltaTime) follows timeScale; unscaled time is real time.
#pragma once

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled seconds of the current frame
  float unscaledDeltaTime = 0;  // real seconds of the current frame
  float timeScale = 1;          // 2 doubles everything on scaled time
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  long long frameCount = 0;     // frames run so far; the current frame's number during a frame
};

}  // namespace engine
