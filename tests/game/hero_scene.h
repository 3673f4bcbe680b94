// A small battle scene on a stepped clock, for tests of field heroes, their skills,
// projectiles, coins and pools.
//
//   HeroScene s;                               // "Battle" with the field "Player" (15 positions),
//                                              // "AllButtle" and "skillPos"; "Boss" with its anchors
//   s.SetClass(0, {.attack = 100, .crit = 300, .chance = 0, .interval = 100});
//   engine::Object& m = s.AddMonster({500, 800});  // a Moster in AllMonster, targetable
//   game::hero& h = s.PlaceHero(0, 3);         // the Warrior model on position 3
//   s.Advance(1.0);
//
// The stage controller on "Boss" is switched off: nothing spawns waves, but its Damage()
// forwards hero hits as in the game. Every monster has the two floating-number templates,
// so the hits that landed can be read back as texts ("-100", "-300@").
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scene/battle_heroes.h"
#include "content/scene/skill_effects.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/battle/boss_controller.h"
#include "game/battle/hero.h"
#include "game/battle/moster.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/audio_manger.h"
#include "game/skills/skill_strikes.h"
#include "tests/game/scene_fixture.h"

namespace testing_support {

inline const char* const kHeroModels[5] = {"swordsmen", "shoter", "mage", "alchemist", "assassin"};

class HeroScene : public SceneFixture {
 public:
  struct ClassFigures {
    int attack = 100;    // published normal damage
    int crit = 300;      // published critical damage
    int chance = 0;      // critical chance of the level row, percent
    int interval = 100;  // attack interval of the level row, hundredths of a second
    int level = 1;       // class level
  };

  engine::Object* field = nullptr;      // "Player"
  engine::Object* allButtle = nullptr;  // projectile root
  engine::Object* skillPos = nullptr;   // where the skills' strikes show
  game::BossController* boss = nullptr;

  static constexpr float kDt = 1.0f / 100.0f;

  HeroScene() : SceneFixture(/*seed=*/12345, kDt) {
    OpenScene();
    content::RegisterHeroTemplates(resources);

    // The field, its shots and the skills' strikes share a parent, where casts show.
    engine::Object* battle = scene->CreateObject("Battle");
    battle->SetPosition({360, 640});
    field = scene->CreateObject("Player", battle);
    field->SetPosition({0, 0});
    auto* controller = field->Add<game::PlayerController>();
    for (int i = 0; i < 15; ++i) {
      engine::Object* pos = field->CreateChild("Pos" + std::to_string(i));
      pos->SetTag("Pos");
      pos->SetPosition({70.0f + 115 * (i % 3), 1010.0f - 120 * (i / 3)});
      controller->ShotPos.emplace_back(pos);
    }
    allButtle = scene->CreateObject("AllButtle", battle);
    controller->AllButtle = allButtle;
    skillPos = scene->CreateObject("skillPos", battle);
    controller->skillPos = skillPos;
    field->Add<game::SkillStrikes>();
    content::RegisterSkillEffectTemplates(resources);
    // The sound player: effect i plays the platform's clip i.
    engine::Object* sound = scene->CreateObject("AudioManger");
    sound->Add<game::EffectSource>();
    auto* player = sound->Add<game::AudioManger>();
    for (int i = 0; i < 15; ++i) player->allSourse.push_back(i);
    engine::Object* bossObject = scene->CreateObject("Boss");
    boss = bossObject->Add<game::BossController>();
    boss->SetEnabled(false);
    // Its anchors; automatic skills strike at the last one, bossPos[8].
    for (int i = 0; i < 9; ++i) {
      engine::Object* anchor = bossObject->CreateChild("bossPos" + std::to_string(i));
      anchor->SetPosition({500.0f + 10 * i, 700.0f + 20 * i});
      boss->bossPos.emplace_back(anchor);
    }
    scene->Load();
    for (int c = 0; c < 5; ++c) SetClass(c, {});
  }

