// Scene: the one tree of objects, and the frame loop that drives it.
//
// A frame (RunFrame) goes:
//   1. time      scaled and unscaled frame time, frame count, the device clock
//   2. start     OnFirstActive() of components that became active and enabled since last frame
//   3. input     this frame's pointer and key state; pointer events to the UI
//   4. update    OnFrame() of every active and enabled component, in scene order
//   5. routines  timed routines and delayed calls whose time has come
//   6. tweens    every running tween
//   7. destroy   objects and components destroyed during the frame go, with their
//                routines and tweens; Refs to them read as empty
//   8. settings  stored settings persist if dirty and due
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

class App;
class Audio;
class Clock;
class Component;
class EventSystem;
class Log;
class Prefs;
class Random;
class Resources;
class TweenManager;
class RoutineRunner;

// The platform the scene runs on. Every pointer must outlive the scene.
struct Services {
  App* app = nullptr;
  Prefs* prefs = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Log* log = nullptr;
  Resources* resources = nullptr;
  Audio* audio = nullptr;
};

// What a game keeps for one scene: its state, owned by the scene and gone with it (after
// the tree, so components may still read it while they are destroyed). The engine never
// looks inside; the game derives its own type and reaches it through Scene::model().
class SceneModel {
 public:
  virtual ~SceneModel() = default;
};

