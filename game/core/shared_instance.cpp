#include "game/core/shared_instance.h"

namespace game {

namespace {
// The root object's life token tells whether the scene still exists.
engine::Ref<engine::Object> lookupRoot;
engine::Scene* lookupScene = nullptr;
}  // namespace

void SetLookupScene(engine::Scene& scene) {
  lookupScene = &scene;
  lookupRoot.Reset(&scene.root());
}

engine::Scene* LookupScene() { return lookupRoot ? lookupScene : nullptr; }

}  // namespace game
