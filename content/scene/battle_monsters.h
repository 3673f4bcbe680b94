// The battle's monsters as content: the monster and boss templates, their animations, the
// boss-entry effect, and the stage controller on the scene object "Boss".
//
//   RegisterBattleMonsterTemplates(resources);   // from content::RegisterTemplates
//   AttachBossController(*scene.Find("Boss"));   // once "Boss" and its anchors exist
#pragma once
#include <vector>

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace game {
class BossController;
}

namespace content {

// The monster numbers that have a template "Prefabs/monster/<n>".
const std::vector<int>& MonsterTemplateNumbers();

// "Prefabs/monster/<n>" for every number above, the three bosses ("Prefabs/monster/
// werewolf_Boss", ".../treeSpirit_Boss", ".../wildboar_Boss", tagged "Wall") and
// "Prefabs/effects/BossCome"; also registers the animator controllers they use.
void RegisterBattleMonsterTemplates(engine::Resources& resources);

// Adds the BossController to `boss`, with its anchors bossPos0..bossPos8 (children of
// `boss`, looked up by name) and the postpone-mode button "BossGet" and indicator
// "BossIdImg", which it creates hidden when `boss` has none.
game::BossController* AttachBossController(engine::Object& boss);

}  // namespace content
