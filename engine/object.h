// Object: a named node of the scene tree.
//
// An object has a name, a tag, an own active flag, ordered children, a transform
// (local position, z rotation in degrees, scale) and a rectangle size with a pivot.
// Components give it behaviour. Objects are owned by their parent; other holders keep
// a Ref<Object>, which reads as empty once the object is destroyed.
//
// Positions are canvas units (720 x 1280, y up). An object's position is its pivot
// point; its rectangle extends size * pivot to the lower-left of that point.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/slab.h"

namespace engine {

class Component;
class Scene;

class Object {
 public:
  // An object's blocks, and those of its short component and child lists, come from the
  // slab pools: spawned objects come and go by the handful every frame.
  using ComponentList = std::vector<std::unique_ptr<Component>, SizedSlabAllocator<std::unique_ptr<Component>>>;
  using ChildList = std::vector<std::unique_ptr<Object>, SizedSlabAllocator<std::unique_ptr<Object>>>;
  static void* operator new(std::size_t size) { return TakeSized(size); }
  static void operator delete(void* p, std::size_t size) { GiveSized(p, size); }

  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // ---- Identity --------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  Scene& scene() const { return *scene_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  // Full path from the root, "Canvas/Panel/Button".
  std::string path() const;

  // ---- Tree ------------------------------------------------------------------------
  Object* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // In the header: scene walks and placing components in the frame list ask for children
  // by index in their inner loops.
  Object* child(int index) const {
    return index < 0 || index >= childCount() ? nullptr : children_[static_cast<size_t>(index)].get();
  }
  // Child path relative to this object: "Talent/damageBtn/gold". Inactive children count.
  Object* Find(std::string_view path) const;
  // First descendant (depth first, inactive included) with this name.
  Object* FindDescendant(std::string_view name) const;
  // Creates an empty child, appended last.
  Object* CreateChild(std::string name);
  // Moves this object under `parent` (appended last). With keepWorld the world position
  // stays where it is; otherwise the local position is kept.
  void SetParent(Object* parent, bool keepWorld = true);
  int indexInParent() const;
  void SetIndexInParent(int index);
  void MoveToLast() { SetIndexInParent(1 << 30); }
  bool IsDescendantOf(const Object* ancestor) const;
  // Visits this object and every descendant in scene (depth-first, pre-order) order.
  // A template, not a std::function: the scene walks subtrees on every spawn and destroy.
  template <class F>
  void Visit(F&& fn) {
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
  }

  // ---- Activation ------------------------------------------------------------------
  bool ownActive() const { return ownActive_; }
  bool activeInTree() const { return activeInTree_; }
  // Switching on runs creation / enable / first-active for what becomes active;
  // switching off disables and stops the routines of what becomes inactive.
  void SetActive(bool active);

