#include "engine/ui/events.h"

#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Presses closer together than this on the same object count as one multi-click.
constexpr double kMultiClickSeconds = 0.3;

// The first active and enabled component implementing I on `o` or its nearest ancestor.
template <class I>
Component* FindHandler(Object* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (CastComponent<I>(c.get()) && c->activeAndEnabled()) return c.get();
  return nullptr;
}

Component* FindDragHandler(Object* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components()) {
      Component* k = c.get();
      bool drags =
          CastComponent<BeginDragHandler>(k) || CastComponent<DragHandler>(k) || CastComponent<EndDragHandler>(k);
      if (drags && k->activeAndEnabled()) return k;
    }
  return nullptr;
}

// Runs `call` on every active and enabled component implementing I on the object of the
// handler `first` (a button and a hold-to-repeat helper on one object both hear a press).
// Each gets its own copy of the data, so nothing one writes leaks into later events.
template <class I, class F>
void Deliver(const Ref<Component>& first, const PointerEventData& data, F call) {
  Component* c = first.get();
  if (!c) return;
  std::vector<Ref<Component>> targets;  // a handler may add components
  for (auto& k : c->object().components())
    if (CastComponent<I>(k.get())) targets.emplace_back(k.get());
  for (auto& r : targets)
    if (Component* t = r.get(); t && t->activeAndEnabled()) {
      PointerEventData e = data;
      call(*CastComponent<I>(t), e);
    }
}

Object* ObjectOf(Component* c) { return c ? &c->object() : nullptr; }

// What on one object matters to the hit test, from one pass over its components: a
// group that lets the pointer through, the first graphic that catches it, the last draw
// layer it goes with.
struct PointerParts {
  bool letsThrough = false;
  const Graphic* catcher = nullptr;
  const DrawInLayer* member = nullptr;
};

PointerParts PointerPartsOf(const Object& o) {
  PointerParts parts;
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = CastComponent<const CanvasGroup>(c.get()); g && !g->blocksPointer) parts.letsThrough = true;
    if (auto* g = CastComponent<const Graphic>(c.get()); g && g->catchesPointer && !parts.catcher) parts.catcher = g;
    if (auto* d = CastComponent<const DrawInLayer>(c.get())) parts.member = d;
  }
  return parts;
}

// Works out the stale pointer areas of `o`'s subtree (all of it when `all`). Rectangles that
// no point can lie in (a NaN edge, a negative size) are left out, as they catch nothing.
void RefreshArea(const Object& o, bool all) {
  Object::PointerArea& a = o.pointerArea();
  if (!all && !a.stale) return;
  all = all || a.staleBelow;
  if (a.partsStale) {
    a.graphic = a.member = false;
    for (auto& c : o.components()) {
      if (CastComponent<const Graphic>(c.get())) a.graphic = true;
      if (CastComponent<const DrawInLayer>(c.get())) a.member = true;
    }
    a.partsStale = false;
  }
  a.any = a.membersBelow = false;
  const auto take = [&a](float x0, float y0, float x1, float y1) {
    if (!a.any) {
      a.minX = x0, a.minY = y0, a.maxX = x1, a.maxY = y1, a.any = true;
      return;
    }
    a.minX = std::min(a.minX, x0), a.minY = std::min(a.minY, y0);
    a.maxX = std::max(a.maxX, x1), a.maxY = std::max(a.maxY, y1);
  };
  if (a.graphic) {
    // The same sums as Rect::Contains, so that its edges and the bounds agree to the bit.
    const Rect r = o.worldRect();
    const float x1 = r.x + r.w, y1 = r.y + r.h;
    if (r.x <= x1 && r.y <= y1) take(r.x, r.y, x1, y1);  // false for NaN too
  }
  for (int i = 0; i < o.childCount(); ++i) {
    const Object& child = *o.child(i);
    RefreshArea(child, all);
    const Object::PointerArea& b = child.pointerArea();
    a.membersBelow = a.membersBelow || b.member || b.membersBelow;
    if (b.any) take(b.minX, b.minY, b.maxX, b.maxY);
  }
  a.stale = a.staleBelow = false;
}

// One walk of the tree for the top-most object under `point`.
//
// The walk passes over a subtree that nothing in can be the answer: no rectangle there holds
// the point, and no layer there has members waiting for it (passing over it would send them
// to the end of the walk). Draw-layer members in such a subtree cannot be the answer either,
// but a member met is noted by the layer walk, and that can still change where members of
// other layers are walked: only when some are left over at the end (their layer, walked
// before them, or never reached because it lies in a member passed over). So a walk that
// passed over members and has members left over is done again, passing over none.
struct HitWalk {
  Vec2 point;
  LayerWalk& layers;
  bool passMembers = true;
  bool passedMembers = false;
  Object* top = nullptr;

  bool PassOver(const Object& o, bool inLayer) {
    const Object::PointerArea& a = o.pointerArea();
    if (a.Contains(point) || layers.WaitsWithin(o)) return false;
    // Entered as its own layer's member, an object's own mark is moot.
    if (a.membersBelow || (!inLayer && a.member)) {
      if (!passMembers) return false;
      passedMembers = true;
    }
    return true;
  }

