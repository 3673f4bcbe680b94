// ObjectPool: idle copies of battle templates, kept by name for reuse.
//
//   engine::Object* coin = ObjectPool::GetInstance(scene()).GetObj("goldDrop");
//   ...
//   ObjectPool::GetInstance(scene()).RecycleObj(*coin);
//
// GetObj hands back an idle copy (activated) when one was recycled under that name, else a
// new copy of the template "Prefabs/buttle/<name>", made with no parent and named <name>.
// Each template is looked up once and kept; later copies are made from the kept one. Each
// game has its own pool, whose copies live in that game's scene; a recycled copy that has
// been destroyed since is skipped.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/names.h"

namespace game {

class ObjectPool {
 public:
  // The pool of the game of `scene`, made on first use and gone with the game.
  static ObjectPool& GetInstance(engine::Scene& scene);
  explicit ObjectPool(engine::Scene& scene) : scene_(scene) {}

  // An active copy named `objName`, or null when there is no such template.
  engine::Object* GetObj(const std::string& objName);
  // Switches `obj` off and keeps it under its name. Recycling the same copy twice keeps it once.
  void RecycleObj(engine::Object& obj);

  // Idle copies kept under `objName`; how many templates have been looked up so far.
  size_t idleCount(const std::string& objName) const;
  int templateLoads() const { return templateLoads_; }

  static constexpr const char* kTemplateFolder = templates::kBattleFolder;

 private:
  engine::Scene& scene_;
  std::map<std::string, std::vector<engine::Ref<engine::Object>>> pool;
  std::map<std::string, std::function<void(engine::Object&)>> prefabs;
  int templateLoads_ = 0;
};

}  // namespace game
