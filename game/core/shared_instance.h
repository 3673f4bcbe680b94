// SharedInstances: what one game keeps by class for the components of its scene: the scene's
// one UIManager, BossController, AudioManger, ... as last found, and the helpers that live
// as long as the game (its object pool, ...). The game state holds one; core knows none of
// the classes it keeps, so the folders above keep theirs here too.
//
// A class's accessor asks its own scene's store, never a process-wide one, so two scenes
// alive at once never see each other's:
//
//   UIManager* UIManager::instance(engine::Scene& scene) {
//     return StateOf(scene).shared.Find<UIManager>(scene, FirstActive<UIManager>);
//   }
//
// A found component is the answer while it lives; once it is destroyed the store searches
// the scene again (possibly finding none). Nothing is ever created by a lookup, and a lookup
// that finds its component costs no walk of the scene, so it may run every frame.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace game {

// The usual search: the first active component of the class in scene order.
template <class T>
T* FirstActive(engine::Scene& scene) {
  return scene.FindComponent<T>();
}

class SharedInstances {
 public:
  // The component of class T kept from the last search while it lives, else what `search`
  // finds in `scene` now, kept for the next call.
  template <class T>
  T* Find(engine::Scene& scene, T* (*search)(engine::Scene&)) {
    if (engine::Component* live = FoundSlot(Key<T>()).get()) return static_cast<T*>(live);
    T* found = search(scene);
    // Looked up again: a search may itself have asked for another class and grown the list.
    FoundSlot(Key<T>()).Reset(found);
    return found;
  }

  // The game's one T, made from `args` on the first call and gone with the game.
  template <class T, class... Args>
  T& Own(Args&&... args) {
    const void* key = Key<T>();
    for (Owned& o : owned_)
      if (o.key == key) return *static_cast<T*>(o.object.get());
    owned_.push_back({key, std::make_shared<T>(std::forward<Args>(args)...)});
    return *static_cast<T*>(owned_.back().object.get());
  }

 private:
  // One address per class, the same in every file that asks.
  template <class T>
  static inline constexpr char kKey = 0;
  template <class T>
  static const void* Key() {
    return &kKey<T>;
  }

  // The scene has a handful of shared classes: a short list beats a hash.
  engine::Ref<engine::Component>& FoundSlot(const void* key) {
    for (Found& f : found_)
      if (f.key == key) return f.component;
    return found_.emplace_back(Found{key, {}}).component;
  }

  struct Found {
    const void* key;
    engine::Ref<engine::Component> component;
  };
  struct Owned {
    const void* key;
    std::shared_ptr<void> object;
  };
  std::vector<Found> found_;
  std::vector<Owned> owned_;
};

}  // namespace game
