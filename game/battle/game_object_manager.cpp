/*
 * GetPool answers from a map of references held by one lazily created instance, and turns to the
 * scene only on a miss.
 */
#include "game/battle/game_object_manager.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/shared_instance.h"

namespace game {

std::unique_ptr<GameObjectManager> GameObjectManager::_Instance;

GameObjectManager& GameObjectManager::Instance() {
  if (!_Instance) _Instance = std::make_unique<GameObjectManager>();
  return *_Instance;
}

// A reference taken from Instance() earlier dangles after this; the next call starts with an empty
// map.
void GameObjectManager::ResetInstance() { _Instance.reset(); }

engine::Object* GameObjectManager::GetPool(const std::string& poolName) {
  // An entry whose object is gone counts as a miss, and its reference is overwritten below.
  auto found = poolDict.find(poolName);
  if (found != poolDict.end())
    if (engine::Object* root = found->second.get()) return root;

  engine::Scene* scene = LookupScene();
  if (!scene) return nullptr;
  engine::Object* manager = scene->Find(kPoolManagerName);
  if (!manager) {
    scene->log().Error(std::string("GameObjectManager: no \"") + kPoolManagerName + "\" in the scene; made one");
    manager = scene->CreateObject(kPoolManagerName);
  }
  engine::Object* root = manager->CreateChild(poolName + kPoolSuffix);
  root->SetActive(false);
  poolDict[poolName].Reset(root);
  return root;
}

}  // namespace game
