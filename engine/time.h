// Frame time. Game time (delta, elapsed) runs at `speed` times real time; real time is the
// wall clock's. Speed 2 makes every routine, tween and game-time timer run twice as fast.
#pragma once

namespace engine {

struct Time {
  float delta = 0;           // game seconds of the current frame
  float realDelta = 0;       // real seconds of the current frame
  float speed = 1;           // game seconds per real second
  double elapsed = 0;        // game seconds since start
  double realElapsed = 0;    // real seconds since start
  long long frameCount = 0;  // frames run so far; the current frame's number during a frame
};

}  // namespace engine
