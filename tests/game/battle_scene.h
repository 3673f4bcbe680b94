// The main game with a quiet field, for tests of monsters and waves.
//
//   BattleScene b;                          // the whole game, started, no waves running
//   game::Moster& m = b.SpawnMonster("Prefabs/monster/1", 100);
//   m.Damage(false, 12.5);  b.Advance(0.5);
//   game::BossController& c = b.TestController();   // a controller of our own, started
//
// The game's own stage controller is switched off and its first wave removed, so nothing
// but the test spawns monsters. A controller made by TestController() runs on its own
// object "TestBoss" with nine anchors "bossPos0".."bossPos8".
#pragma once
#include <string>
#include <vector>

#include "content/scene/battle_monsters.h"
#include "engine/animator.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "game/battle/boss_controller.h"
#include "game/battle/moster.h"
#include "tests/game/game_scene.h"

namespace testing_support {

class BattleScene : public GameScene {
 public:
  static constexpr const char* kCoin = "Prefabs/buttle/goldDrop";

  BattleScene() {
    // The monster templates, and a plain coin where the game has none of its own yet (the
    // game's registration, run by OnFirstActive, replaces it).
    content::RegisterBattleMonsterTemplates(resources);
    if (!resources.FindTemplate(kCoin)) resources.RegisterTemplate(kCoin, [](engine::Object&) {});
    OnFirstActive();
    QuietField();
  }

  // Switches every stage controller off, removes what it spawned and puts the stage back
  // before its first wave.
  void QuietField() {
    for (auto* c : scene->root().GetAllInSubtree<game::BossController>(true)) {
      c->SetEnabled(false);
      for (auto& anchor : c->bossPos)
        if (anchor)
          for (int i = 0; i < anchor->childCount(); ++i) anchor->child(i)->Destroy();
    }
    state().BossController.AllMonster.clear();
    state().UIManager.WaveTime = 0;
    Step(1);
    audio.TakePlayed();
  }

  // A monster from `templatePath` with `hp` hit points, started, in the target list.
  game::Moster& SpawnMonster(const std::string& templatePath, double hp) {
    engine::Object* canvas = scene->Find("Canvas");
    engine::Object* o = scene->Spawn(templatePath, canvas);
    if (!o) throw std::runtime_error("no template " + templatePath);
    o->SetPosition({500, 800});
    auto* m = o->Get<game::Moster>();
    m->MosterHp = hp;
    state().BossController.AllMonster.emplace_back(o);
    Step(1);
    return *m;
  }

  // A stage controller of the test's own, started (its first wave is spawned).
  game::BossController& TestController() {
    engine::Object* canvas = scene->Find("Canvas");
    engine::Object* boss = canvas->CreateChild("TestBoss");
    for (int i = 0; i < 9; ++i) {
      engine::Object* anchor = boss->CreateChild("bossPos" + std::to_string(i));
      anchor->SetPosition({480.0f + 20 * i, 600.0f + 40 * i});
    }
    game::BossController* c = content::AttachBossController(*boss);
    Step(1);
    return *c;
  }

  // Monsters under the anchors of `c`, whatever their state.
  std::vector<engine::Object*> Spawned(const game::BossController& c) {
    std::vector<engine::Object*> out;
    for (auto& anchor : c.bossPos)
      if (anchor)
        for (int i = 0; i < anchor->childCount(); ++i)
          if (anchor->child(i)->Get<game::Moster>() && !anchor->child(i)->destroyPending())
            out.push_back(anchor->child(i));
    return out;
  }

  static engine::Animator& AnimatorOf(game::Moster& m) { return *m.object().GetInSubtree<engine::Animator>(true); }
  static int Count(const std::vector<std::string>& list, const std::string& what) {
    int n = 0;
    for (auto& s : list) n += s == what;
    return n;
  }
  // Children of `o` named `name`.
  static std::vector<engine::Object*> ChildrenNamed(engine::Object& o, const std::string& name) {
    std::vector<engine::Object*> out;
    for (int i = 0; i < o.childCount(); ++i)
      if (o.child(i)->name() == name) out.push_back(o.child(i));
    return out;
  }
};

}  // namespace testing_support
