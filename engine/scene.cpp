#include "engine/scene.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/routine_runner.h"
#include "engine/tween.h"
#include "engine/ui/events.h"

namespace engine {

Scene::Scene(Services services) : services_(services) {
  root_ = std::make_unique<Object>(*this, "");
  root_->activeInTree_ = true;
  tweens_ = std::make_unique<TweenManager>();
  events_ = std::make_unique<EventSystem>(*this);
  routines_ = std::make_unique<RoutineRunner>(services_.log);
}

Scene::~Scene() {
  // Routine frames may hold Refs and raw pointers into the tree: end them first.
  routines_.reset();
  tweens_.reset();
  root_.reset();
}

// ---- Tree ----------------------------------------------------------------------------------

Object* Scene::CreateObject(std::string name, Object* parent) {
  if (!parent) parent = root_.get();
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object* o = owned.get();
  o->parent_ = parent;
  o->activeInTree_ = parent->activeInTree_;
  parent->children_.push_back(std::move(owned));
  parent->MarkPointerArea(false);
  return o;
}

Object* Scene::Find(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  if (first.empty()) return nullptr;
  const auto it = names_.find(first);
  if (it == names_.end() || it->second.count == 0) return nullptr;
  Name& entry = it->second;
  Object* start = entry.first.get();
  if (!start || start->name() != first || entry.firstTakes != entry.takes || entry.firstOrder != orderChanges_) {
    start = root_->FindDescendant(first);
    entry.first.Reset(start);
    entry.firstTakes = entry.takes;
    entry.firstOrder = orderChanges_;
  }
  if (!start || slash == std::string_view::npos) return start;
  return start->Find(path.substr(slash + 1));
}

std::vector<Object*> Scene::FindAllByName(std::string_view name) {
  std::vector<Object*> out;
  for (auto& c : root_->children_)
    c->Visit([&](Object& o) {
      if (o.name() == name) out.push_back(&o);
    });
  return out;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) {
  std::vector<Object*> out;
  for (auto& c : root_->children_)
    c->Visit([&](Object& o) {
      if (o.tag() == tag) out.push_back(&o);
    });
  return out;
}

// ---- Templates and copies ------------------------------------------------------------------

Object* Scene::Spawn(std::string_view templatePath, Object* parent) {
  const TemplateBuilder* build = services_.resources ? services_.resources->FindTemplate(templatePath) : nullptr;
  if (!build) {
    if (services_.log) services_.log->Error("no template at \"" + std::string(templatePath) + "\"");
    return nullptr;
  }
  size_t slash = templatePath.rfind('/');
  std::string_view last = slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1);
  constexpr std::string_view kClone = "(Clone)";
  std::string name;
  name.reserve(last.size() + kClone.size());
  name.append(last).append(kClone);
  ++buildDepth_;
  Object* o = CreateObject(std::move(name), parent);
  (*build)(*o);
  --buildDepth_;
  if (buildDepth_ == 0) WakeTree(*o);
  return o;
}

namespace {
void CopyInto(const Object& from, Object& to) {
  to.SetTag(from.tag());
  to.SetLocalPosition(from.localPosition());
  to.SetRotation(from.rotation());
  to.SetScale(from.scale());
  to.SetSize(from.size());
  to.SetPivot(from.pivot());
  to.SetOnlyLooks(from.onlyLooks());
  for (auto& c : from.components())
    if (auto copy = c->Clone()) to.AddComponent(std::move(copy));
  for (int i = 0; i < from.childCount(); ++i) {
    const Object& fc = *from.child(i);
    Object* tc = to.CreateChild(fc.name());
    CopyInto(fc, *tc);
    tc->SetActive(fc.ownActive());
  }
}
}  // namespace

Object* Scene::Spawn(const std::function<void(Object&)>& build, std::string name, Object* parent) {
  ++buildDepth_;
  Object* o = CreateObject(std::move(name), parent);
  if (build) build(*o);
  --buildDepth_;
  if (buildDepth_ == 0) WakeTree(*o);
  return o;
}