  // The class's published figures and its row of the level table.
  void SetClass(int heroClass, const ClassFigures& f) {
    state().PlayerController.Top(heroClass) = f.level;
    state().PlayerController.TopAttack(heroClass) = f.attack;
    state().PlayerController.TopCrit(heroClass) = f.crit;
    game::HeroLevel& row = state().UIManager.HeroLvelUpGold[f.level];
    row.heroLevel = f.level;
    switch (heroClass) {
      case 0:
        row.swordsmen_v = f.chance;
        row.swordmen_s = f.interval;
        break;
      case 1:
        row.shoter_v = f.chance;
        row.shoter_s = f.interval;
        break;
      case 2:
        row.mage_v = f.chance;
        row.mage_s = f.interval;
        break;
      case 3:
        row.alchemist_v = f.chance;
        row.alchemist_s = f.interval;
        break;
      case 4:
        row.thieves_v = f.chance;
        row.thieves_s = f.interval;
        break;
    }
  }
  void SetStored(const game::keys::IntKey& key, int value) { game::keys::Set(*prefs, key, value); }

  // A monster at `world` with plenty of hit points, targetable at once.
  engine::Object& AddMonster(engine::Vec2 world, double hp = 1e9) {
    engine::Object* o = scene->CreateObject("monster" + std::to_string(monsters_++));
    o->SetPosition(world);
    auto* image = o->Add<engine::Image>();
    image->catchesPointer = false;
    auto* m = o->Add<game::Moster>();
    m->MosterHp = hp;
    for (const char* name : {"ReduceHp", "CritReduceHp"}) {
      engine::Object* number = o->CreateChild(name);
      auto* text = number->Add<engine::Text>();
      number->SetActive(false);
      (std::string(name) == "ReduceHp" ? m->ReduceHp : m->CritReduceHp) = text;
    }
    state().BossController.AllMonster.emplace_back(o);
    state().BossController.IsAttack = true;
    return *o;
  }

  // The floating numbers of the hits that landed on `monster`, in order.
  static std::vector<std::string> Hits(engine::Object& monster) {
    std::vector<std::string> out;
    for (int i = 0; i < monster.childCount(); ++i) {
      engine::Object* c = monster.child(i);
      auto* text = c->Get<engine::Text>();
      if (text && c->ownActive() && !text->text().empty()) out.push_back(text->text());
    }
    return out;
  }

  // The class's model spawned under `parent` at its centre (a field position by default).
  game::hero& SpawnHero(int heroClass, engine::Object& parent) {
    engine::Object* o = scene->Spawn(std::string("Prefabs/model/") + kHeroModels[heroClass], &parent);
    if (!o) throw std::runtime_error("no hero model");
    o->SetLocalPosition({0, 0});
    return *o->Get<game::hero>();
  }
  game::hero& PlaceHero(int heroClass, int position) { return SpawnHero(heroClass, *field->child(position)); }

  // A game manager with its gold counter "GoldImg", for coins.
  game::UIManager& AddGameManager(engine::Vec2 goldImgWorld = {44, 1240}) {
    engine::Object* o = scene->CreateObject("UIManager");
    engine::Object* gold = o->CreateChild("GoldImg");
    gold->SetPosition(goldImgWorld);
    auto* ui = o->Add<game::UIManager>();
    content::AddManagerServices(*o);
    ui->GoldImg = gold;
    Step(1);
    audio.TakePlayed();
    return *ui;
  }

  // Steps until `done` holds (checked after each frame); the game seconds that took, or -1.
  double StepUntil(const std::function<bool()>& done, double maxSeconds = 10, float dt = kDt) {
    double elapsed = 0;
    while (elapsed < maxSeconds) {
      scene->RunFrame(dt);
      elapsed += dt * scene->time().speed;
      if (done()) return elapsed;
    }
    return -1;
  }

  // Live children of the projectile root.
  std::vector<engine::Object*> Shots() const {
    std::vector<engine::Object*> out;
    for (int i = 0; i < allButtle->childCount(); ++i)
      if (!allButtle->child(i)->destroyPending()) out.push_back(allButtle->child(i));
    return out;
  }
  int Count(const std::vector<int>& list, int what) const {
    int n = 0;
    for (int v : list) n += v == what;
    return n;
  }

 private:
  int monsters_ = 0;
};

}  // namespace testing_support
