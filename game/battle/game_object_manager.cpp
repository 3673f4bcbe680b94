/*
 * Hands out pool roots from a cache keyed by name, building a root when the entry is absent or its
 * object is gone.
 */
#include "game/battle/game_object_manager.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_state.h"

namespace game {

GameObjectManager& GameObjectManager::Instance(engine::Scene& scene) {
  return StateOf(scene).shared.Own<GameObjectManager>(scene);
}

engine::Object* GameObjectManager::GetPool(const std::string& poolName) {
  auto found = poolDict.find(poolName);
  if (found != poolDict.end())
    if (engine::Object* root = found->second.get()) return root;

  engine::Object* manager = scene_.Find(kPoolManagerName);
  if (!manager) {
    scene_.log().Error(std::string("GameObjectManager: no \"") + kPoolManagerName + "\" in the scene; made one");
    manager = scene_.CreateObject(kPoolManagerName);
  }
  engine::Object* root = manager->CreateChild(poolName + kPoolSuffix);
  root->SetActive(false);
  // The subscript adds the entry or reuses the one whose object is gone, so a name has at most one
  // entry.
  poolDict[poolName].Reset(root);
  return root;
}

}  // namespace game
