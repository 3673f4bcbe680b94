// GameObjectManager: named roots for pooled objects, kept under the scene object
// "PoolManager".
//
// GetPool("coin") returns the root registered under that name; the first call makes it: a
// new, inactive object "coin_Pool" under "PoolManager" (which the scene content provides;
// a scene without one gets it at the top level). Roots live in the game's scene (the one
// SetLookupScene names); a destroyed root is made again on the next call.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

namespace game {

class GameObjectManager {
 public:
  static GameObjectManager& Instance();
  // Forgets every registered root (a new game, a test).
  static void ResetInstance();

  // The root of the pool `poolName`; null when there is no scene.
  engine::Object* GetPool(const std::string& poolName);

  static constexpr const char* kPoolManagerName = "PoolManager";
  static constexpr const char* kPoolSuffix = "_Pool";

 private:
  static std::unique_ptr<GameObjectManager> _Instance;
  std::map<std::string, engine::Ref<engine::Object>> poolDict;
};

}  // namespace game