  // The walk follows the draw order (scene order, members of a draw layer with their
  // layer), so the last hit found is the top-most. A subtree that is inactive, about to be
  // destroyed or under a non-blocking group cannot be hit at all.
  void Visit(Object& o, bool inLayer = false) {
    if (!o.activeInTree() || o.destroyPending()) return;
    if (PassOver(o, inLayer)) return;
    const PointerParts parts = PointerPartsOf(o);
    if (parts.letsThrough) return;
    if (!inLayer && layers.Postpone(o, parts.member, 0)) return;
    if (parts.catcher && o.worldRect().Contains(point)) top = &o;
    for (int i = 0; i < o.childCount(); ++i) Visit(*o.child(i));
    for (auto [member, unused] : layers.Release(o)) Visit(*member, /*inLayer=*/true);
  }

  // Returns false when the walk must be done again without passing over members.
  bool Run(Object& root) {
    for (int i = 0; i < root.childCount(); ++i) Visit(*root.child(i));
    if (passedMembers && layers.AnyWaiting()) return false;
    for (auto [member, unused] : layers.Leftovers()) Visit(*member, /*inLayer=*/true);
    return true;
  }
};

}  // namespace

Object* EventSystem::TopmostUnder(Vec2 canvasPoint) const {
  Object& root = scene_.root();
  RefreshArea(root, false);
  LayerWalk layers(scene_);
  HitWalk walk{canvasPoint, layers};
  if (walk.Run(root)) return walk.top;
  LayerWalk again(scene_);
  HitWalk careful{canvasPoint, again, /*passMembers=*/false};
  careful.Run(root);
  return careful.top;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
  for (const PointerEvent& e : events) {
    switch (e.action) {
      case PointerAction::Down:
        Press(e.position);
        break;
      case PointerAction::Move:
        Move(e.position);
        break;
      case PointerAction::Up:
        Release(e.position, true);
        break;
    }
  }
}

void EventSystem::Press(Vec2 position) {
  if (pressed_) Release(position, false);  // the up of the last press never came

  Object* hit = TopmostUnder(position);
  Component* down = FindHandler<PointerDownHandler>(hit);
  Component* up = FindHandler<PointerUpHandler>(hit);
  Component* click = FindHandler<PointerClickHandler>(hit);
  Component* drag = FindDragHandler(hit);
  Object* pressObject = ObjectOf(down ? down : up ? up : click);

  // Pressing anywhere but a focused field ends its editing.
  if (InputField::AnyFocused())
    for (InputField* f : scene_.root().GetAllInSubtree<InputField>(true))
      if (f->focused() && static_cast<Component*>(f) != click) f->SetFocused(false);

  double now = scene_.time().realElapsed;
  if (lastPress_.get() == pressObject && now - lastPressTime_ < kMultiClickSeconds)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  lastPress_.Reset(pressObject);
  lastPressTime_ = now;

  pressed_ = true;
  dragging_ = false;
  pressObject_.Reset(pressObject);
  pressHandler_.Reset(down);
  upHandler_.Reset(up);
  clickHandler_.Reset(click);
  dragHandler_.Reset(drag);

  data_.position = data_.pressPosition = position;
  data_.delta = {};
  data_.dragging = false;
  data_.pointerPress = pressObject;
  data_.pointerOver = hit;

  Deliver<PointerDownHandler>(pressHandler_, data_, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void EventSystem::Move(Vec2 position) {
  if (!pressed_) return;  // nothing listens to a pointer that is not down
  data_.delta = position - data_.position;
  data_.position = position;
  if (data_.delta == Vec2{}) return;
  data_.pointerPress = pressObject_.get();
  data_.pointerOver = TopmostUnder(position);

  if (!dragging_ && dragHandler_ && (position - data_.pressPosition).length() > kDragThreshold) {
    dragging_ = data_.dragging = true;
    Deliver<BeginDragHandler>(dragHandler_, data_, [](auto& h, auto& e) { h.OnBeginDrag(e); });
  }
  if (dragging_) Deliver<DragHandler>(dragHandler_, data_, [](auto& h, auto& e) { h.OnDrag(e); });
}

void EventSystem::Release(Vec2 position, bool allowClick) {
  if (!pressed_) return;
  data_.delta = position - data_.position;
  data_.position = position;
  data_.pointerPress = pressObject_.get();
  Object* over = TopmostUnder(position);
  data_.pointerOver = over;

  // What lies under the pointer is settled before any handler can move things around.
  bool clicks = allowClick && clickHandler_ && FindHandler<PointerClickHandler>(over) == clickHandler_.get();
  // A drag whose handler has gone has nothing left to drop.
  Ref<Component> drop(dragging_ && dragHandler_ ? FindHandler<DropHandler>(over) : nullptr);

  Deliver<PointerUpHandler>(upHandler_, data_, [](auto& h, auto& e) { h.OnPointerUp(e); });
  if (clicks) Deliver<PointerClickHandler>(clickHandler_, data_, [](auto& h, auto& e) { h.OnPointerClick(e); });
  if (dragging_) {
    Deliver<DropHandler>(drop, data_, [](auto& h, auto& e) { h.OnDrop(e); });
    Deliver<EndDragHandler>(dragHandler_, data_, [](auto& h, auto& e) { h.OnEndDrag(e); });
  }

  pressed_ = dragging_ = data_.dragging = false;
  pressObject_.Reset();
  pressHandler_.Reset();
  upHandler_.Reset();
  clickHandler_.Reset();
  dragHandler_.Reset();
}

}  // namespace engine
