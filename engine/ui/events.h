// Pointer events for UI components.
//
// A component receives an event by deriving from the handler interface. The event system
// hit-tests the pointer against graphics that catch the pointer, top-most first (reverse draw
// order: scene order, with the members of a draw layer at the end of their layer, see
// engine/ui/draw_layers.h), skipping any whose ancestors hold a CanvasGroup that does not
// block the pointer.
// The test passes over whole subtrees whose kept bounds (Object::pointerArea) miss the
// pointer, which keeps a tap cheap on a crowded screen; its answer is the full walk's.
// Each event goes to the handlers on the nearest of the hit object and its ancestors that
// has one (every handler component on that object receives it):
//   press:   OnPointerDown on the pressed handler
//   release: OnPointerUp on the pressed handler; OnPointerClick when released over the
//            same click handler
//   drag:    once the pointer moves more than kDragThreshold from the press, OnBeginDrag,
//            then OnDrag on each move, then OnEndDrag at release, all to the drag handler
//            found at the press; OnEndDrag's `pointerOver` is the object under
//            the pointer at release (null when nothing is there). OnDrop goes to a drop
//            handler on or above that object, before OnEndDrag, while the dragged
//            handler still exists.
// The drag handler is the nearest one implementing any of the three drag interfaces.
// Only active and enabled components receive events; a handler destroyed or switched off
// while the pointer is down simply gets nothing more. A press ends the editing of any
// focused input field other than the one pressed. A down while already down (a lost up)
// first releases the old press, without a click.
#pragma once
#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Object;
class Scene;
class Component;

struct PointerEventData {
  Vec2 position;  // canvas units
  Vec2 pressPosition;
  Vec2 delta;                      // since the previous event
  Object* pointerPress = nullptr;  // object whose handler took the press
  Object* pointerOver = nullptr;   // object under the pointer now
  bool dragging = false;
  // Presses in quick succession (under 0.3 s apart, same pressed object): 1, 2, 3...
  int clickCount = 0;
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData&) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData&) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData&) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData&) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData&) = 0;
};
struct DropHandler {
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData&) = 0;
};

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}
  static constexpr float kDragThreshold = 10.0f;  // canvas units

  // Delivers one frame's pointer events, in order.
  void Process(const std::vector<PointerEvent>& events);
  // The top-most pointer-catching object under `canvasPoint`, or null.
  Object* TopmostUnder(Vec2 canvasPoint) const;

 private:
  Scene& scene_;
  // Pressed state (one pointer).
  Ref<Object> pressObject_;
  Ref<Component> pressHandler_, clickHandler_, dragHandler_;
  bool dragging_ = false;
  PointerEventData data_;
  Ref<Component> upHandler_;
  bool pressed_ = false;
  Ref<Object> lastPress_;  // for clickCount
  double lastPressTime_ = -1e9;

  void Press(Vec2 position);
  void Move(Vec2 position);
  // allowClick is false when a press ends because a new one began without an up.
  void Release(Vec2 position, bool allowClick);
};

}  // namespace engine
