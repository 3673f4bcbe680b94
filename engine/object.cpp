#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/component.h"
#include "engine/scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Object::Turn Object::Turn::By(float degrees) {
  if (degrees == 0) return {};
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {false, c, s};
}

Vec2 Object::Turn::Apply(Vec2 p) const {
  if (none) return p;
  return {p.x * cos - p.y * sin, p.x * sin + p.y * cos};
}

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), nameCount_(&scene_->NameTaken(name_)) {}
Object::~Object() { --*nameCount_; }

void Object::SetName(std::string name) {
  --*nameCount_;
  name_ = std::move(name);
  nameCount_ = &scene_->NameTaken(name_);
}

std::string Object::path() const {
  if (!parent_) return "";
  std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == segment) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* deeper = c->FindDescendant(name)) return deeper;
  }
  return nullptr;
}

Object* Object::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

bool Object::IsDescendantOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::unique_ptr<Object> Object::DetachFromParent() {
  if (!parent_) return nullptr;
  parent_->MarkPointerArea(false);
  auto& siblings = parent_->children_;
  // From the back: what goes is mostly short-lived, spawned late under a crowded parent.
  // The siblings passed on the way are the ones that close the gap, so the search moves each
  // one place forward as it goes: one pass instead of a search and then an erase.
  std::unique_ptr<Object> carried;
  for (size_t i = siblings.size(); i-- > 0;) {
    siblings[i].swap(carried);
    if (carried.get() == this) break;
  }
  siblings.pop_back();
  parent_ = nullptr;
  return carried;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
  if (!parent_) return;  // the root stays where it is
  if (!newParent) newParent = &scene_->root();
  if (newParent == this || newParent->IsDescendantOf(this)) return;
  Vec2 worldPos = position();
  Vec2 oldWorldScale = worldScale();
  float worldRot = worldRotation();
  std::unique_ptr<Object> owned = DetachFromParent();
  parent_ = newParent;
  newParent->children_.push_back(std::move(owned));
  newParent->MarkPointerArea(false);  // this object may have been stale already: the walk up would stop here
  InvalidateWorld();                  // scale_ and rotation_ are set directly below: the cache is dirty already
  if (keepWorld) {
    Vec2 ps = newParent->worldScale();
    scale_ = {ps.x != 0 ? oldWorldScale.x / ps.x : oldWorldScale.x,
              ps.y != 0 ? oldWorldScale.y / ps.y : oldWorldScale.y};
    rotation_ = worldRot - newParent->worldRotation();
    SetPosition(worldPos);
  }
  scene_->MarkOrderDirty();
  RefreshActiveInTree(newParent->activeInTree_);
}

int Object::indexInParent() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetIndexInParent(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = indexInParent();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == from) return;
  std::unique_ptr<Object> owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(owned));
  scene_->MarkOrderDirty();
}

void Object::SetActive(bool active) {
  if (ownActive_ == active) return;
  ownActive_ = active;
  bool parentActive = parent_ ? parent_->activeInTree_ : true;
  RefreshActiveInTree(parentActive);
}

void Object::SettleActiveInTree(bool parentActive, std::vector<Ref<Object>>& turnedOn,
                                std::vector<Ref<Object>>& turnedOff) {
  bool now = parentActive && ownActive_;
  if (now == activeInTree_) return;
  activeInTree_ = now;
  (now ? turnedOn : turnedOff).emplace_back(this);
  for (auto& c : children_) c->SettleActiveInTree(now, turnedOn, turnedOff);
}

void Object::RefreshActiveInTree(bool parentActive) {
  // First settle every flag, then run the lifecycle calls: they may change the tree. The
  // lists live on the scene's two stacks, whose buffers are kept: a call that switches
  // objects in turn puts its own lists on top and takes them off again. They are read by
  // index, as those pushes may move the buffers.
  auto& on = scene_->turnedOn_;
  auto& off = scene_->turnedOff_;
  struct Restore {
    std::vector<Ref<Object>>& list;
    size_t size;
    ~Restore() { list.resize(size); }
  } restoreOn{on, on.size()}, restoreOff{off, off.size()};
  SettleActiveInTree(parentActive, on, off);
  const size_t onEnd = on.size(), offEnd = off.size();
  for (size_t i = restoreOff.size; i < offEnd; ++i)
    if (Object* o = off[i].get()) scene_->OnBecameInactive(*o);
  for (size_t i = restoreOn.size; i < onEnd; ++i)
    if (Object* o = on[i].get(); o && o->activeInTree_) scene_->OnBecameActive(*o);
}

const Object::World& Object::world() const {
  if (!worldDirty_) return world_;
  World& w = world_;
  if (!parent_) {
    w.position = localPosition_;
    w.rotation = rotation_;
  } else {
    const World& up = parent_->world();
    // The root sits at the origin, unrotated, unscaled, whatever its own transform.
    w.position = parent_->parent_ ? up.position + up.turn.Apply(localPosition_ * up.scale) : localPosition_;
    w.rotation = up.rotation + rotation_;
  }
  // Multiplied from this object up, as the parents' product would round differently.
  Vec2 s = scale_;
  for (const Object* o = parent_; o; o = o->parent_) s = s * o->scale_;
  w.scale = s;
  w.turn = Turn::By(w.rotation);
  w.inverse = Turn::By(-w.rotation);
  worldDirty_ = false;
  return w;
}

void Object::InvalidateWorldBelow() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& c : children_) c->InvalidateWorldBelow();
}

Vec2 Object::position() const { return world().position; }

void Object::SetPosition(Vec2 world) { SetLocalPosition(parent_ ? parent_->WorldToLocal(world) : world); }

float Object::worldRotation() const { return world().rotation; }

Vec2 Object::worldScale() const { return world().scale; }

Vec2 Object::LocalToWorld(Vec2 local) const {
  if (!parent_) return local;  // the root sits at the origin, unrotated, unscaled
  const World& w = world();
  return w.position + w.turn.Apply(local * w.scale);
}

Vec2 Object::WorldToLocal(Vec2 world) const {
  if (!parent_) return world;
  const World& w = this->world();
  Vec2 d = w.inverse.Apply(world - w.position);
  Vec2 s = w.scale;
  return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y};
}

Rect Object::worldRect() const {
  Vec2 s = worldScale();
  float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
  Vec2 p = position();
  return {p.x - w * pivot_.x, p.y - h * pivot_.y, w, h};
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // Room for a few at once: most objects carry two to four, and spawned ones are many.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  MarkPointerParts();
  scene_->OnComponentAttached(c);
}

void Object::DestroyComponent(Component& component) {
  if (&component.object() == this) scene_->QueueDestroy(component);
}

void Object::Destroy() {
  if (destroyPending_ || !parent_) return;
  destroyPending_ = true;
  scene_->QueueDestroy(*this);
}

}  // namespace engine
