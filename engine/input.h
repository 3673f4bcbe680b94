// Polled input state, in canvas units (720 x 1280, y up).
//
// Backends queue raw events (QueuePointer, QueueKey) at any time; the scene turns them
// into this frame's state at the start of each frame, so "went down this frame" holds
// for exactly one frame. Several events queued for one frame are all delivered, in order.
#pragma once
#include <vector>

#include "engine/math.h"

namespace engine {

enum class PointerAction { Down, Move, Up };
enum class Key { Back };

struct PointerEvent {
  PointerAction action;
  Vec2 position;  // canvas units
};

class Input {
 public:
  // ---- Polling (game code) ------------------------------------------------------------
  bool pointerDown() const { return pointerDown_; }  // primary button went down this frame
  bool pointerUp() const { return pointerUp_; }      // went up this frame
  bool pointerHeld() const { return pointerHeld_; }  // is down now
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool keyDown(Key key) const { return key == Key::Back && backDown_; }
  // The screen as the game sees it: the canvas size.
  static constexpr float screenWidth() { return kCanvasWidth; }
  static constexpr float screenHeight() { return kCanvasHeight; }

  // ---- Feeding (backends, driver) -------------------------------------------------------
  void QueuePointer(PointerAction action, Vec2 canvasPosition) { queue_.push_back({action, canvasPosition}); }
  void QueueKey(Key) { backQueued_ = true; }

  // ---- Frame (scene) ---------------------------------------------------------------------
  // Starts a frame: clears the one-frame flags and hands out this frame's pointer events
  // (valid until the next BeginFrame). The two buffers trade places each frame and keep
  // their memory, so a frame without input allocates nothing.
  const std::vector<PointerEvent>& BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    backDown_ = backQueued_;
    backQueued_ = false;
    std::vector<PointerEvent>& events = frameEvents_;
    events.clear();
    events.swap(queue_);
    for (const auto& e : events) {
      pointerPosition_ = e.position;
      if (e.action == PointerAction::Down) {
        pointerDown_ = true;
        pointerHeld_ = true;
      }
      if (e.action == PointerAction::Up) {
        pointerUp_ = true;
        pointerHeld_ = false;
      }
    }
    return events;
  }

 private:
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> frameEvents_;  // handed out by BeginFrame
  bool backQueued_ = false;
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false, backDown_ = false;
  Vec2 pointerPosition_{};
};

}  // namespace engine
