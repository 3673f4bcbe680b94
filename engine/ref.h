// Weak references to scene objects and components.
//
// Everything in a scene is owned by the tree. Anyone else holds a Ref, which reads as
// empty once its target has been destroyed (at the end of the frame that asked for it).
#pragma once
#include <memory>

#include "engine/slab.h"

namespace engine {

// Owned by every object and component; Refs watch it.
struct LifeToken {};

// Every frame each tween and many Refs ask whether their target still lives, which reads the
// token's control block: from a slab those blocks share cache lines instead of costing a
// miss each.
inline std::shared_ptr<LifeToken> NewLifeToken() { return std::allocate_shared<LifeToken>(SlabAllocator<LifeToken>{}); }

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? target->lifeToken() : std::weak_ptr<LifeToken>{};
  }
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