Object* Scene::Spawn(const Object& original, Object* parent) {
  ++buildDepth_;
  Object* o = CreateObject(original.name() + "(Clone)", parent);
  CopyInto(original, *o);
  o->SetActive(original.ownActive());
  --buildDepth_;
  if (buildDepth_ == 0) WakeTree(*o);
  return o;
}

// ---- Lifecycle plumbing ----------------------------------------------------------------------

void Scene::WakeComponent(Component& c) {
  Ref<Component> alive(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.OnCreate();
    if (!alive || !c.object().activeInTree()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnActivate();
    if (!alive) return;
  }
  if (c.enabled_ && !c.started_) startQueue_.emplace_back(&c);
  if (!c.inFrameList_ && !c.noFrameWork_ && !c.HasFrameWork()) c.noFrameWork_ = true;
  if (!c.inFrameList_ && !c.noFrameWork_) {
    c.inFrameList_ = true;
    joining_.push_back(&c);
  }
}

namespace {
// Takes what a snapshot pushed off a reused stack again, however the calls in between end.
template <class T>
class SnapshotScope {
 public:
  explicit SnapshotScope(std::vector<T>& stack) : stack_(stack), base_(stack.size()) {}
  ~SnapshotScope() { stack_.resize(base_); }
  SnapshotScope(const SnapshotScope&) = delete;
  SnapshotScope& operator=(const SnapshotScope&) = delete;
  size_t begin() const { return base_; }

 private:
  std::vector<T>& stack_;
  size_t base_;
};
}  // namespace

void Scene::WakeTree(Object& top) {
  if (!loaded_ || !top.activeInTree()) return;
  SnapshotScope scope(objectSnapshots_);
  top.Visit([&](Object& o) { objectSnapshots_.emplace_back(&o); });
  const size_t end = objectSnapshots_.size();
  for (size_t i = scope.begin(); i < end; ++i)
    if (Object* o = objectSnapshots_[i].get(); o && o->activeInTree()) OnBecameActive(*o);
}

void Scene::OnComponentAttached(Component& c) {
  if (loaded_ && buildDepth_ == 0 && c.object().activeInTree()) WakeComponent(c);
}

void Scene::OnBecameActive(Object& o) {
  if (!loaded_ || buildDepth_ > 0 || o.components_.empty()) return;
  SnapshotScope scope(componentSnapshots_);
  for (auto& c : o.components_) componentSnapshots_.emplace_back(c.get());
  const size_t end = componentSnapshots_.size();
  for (size_t i = scope.begin(); i < end; ++i)
    if (Component* c = componentSnapshots_[i].get(); c && o.activeInTree()) WakeComponent(*c);
}

void Scene::OnBecameInactive(Object& o) {
  if (!loaded_ || buildDepth_ > 0 || o.components_.empty()) return;
  SnapshotScope scope(componentSnapshots_);
  for (auto& c : o.components_) componentSnapshots_.emplace_back(c.get());
  const size_t end = componentSnapshots_.size();
  for (size_t i = scope.begin(); i < end; ++i) {
    Component* c = componentSnapshots_[i].get();
    if (!c) continue;
    routines_->StopAll(*c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDeactivate();
    }
  }
}

void Scene::OnEnabledChanged(Component& c) {
  if (!loaded_ || buildDepth_ > 0) return;
  if (c.enabled_) {
    if (c.object().activeInTree()) WakeComponent(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDeactivate();
  }
}

void Scene::QueueDestroy(Object& o) { destroyObjects_.emplace_back(&o); }
void Scene::QueueDestroy(Component& c) { destroyComponents_.emplace_back(&c); }

// ---- Running -----------------------------------------------------------------------------------

void Scene::Load() {
  loaded_ = true;
  WakeTree(*root_);
  RunStarts();
}

void Scene::RunStarts() {
  // What joins during these calls waits for the next round; both buffers are kept.
  starting_.swap(startQueue_);
  for (auto& r : starting_) {
    Component* c = r.get();
    if (!c || c->started_ || !c->activeAndEnabled()) continue;
    c->started_ = true;
    c->OnFirstActive();
  }
  starting_.clear();
}

namespace {

// Depth-first, pre-order: scene order. Plain recursion, no std::function per object.
void CollectFrameWork(const Object& o, std::vector<Component*>& out) {
  for (auto& c : o.components())
    if (Scene::InFrameList(*c)) out.push_back(c.get());
  for (int i = 0; i < o.childCount(); ++i) CollectFrameWork(*o.child(i), out);
}

// Where a joining component sits in the tree, worked out once for all the comparisons that
// place it in the frame list: each comparison then walks up the other component's
// ancestors only, and settles the order of two siblings by looking on the shorter side of
// the joining one (a new object, appended last, has nothing after it).
class TreePlace {
 public:
  TreePlace(std::vector<const Object*>& chain, std::vector<int>& index) : chain_(chain), index_(index) {}

  void Reset(const Component& c) {
    c_ = &c;
    chain_.clear();
    index_.clear();
    for (const Object* o = &c.object(); o; o = o->parent()) {
      chain_.push_back(o);
      index_.push_back(-1);
    }
  }

  // True when the joining component comes before `b` in scene order (components of one
  // object: in their order).
  bool Before(const Component* b) {
    const Object* ob = &b->object();
    if (ob == chain_[0]) {
      for (auto& c : ob->components()) {
        if (c.get() == c_) return true;
        if (c.get() == b) return false;
      }
      return false;
    }
    // The nearest common ancestor: b's side is brought up to the joining object's depth,
    // then both sides go up together until they meet.
    size_t depth = 0;
    for (const Object* o = ob->parent(); o; o = o->parent()) ++depth;
    const size_t joiningDepth = chain_.size() - 1;
    const Object* o = ob;
    const Object* below = nullptr;  // the child of `o` on b's side
    for (; depth > joiningDepth; --depth) below = o, o = o->parent();
    size_t k = joiningDepth - depth;  // chain_[k] is as deep as `o`
    for (; o != chain_[k]; ++k) {
      below = o, o = o->parent();
      if (!o || k + 1 >= chain_.size()) return false;  // not in the same tree
    }
    if (k == 0) return true;   // the joining object is an ancestor of b's: updated first
    if (!below) return false;  // b's object is an ancestor of the joining one
    const int at = IndexAt(k - 1), n = o->childCount();
    if (at < n - 1 - at) {
      for (int i = 0; i < at; ++i)
        if (o->child(i) == below) return false;
      return true;
    }
    for (int i = at + 1; i < n; ++i)
      if (o->child(i) == below) return true;
    return false;
  }

 private:
  // chain_[k]'s place among its siblings, sought once, from the back.
  int IndexAt(size_t k) {
    if (index_[k] < 0) {
      const Object* parent = chain_[k + 1];
      int i = parent->childCount();
      while (i-- > 0 && parent->child(i) != chain_[k]) {}
      index_[k] = i;
    }
    return index_[k];
  }

  const Component* c_ = nullptr;
  std::vector<const Object*>& chain_;  // the joining component's object first, the root last
  std::vector<int>& index_;            // chain_[k]'s index in chain_[k + 1], -1 until sought
};

}  // namespace

bool Scene::InFrameList(const Component& c) { return c.inFrameList_; }

void Scene::RebuildFrameList() {
  frameList_.clear();
  joining_.clear();
  CollectFrameWork(*root_, frameList_);
  orderDirty_ = false;
}

void Scene::JoinFrameList() {
  // Most joins are newly spawned objects; placing each one beats walking the whole tree.
  // The components of one object or subtree join one after another, so the place after
  // the last one placed is tried first: it is the right one when the list's order around
  // it agrees.
  size_t hint = 0;
  TreePlace place(placeChain_, placeIndex_);
  const auto before = [&](const Component*, const Component* b) { return place.Before(b); };
  for (Component* c : joining_) {
    if (!c->inFrameList_) continue;
    place.Reset(*c);
    const bool fitsHint = hint > 0 && hint <= frameList_.size() && !place.Before(frameList_[hint - 1]) &&
                          (hint == frameList_.size() || place.Before(frameList_[hint]));
    const auto at = fitsHint ? frameList_.begin() + static_cast<std::ptrdiff_t>(hint)
                             : std::upper_bound(frameList_.begin(), frameList_.end(), c, before);
    hint = static_cast<size_t>(frameList_.insert(at, c) - frameList_.begin()) + 1;
  }
  joining_.clear();
}

void Scene::RunFrame(float unscaledDeltaSeconds) {
  // time
  time_.realDelta = unscaledDeltaSeconds;
  time_.delta = unscaledDeltaSeconds * time_.speed;
  time_.elapsed += time_.delta;
  time_.realElapsed += unscaledDeltaSeconds;
  ++time_.frameCount;
  routines_->SetFrame(time_.frameCount);
  if (services_.clock) services_.clock->Advance(unscaledDeltaSeconds);

  // start
  RunStarts();

  // input
  events_->Process(input_.BeginFrame());

  // update (components joining during the loop start next frame)
  if (orderDirty_)
    RebuildFrameList();
  else if (!joining_.empty())
    JoinFrameList();
  // A copy, as components may join or leave the list from their OnFrame; its buffer is kept.
  frameRun_.assign(frameList_.begin(), frameList_.end());
  bool dropped = false;
  for (Component* c : frameRun_) {
    // activeAndEnabled() spelled out: this test runs for every component every frame, and a
    // component in the list always has its object.
    if (!c->inFrameList_ || !c->started_ || !c->enabled_ || !c->object_->activeInTree_) continue;
    c->OnFrame();
    if (c->noFrameWork_) {
      c->inFrameList_ = false;
      dropped = true;
    }
  }
  if (dropped) std::erase_if(frameList_, [](Component* c) { return !c->inFrameList_; });

  // routines, 6. tweens
  routines_->Tick(time_);
  tweens_->Tick(time_.delta, time_.realDelta);

  // destroy
  FlushDestroyed();

  // settings
  if (services_.prefs)
    services_.prefs->Tick(time_.realElapsed, services_.app ? services_.app->wallSeconds() : time_.realElapsed);
}

void Scene::FlushDestroyed() {
  // OnDestroyed may destroy more; keep going until nothing is queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto& objects = destroyingObjects_;
    auto& components = destroyingComponents_;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);

    auto retire = [&](Component& c) {
      routines_->RemoveOwner(c);
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDeactivate();
      }
      if (c.awoken_) c.OnDestroyed();
      c.inFrameList_ = false;
    };
    for (auto& r : objects)
      if (Object* o = r.get())
        o->Visit([&](Object& d) {
          for (auto& c : d.components_) retire(*c);
        });
    for (auto& r : components)
      if (Component* c = r.get()) retire(*c);
    // Drop the raw pointers before anything is freed.
    std::erase_if(frameList_, [](Component* c) { return !c->inFrameList_; });
    std::erase_if(joining_, [](Component* c) { return !c->inFrameList_; });

    for (auto& r : objects)
      if (Object* o = r.get()) o->DetachFromParent();  // the returned owner frees it here
    for (auto& r : components)
      if (Component* c = r.get()) {
        Object& owner = c->object();
        std::erase_if(owner.components_, [&](auto& p) { return p.get() == c; });
        owner.MarkPointerParts();
      }
    objects.clear();
    components.clear();
  }
}

void Scene::SetFocus(bool focused) {
  std::vector<Ref<Component>> all;
  root_->Visit([&](Object& o) {
    if (!o.activeInTree()) return;
    for (auto& c : o.components_) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get(); c && c->activeAndEnabled()) c->OnFocusChanged(focused);
}

}  // namespace engine
