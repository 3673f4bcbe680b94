// Component: behaviour attached to an object.
//
// Lifecycle, as the scene calls it:
//   OnCreate()       once, when the object is first in an active tree (creation)
//   OnActivate()     each time it becomes active and enabled
//   OnFirstActive()  once, before its first frame, when it is both active and enabled;
//                    a component switched off at creation starts only when switched on
//   OnFrame()        every frame while active and enabled, in scene order
//   OnDeactivate()   each time it stops being active and enabled
//   OnFocusChanged(bool)  when the application gains or loses focus
//   OnDestroyed()    when destroyed (end of frame)
//
// A component that does not override OnFrame() costs nothing per frame: it never joins the
// scene's frame list. One that overrides it and has nothing to do can call the default
// OnFrame(), which reports "no per-frame work"; the scene then drops it from the list.
//
// Every component type names itself with ENGINE_COMPONENT(Type), which also gives it
// a copy for Scene::Spawn(original) when the type is copyable.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slab.h"

namespace engine {

class Object;
class Scene;
struct Time;

// Public fields a component shows to the automation driver: "Component.field" -> value.
using FieldValue = std::variant<bool, long long, double, std::string>;
struct FieldList {
  std::vector<std::pair<std::string, FieldValue>> items;
  void Add(std::string name, bool v) { items.emplace_back(std::move(name), v); }
  void Add(std::string name, int v) { items.emplace_back(std::move(name), static_cast<long long>(v)); }
  void Add(std::string name, long long v) { items.emplace_back(std::move(name), v); }
  void Add(std::string name, float v) { items.emplace_back(std::move(name), static_cast<double>(v)); }
  void Add(std::string name, double v) { items.emplace_back(std::move(name), v); }
  void Add(std::string name, std::string v) { items.emplace_back(std::move(name), std::move(v)); }
  void Add(std::string name, const char* v) { items.emplace_back(std::move(name), std::string(v)); }
};

using RoutineId = long long;

class Component {
 public:
  Component() = default;
  Component(const Component& other);  // copies settings, never the owner or lifecycle state
  Component& operator=(const Component&) = delete;
  virtual ~Component();
  // Components of every type are made and freed with each spawned object: their blocks come
  // from the slab pools by size (a virtual destructor hands the right size back).
  static void* operator new(std::size_t size) { return TakeSized(size); }
  static void operator delete(void* p, std::size_t size) { GiveSized(p, size); }

  virtual const char* typeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;

  // ---- Owner -----------------------------------------------------------------------
  Object& object() const { return *object_; }
  Scene& scene() const;
  const Time& time() const;
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  // ---- Enabling --------------------------------------------------------------------
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool activeAndEnabled() const;

  // ---- Lifecycle (override what you need) ------------------------------------------
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstActive() {}
  virtual void OnFrame() { noFrameWork_ = true; }
  // Whether the type overrides OnFrame (ENGINE_COMPONENT answers it). Most spawned parts
  // (images, texts) do not, and placing each in the frame list for a single empty call
  // cost more than anything else about spawning them.
  virtual bool HasFrameWork() const { return true; }
  virtual void OnDeactivate() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*focused*/) {}

  // ---- Inspection ------------------------------------------------------------------
  virtual void DescribeFields(FieldList& /*out*/) const {}

  // ---- Routines and delayed calls ----------------------------------------------------
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls `fn` after `delaySeconds` of scaled time, under `name` (for CancelCall).
  // Delayed calls go on while the object is inactive; they end with the component.
  void CallLater(std::string name, float delaySeconds, std::function<void()> fn);
  void CancelCall(std::string_view name);
  bool IsCallPending(std::string_view name) const;

 private:
  friend class Object;
  friend class Scene;
  friend class RoutineRunner;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnActivate has run without a matching OnDeactivate
  bool noFrameWork_ = false;
  bool inFrameList_ = false;
  // Has started a routine or a delayed call: the rest (most components) are let go
  // without a look through the runner's lists.
  bool hasRoutines_ = false;
  std::shared_ptr<LifeToken> life_ = NewLifeToken();
};

namespace detail {

// Whether components of `c`'s type are Ts, remembered by type. A dynamic_cast that fails
// compares type names, and walks of the scene ask it of every component they pass; the
// answer depends on the type alone, so a type's first ask is the only real one.
template <class T>
bool IsA(const Component& c) {
  struct Known {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  thread_local std::array<Known, 128> known{};
  const std::type_info* type = &typeid(c);
  Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
  if (slot.type != type) slot = {type, dynamic_cast<const T*>(&c) != nullptr};
  return slot.is;
}

template <class T>
std::unique_ptr<Component> CloneIfCopyable(const T& self) {
  if constexpr (std::is_copy_constructible_v<T>)
    return std::make_unique<T>(self);
  else
    return nullptr;
}
}  // namespace detail

// dynamic_cast<T*>(component), quick for every type after the first of each: for a
// component type the downcast, for an interface (a pointer handler) the cross-cast.
template <class T, class C>
T* CastComponent(C* component) {
  static_assert(std::is_base_of_v<Component, std::remove_cv_t<C>>);
  if (!component || !detail::IsA<std::remove_cv_t<T>>(*component)) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);
}

}  // namespace engine

#define ENGINE_COMPONENT(Type)                                                                                     \
 public:                                                                                                           \
  static constexpr const char* kTypeName = #Type;                                                                  \
  const char* typeName() const override { return kTypeName; }                                                      \
  std::unique_ptr<::engine::Component> Clone() const override { return ::engine::detail::CloneIfCopyable(*this); } \
  bool HasFrameWork() const override {                                                                             \
    return !std::is_same_v<decltype(&Type::OnFrame), void (::engine::Component::*)()>;                             \
  }                                                                                                                \
                                                                                                                   \
 private:
