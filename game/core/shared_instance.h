// Shared instances: how components find the one UIManager, PlayerController, ...
//
// The accessor of such a class keeps a Ref in its `_instance`. While that Ref points at a
// live component it is the answer; once the component is destroyed the Ref reads empty and
// the lookup searches the game's scene again for the first active component of the class
// (possibly finding none). Nothing is ever created by a lookup.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace game {

// The scene lookups search: set by the scene content when it builds the main scene (and by
// tests that build their own). Reads null once that scene is gone.
void SetLookupScene(engine::Scene& scene);
engine::Scene* LookupScene();

template <class T>
T* FindSharedInstance(engine::Ref<T>& slot) {
  if (T* live = slot.get()) return live;
  engine::Scene* scene = LookupScene();
  slot.Reset(scene ? scene->FindComponent<T>() : nullptr);
  return slot.get();
}

}  // namespace game
