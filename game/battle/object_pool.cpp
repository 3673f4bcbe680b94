/*
 * Lends out copies of battle templates and takes them back switched off, so an idle copy is reused
 * before a new one is spawned. RecycleObj files a copy under the object's own name while GetObj
 * searches by the requested one, so a copy must keep its name to be found again. The lists hold
 * Refs, and one whose object is gone reads as null.
 */
#include "game/battle/object_pool.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_state.h"

namespace game {

ObjectPool& ObjectPool::GetInstance(engine::Scene& scene) { return StateOf(scene).shared.Own<ObjectPool>(scene); }

engine::Object* ObjectPool::GetObj(const std::string& objName) {
  // An idle copy first; copies destroyed while they waited are dropped.
  auto idle = pool.find(objName);
  if (idle != pool.end()) {
    auto& list = idle->second;
    while (!list.empty()) {
      engine::Ref<engine::Object> first = list.front();
      list.erase(list.begin());
      if (engine::Object* obj = first.get()) {
        obj->SetActive(true);
        return obj;
      }
    }
  }

  // Otherwise a new copy of the kept template, looked up the first time.
  auto kept = prefabs.find(objName);
  if (kept == prefabs.end()) {
    const std::string path = kTemplateFolder + objName;
    // Failed lookups count too, and nothing is kept for them, so asking again for a missing name
    // searches again.
    ++templateLoads_;
    const engine::TemplateBuilder* build = scene_.resources().FindTemplate(path);
    if (!ENGINE_CHECK(scene_.log(), build, "ObjectPool: no template at \"" + path + "\"")) return nullptr;
    kept = prefabs.emplace(objName, *build).first;
  }
  return scene_.Spawn(kept->second, objName, nullptr);
}

void ObjectPool::RecycleObj(engine::Object& obj) {
  obj.SetActive(false);
  auto& list = pool[obj.name()];
  // A second entry for the same object would let GetObj hand it to two callers.
  if (std::find(list.begin(), list.end(), &obj) == list.end()) list.emplace_back(&obj);
}

size_t ObjectPool::idleCount(const std::string& objName) const {
  auto it = pool.find(objName);
  if (it == pool.end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](auto& r) { return r.get() != nullptr; }));
}

}  // namespace game
