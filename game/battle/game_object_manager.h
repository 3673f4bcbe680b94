// GameObjectManager: named roots for pooled objects, kept under the scene object
// "PoolManager".
//
// GetPool("coin") returns the root registered under that name; the first call makes it: a
// new, inactive object "coin_Pool" under "PoolManager" (which the scene content provides;
// a scene without one gets it at the top level). Each game has its own, whose roots live
// in that game's scene; a destroyed root is made again on the next call.
#pragma once
#include <map>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

namespace game {

class GameObjectManager {
 public:
  // The manager of the game of `scene`, made on first use and gone with the game.
  static GameObjectManager& Instance(engine::Scene& scene);
  explicit GameObjectManager(engine::Scene& scene) : scene_(scene) {}

  // The root of the pool `poolName`.
  engine::Object* GetPool(const std::string& poolName);

  static constexpr const char* kPoolManagerName = "PoolManager";
  static constexpr const char* kPoolSuffix = "_Pool";

 private:
  engine::Scene& scene_;
  std::map<std::string, engine::Ref<engine::Object>> poolDict;
};

}  // namespace game