  // ---- Transform -------------------------------------------------------------------
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    InvalidateWorld();
  }
  Vec2 position() const;  // world
  void SetPosition(Vec2 world);
  float rotation() const { return rotation_; }  // local z rotation, degrees
  void SetRotation(float degrees) {
    rotation_ = degrees;
    InvalidateWorld();
  }
  float worldRotation() const;
  Vec2 scale() const { return scale_; }
  void SetScale(Vec2 s) {
    scale_ = s;
    InvalidateWorld();
  }
  Vec2 worldScale() const;  // product of the scales up to the root
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) {
    size_ = s;
    MarkPointerArea(false);
  }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) {
    pivot_ = p;
    MarkPointerArea(false);
  }
  // The rectangle in world units (scale applied, rotation ignored).
  Rect worldRect() const;
  // A mark the game puts on an effect: nothing but the painter reads where this object is,
  // how big or how turned, and nothing in it catches the pointer. Where nothing draws the
  // scene, tweens that move, turn or scale it are not played (their callbacks still come on
  // time). Copies keep the mark.
  bool onlyLooks() const { return onlyLooks_; }
  void SetOnlyLooks(bool onlyLooks) { onlyLooks_ = onlyLooks; }
  Vec2 LocalToWorld(Vec2 local) const;
  Vec2 WorldToLocal(Vec2 world) const;

  // ---- Components ------------------------------------------------------------------
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // Takes an already built component (copies, tests).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  // Deferred like Destroy(): the component goes at the end of the frame.
  void DestroyComponent(Component& component);
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  // This object or the nearest ancestor carrying T.
  template <class T>
  T* GetInAncestors() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  // This object and its descendants in scene order.
  template <class T>
  T* GetInSubtree(bool includeInactive = false) const {
    T* found = nullptr;
    const_cast<Object*>(this)->VisitWhile([&](Object& o) {
      if (!includeInactive && !o.activeInTree()) return true;
      found = o.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInSubtree(bool includeInactive = false) const {
    std::vector<T*> out;
    const_cast<Object*>(this)->Visit([&](Object& o) {
      if (!includeInactive && !o.activeInTree()) return;
      for (auto& c : o.components_)
        if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
    });
    return out;
  }
  const ComponentList& components() const { return components_; }

  // ---- Kept for the pointer's hit test ---------------------------------------------
  // What the hit test (engine/ui/events.cpp) remembers of this subtree, so that a tap can
  // pass over whole subtrees it cannot land in. The bounds (min, max) hold the world
  // rectangle of every object of the subtree that carries a graphic of any state (active or
  // not, enabled or not, catching or not: a superset is always safe). The object marks them
  // stale itself whenever they could change: a move, turn or scale here or above, a new size
  // or pivot, a component or child added or gone; the hit test works them out again before
  // it reads them.
  struct PointerArea {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;           // some rectangle of the subtree could contain a point
    bool graphic = false;       // this object carries a graphic (of any state)
    bool member = false;        // this object carries a DrawInLayer (enabled or not)
    bool partsStale = true;     // its components changed: `graphic` and `member` are looked up again
    bool membersBelow = false;  // some descendant carries one
    bool stale = true;          // this object, or something below it, changed
    bool staleBelow = true;     // every object of the subtree moved: all are worked out again
    bool Contains(Vec2 p) const { return any && p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
  };
  PointerArea& pointerArea() const { return pointerArea_; }

  // ---- Lifetime --------------------------------------------------------------------
  // Deferred: the object, its children, components, routines and tweens go at the end
  // of the frame. Refs to them read as empty from then on.
  void Destroy();
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> component);
  // The same walk, stopped as soon as `fn` returns false; returns false when stopped.
  template <class F>
  bool VisitWhile(F&& fn) {
    if (!fn(*this)) return false;
    for (auto& c : children_)
      if (!c->VisitWhile(fn)) return false;
    return true;
  }
  void RefreshActiveInTree(bool parentActive);
  void SettleActiveInTree(bool parentActive, std::vector<Ref<Object>>& turnedOn, std::vector<Ref<Object>>& turnedOff);
  std::unique_ptr<Object> DetachFromParent();

  // A rotation with its cosine and sine worked out once.
  struct Turn {
    bool none = true;  // by zero degrees: points stay exactly as they are
    float cos = 1, sin = 0;
    static Turn By(float degrees);
    Vec2 Apply(Vec2 p) const;
  };
  // The world transform, worked out on first use and kept until this object or an
  // ancestor moves, turns, scales or changes parent: each frame far more objects are
  // read (every tween that places something in world space reads its parent) than
  // moved. Each value comes from the same float operations, in the same order, as a
  // walk up to the root would use, so cached and fresh values are identical.
  struct World {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Turn turn, inverse;  // by +rotation and by -rotation
  };
  const World& world() const;
  // Marks this object and its subtree for a fresh world transform. A dirty object's
  // descendants are all dirty (an object is only worked out after its ancestors), so
  // the walk stops at the first dirty one.
  void InvalidateWorld() {
    MarkPointerArea(true);
    InvalidateWorldBelow();
  }
  void InvalidateWorldBelow();
  // Marks the pointer area of this object (with its whole subtree when `wholeSubtree`) and of
  // its ancestors stale. A stale object's ancestors are all stale (the hit test works the
  // whole tree out at once), so the walk up stops at the first stale one.
  void MarkPointerArea(bool wholeSubtree) {
    if (wholeSubtree) pointerArea_.staleBelow = true;
    for (Object* o = this; o && !o->pointerArea_.stale; o = o->parent_) o->pointerArea_.stale = true;
  }
  // The same after a component came or went.
  void MarkPointerParts() {
    pointerArea_.partsStale = true;
    MarkPointerArea(false);
  }

  Scene* scene_;
  std::string name_;
  int* nameCount_;  // the scene's count of objects carrying name_
  std::string tag_ = "Untagged";
  Object* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  bool ownActive_ = true;
  bool activeInTree_ = false;
  bool destroyPending_ = false;
  bool onlyLooks_ = false;
  Vec2 localPosition_{};
  float rotation_ = 0;
  Vec2 scale_{1, 1};
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  mutable World world_;
  mutable bool worldDirty_ = true;
  mutable PointerArea pointerArea_;
  std::shared_ptr<LifeToken> life_ = NewLifeToken();
};

}  // namespace engine