class Scene {
 public:
  explicit Scene(Services services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- Tree ------------------------------------------------------------------------
  // The invisible root; the scene's top-level objects are its children.
  Object& root() { return *root_; }
  // A new object, last child of `parent` (the root when null).
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // "A/B/C": A is the first object named so anywhere (depth first, inactive included),
  // each later segment a child of the previous one.
  Object* Find(std::string_view path);
  // Bookkeeping of the objects' names: an object made or renamed takes its name's count,
  // and gives it back (a decrement, no lookup) when renamed again or freed.
  int& NameTaken(const std::string& name) {
    Name& entry = names_[name];
    ++entry.takes;
    return ++entry.count;
  }
  std::vector<Object*> FindAllByName(std::string_view name);
  std::vector<Object*> FindAllWithTag(std::string_view tag);
  // First active component of type T in scene order (inactive too when asked).
  template <class T>
  T* FindComponent(bool includeInactive = false) {
    return root_->GetInSubtree<T>(includeInactive);
  }

  // ---- Templates and copies ----------------------------------------------------------
  // Builds the template registered at `path` as the last child of `parent` (the root when
  // null), named after the template's last path segment plus "(Clone)". Returns null and
  // logs an error for an unknown path.
  Object* Spawn(std::string_view templatePath, Object* parent);
  // Copies a live object with its children and copyable components.
  Object* Spawn(const Object& original, Object* parent);
  // Builds a template already looked up (a cached Resources builder) as the last child of
  // `parent` (the root when null), named `name`; lifecycle calls run once it is built.
  Object* Spawn(const std::function<void(Object&)>& build, std::string name, Object* parent);

  // ---- Running -----------------------------------------------------------------------
  // Creation (OnCreate, OnActivate) of everything active, in scene order, then OnFirstActive of
  // everything active and enabled: what a normal start does before the first frame.
  void Load();
  bool loaded() const { return loaded_; }
  void RunFrame(float unscaledDeltaSeconds);
  // The application gained or lost focus: OnFocusChanged on every active component.
  void SetFocus(bool focused);

  // ---- Services ----------------------------------------------------------------------
  Time& time() { return time_; }
  Input& input() { return input_; }
  TweenManager& tweens() { return *tweens_; }
  EventSystem& events() { return *events_; }
  RoutineRunner& routines() { return *routines_; }
  const Services& services() const { return services_; }
  App& app() const { return *services_.app; }
  Prefs& prefs() const { return *services_.prefs; }
  Clock& clock() const { return *services_.clock; }
  Random& random() const { return *services_.random; }
  Log& log() const { return *services_.log; }
  Resources& resources() const { return *services_.resources; }
  Audio& audio() const { return *services_.audio; }

  // ---- The game's model ----------------------------------------------------------------
  // Null until the game hands the scene its model; a model handed later replaces it.
  SceneModel* model() const { return model_.get(); }
  void SetModel(std::unique_ptr<SceneModel> model) { model_ = std::move(model); }

  // ---- Counters (benchmarks, tests) --------------------------------------------------
  size_t frameListSize() const { return frameList_.size() + joining_.size(); }
  static bool InFrameList(const Component& c);

 private:
  friend class Object;
  friend class Component;
  // Lifecycle plumbing called by Object and Component.
  void OnComponentAttached(Component& c);
  void OnBecameActive(Object& o);    // o just turned active in the tree
  void OnBecameInactive(Object& o);  // o just turned inactive in the tree
  void OnEnabledChanged(Component& c);
  void QueueDestroy(Object& o);
  void QueueDestroy(Component& c);
  void MarkOrderDirty() {
    orderDirty_ = true;
    ++orderChanges_;
  }
  void WakeComponent(Component& c);
  void WakeTree(Object& top);  // creation calls for everything active under `top`
  void FlushDestroyed();
  void RunStarts();
  void RebuildFrameList();  // the whole tree, after reparenting or reordering
  void JoinFrameList();     // places components that joined since the last frame

  Services services_;
  // Declared before the tree so that it is destroyed after it.
  std::unique_ptr<SceneModel> model_;
  // How many objects of this scene, in the tree or not, carry each name: a lookup of a name
  // that no object has (a dialog not open now) ends here instead of walking the tree. A name
  // whose count falls to zero keeps its entry (the names a game uses are a fixed few), so
  // the objects can hold on to their counts: references into the map stay valid.
  //
  // Each name also keeps the first object found with it, so a lookup by name walks the tree
  // only when the answer could have changed: the object is gone or renamed, an object took
  // the name since (it may sit earlier in the tree), or objects were moved or reordered.
  // Objects are only added as last children and freed, which leave the order of the others
  // as it was.
  struct Name {
    int count = 0;
    std::uint64_t takes = 0;  // objects made or renamed with this name, ever
    Ref<Object> first;
    std::uint64_t firstTakes = 0;  // `takes` and `orderChanges_` when `first` was looked up
    std::uint64_t firstOrder = 0;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Name, NameHash, std::equal_to<>> names_;
  std::uint64_t orderChanges_ = 0;  // reparentings and reorderings, ever
  std::unique_ptr<Object> root_;
  Time time_;
  Input input_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<RoutineRunner> routines_;
  bool loaded_ = false;
  int buildDepth_ = 0;  // >0 while a template is being built: no lifecycle calls yet
  bool orderDirty_ = true;
  std::vector<Component*> frameList_;  // components with per-frame work, scene order
  std::vector<Component*> joining_;    // joined since the last frame, not yet placed
  std::vector<Component*> frameRun_;   // the list as this frame runs it
  // Where a joining component sits in the tree, kept from join to join: a fresh pair of
  // buffers for every round of joins cost more allocations than the placing itself.
  std::vector<const Object*> placeChain_;
  std::vector<int> placeIndex_;
  std::vector<Ref<Component>> startQueue_;  // waiting for OnFirstActive
  std::vector<Ref<Component>> starting_;    // the queue as RunStarts works through it
  // Snapshots of the objects and components that lifecycle calls are about to run on, one
  // stack each so the buffers are reused: a call may spawn or switch objects, and that
  // takes its own snapshot on top.
  std::vector<Ref<Object>> objectSnapshots_;
  std::vector<Ref<Component>> componentSnapshots_;
  // The objects that an activity switch turned on and off, stacked the same way.
  std::vector<Ref<Object>> turnedOn_;
  std::vector<Ref<Object>> turnedOff_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // The destroy queues as FlushDestroyed works through them; the buffers are kept.
  std::vector<Ref<Object>> destroyingObjects_;
  std::vector<Ref<Component>> destroyingComponents_;
};

}  // namespace engine
