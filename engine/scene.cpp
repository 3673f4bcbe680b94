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
  return o;
}

Object* Scene::Find(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  if (first.empty() || !nameCounts_.contains(first)) return nullptr;
  Object* start = root_->FindDescendant(first);
  if (!start || slash == std::string_view::npos) return start;
  return start->Find(path.substr(slash + 1));
}

void Scene::NameDropped(const std::string& name) {
  const auto it = nameCounts_.find(name);
  if (it != nameCounts_.end() && --it->second == 0) nameCounts_.erase(it);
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
  std::string name(slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1));
  ++buildDepth_;
  Object* o = CreateObject(name, parent);
  (*build)(*o);
  o->SetName(o->name() + "(Clone)");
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
  std::vector<Ref<Component>> queue;
  queue.swap(startQueue_);
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c || c->started_ || !c->activeAndEnabled()) continue;
    c->started_ = true;
    c->OnFirstActive();
  }
}

namespace {

// Depth-first, pre-order: scene order. Plain recursion, no std::function per object.
void CollectFrameWork(const Object& o, std::vector<Component*>& out) {
  for (auto& c : o.components())
    if (Scene::InFrameList(*c)) out.push_back(c.get());
  for (int i = 0; i < o.childCount(); ++i) CollectFrameWork(*o.child(i), out);
}

// True when `a` comes before `b` in scene order (components of one object: in their order).
bool ComesBefore(const Component* a, const Component* b) {
  const Object* oa = &a->object();
  const Object* ob = &b->object();
  if (oa == ob) {
    for (auto& c : oa->components()) {
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  }
  // Ancestor chains, the object first; scenes are far shallower than this.
  constexpr int kMaxDepth = 64;
  const Object* ua[kMaxDepth];
  const Object* ub[kMaxDepth];
  int i = 0, j = 0;
  for (const Object* o = oa; o && i < kMaxDepth; o = o->parent()) ua[i++] = o;
  for (const Object* o = ob; o && j < kMaxDepth; o = o->parent()) ub[j++] = o;
  // Walk down from the root while the chains agree.
  while (i > 0 && j > 0 && ua[i - 1] == ub[j - 1]) --i, --j;
  if (i == 0) return true;   // a is an ancestor of b: updated first
  if (j == 0) return false;  // b is an ancestor of a
  // Two siblings under one parent: whichever comes first among its children. The search
  // runs from the last child, as the objects joining are mostly new ones, appended last.
  const Object* parent = ua[i - 1]->parent();
  for (int k = parent->childCount(); k-- > 0;) {
    const Object* c = parent->child(k);
    if (c == ua[i - 1]) return false;
    if (c == ub[j - 1]) return true;
  }
  return false;
}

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
  for (Component* c : joining_) {
    if (!c->inFrameList_) continue;
    const bool fitsHint = hint > 0 && hint <= frameList_.size() && !ComesBefore(c, frameList_[hint - 1]) &&
                          (hint == frameList_.size() || ComesBefore(c, frameList_[hint]));
    const auto at = fitsHint ? frameList_.begin() + static_cast<std::ptrdiff_t>(hint)
                             : std::upper_bound(frameList_.begin(), frameList_.end(), c, ComesBefore);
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
    if (!c->inFrameList_ || !c->started_ || !c->activeAndEnabled()) continue;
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
    std::vector<Ref<Object>> objects;
    objects.swap(destroyObjects_);
    std::vector<Ref<Component>> components;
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
        auto& list = c->object().components_;
        std::erase_if(list, [&](auto& p) { return p.get() == c; });
      }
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
