// A small game for the hero panel and placement rules: the game manager, the field of 15
// positions, the five hero panel rows with their attribute panels (the shipped content
// builders), plain hero models, and data tables made here with round numbers:
//   level L of the level table costs 100 x L gold; every class attacks 10 x L
//   talent level T costs 10 x T (damage), 20 x T (the others) and is worth T
//   star rank R gives every class a bonus of R percent, costs 10 stones and pays back 5
// Nothing fights (no monsters), so gold moves only by purchases.
//
//   HeroFieldScene g;
//   g.OnFirstActive();               // shared state reset, tables, scene, Load()
//   g.DragRowTo(0, g.Position(12));  // drag the Warrior's portrait onto Pos12
//   EXPECT_EQ(g.prompt(), "Insufficient Gold");
//
// The game manager also has the rebirth-count dialog, the stone dialog and the gift code
// dialog of the shipped content.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/game_content.h"
#include "content/scene/hero_rows.h"
#include "content/scene/main_scene.h"
#include "content/scene/skill_cards.h"
#include "engine/component.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/change_equip.h"
#include "game/progression/hero_slots.h"
#include "game/progression/swordsmen.h"
#include "game/progression/ugui_drag.h"
#include "tests/game/scene_fixture.h"

namespace testing_support {

class HeroFieldScene : public SceneFixture {
 public:
  HeroFieldScene() : SceneFixture(/*seed=*/7, /*frameSeconds=*/1.0f / 60) {}

  // ---- Data ------------------------------------------------------------------------------------
  static nlohmann::json GoldTable() {
    nlohmann::json rows = nlohmann::json::array();
    for (int L = 1; L <= 100; ++L)
      rows.push_back({{"heroLevel", L},
                      {"gold", 100 * L},
                      {"swordsmen_v", 0},
                      {"swordmen_s", 100},
                      {"swordmen_atk", 10 * L},
                      {"shoter_v", 0},
                      {"shoter_s", 100},
                      {"shoter_atk", 10 * L},
                      {"mage_v", 0},
                      {"mage_s", 100},
                      {"mage_atk", 10 * L},
                      {"alchemist_v", 0},
                      {"alchemist_s", 100},
                      {"alchemist_atk", 10 * L},
                      {"thieves_v", 0},
                      {"thieves_s", 100},
                      {"thieves_atk", 10 * L}});
    return rows;
  }
  static nlohmann::json NeedGoldTable() {
    nlohmann::json rows = nlohmann::json::array();
    for (int T = 1; T <= 50; ++T)
      rows.push_back({{"damage", 10 * T},
                      {"damageNum", T},
                      {"PctDamage", 20 * T},
                      {"PctDamageNum", T},
                      {"crit", 20 * T},
                      {"critNum", T},
                      {"PctCrit", 20 * T},
                      {"PctCritNum", T},
                      {"skill", 20 * T},
                      {"skillNum", T}});
    return rows;
  }
  static nlohmann::json StarTable() {
    nlohmann::json star = nlohmann::json::array();
    for (int r = 0; r <= 35; ++r)
      star.push_back({{"level", r},
                      {"stone", 10},
                      {"rewardStone", 5},
                      {"buff_0", r},
                      {"buff_1", r},
                      {"buff_2", r},
                      {"buff_3", r},
                      {"buff_4", r},
                      {"starColor", "white"}});
    return star;
  }
  // Tables as the test wants them; the defaults above unless replaced before OnFirstActive().
  nlohmann::json gold = GoldTable();
  nlohmann::json needGold = NeedGoldTable();
  nlohmann::json starUp = StarTable();
  // Runs after the scene is built and before its creation calls (scene values to set).
  std::function<void()> beforeLoad;

  void WriteTables() {
    nlohmann::json boss = nlohmann::json::array();
    for (int s = 1; s <= 110; ++s) boss.push_back({{"bossLevel", s}, {"Hp", 1000 * s}});
    nlohmann::json skill = nlohmann::json::array();
    for (int c = 0; c < 5; ++c)
      skill.push_back({{"ID", c},
                       {"oneSkill", "skill 1 of " + std::to_string(c)},
                       {"twoSkill", "2"},
                       {"threeSkill", "3"},
                       {"fourSkill", "4"},
                       {"fiveSkill", "5"}});
    const nlohmann::json moster = nlohmann::json::array({{{"id", 1}, {"checkout", 1}, {"moster", {"1"}}}});
    const nlohmann::json achievement = nlohmann::json::array(
        {{{"ID", 100}, {"IsStone", 0}, {"IsType", 0}, {"describe", "x"}, {"reward", 1}, {"condition", 1}}});
    const std::string dir = data / "Json";
    PutFile(dir + "/gold.json", gold.dump());
    PutFile(dir + "/needGold.json", needGold.dump());
    PutFile(dir + "/BossHp.json", boss.dump());
    PutFile(dir + "/Skill.json", skill.dump());
    PutFile(dir + "/moster.json", moster.dump());
    PutFile(dir + "/StarUp.json", starUp.dump());
    PutFile(dir + "/achievement.json", achievement.dump());
  }

  // ---- Start -----------------------------------------------------------------------------------
  // The tables written, the hero models and cards registered, the scene built; then its
  // creation and first-active calls.
  void OnFirstActive() {
    WriteTables();
    resources.SetShippedFolder(data.path());
    RegisterModels(resources);
    content::RegisterHeroCardTemplates(resources);
    content::RegisterSkillCardTemplate(resources);
    OpenScene();
    Build();
    if (beforeLoad) beforeLoad();
    scene->Load();
  }

  // A new process on the same data folder and stored settings.
  void Restart() {
    EndProcess();
    OnFirstActive();
  }

  // ---- Running ---------------------------------------------------------------------------------
  // Press at `from`, move in steps, release at `to`; then one more frame (destroys flushed).
  void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 6) {
    scene->input().QueuePointer(engine::PointerAction::Down, from);
    Step();
    for (int i = 1; i <= moves; ++i) {
      scene->input().QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / moves));
      Step();
    }
    scene->input().QueuePointer(engine::PointerAction::Up, to);
    Step();
    Step();
  }
  // A drag in parts, to look at the scene while the pointer is held.
  void Press(engine::Vec2 at) {
    scene->input().QueuePointer(engine::PointerAction::Down, at);
    Step();
  }
  void MoveTo(engine::Vec2 at) {
    scene->input().QueuePointer(engine::PointerAction::Move, at);
    Step();
  }
  void Release(engine::Vec2 at) {
    scene->input().QueuePointer(engine::PointerAction::Up, at);
    Step();
    Step();
  }
  void Tap(engine::Vec2 at) {
    scene->input().QueuePointer(engine::PointerAction::Down, at);
    Step();
    scene->input().QueuePointer(engine::PointerAction::Up, at);
    Step();
  }
  void DragRowTo(int heroClass, engine::Vec2 to) { Drag(row(heroClass).position(), to); }
  // The slot limit of the stage now set, as a stage clear or a placement applies it.
  void ApplySlotLimit() { manager->object().Get<game::HeroSlots>()->HeroUpNumber(*manager); }

  // ---- Reading ---------------------------------------------------------------------------------
  game::UIManager& ui() { return *manager; }
  game::PlayerController& field() { return *controller; }
  engine::Object& row(int c) { return *manager->HeroAttribute[c]; }
  game::swordsmen& panel(int c) { return *row(c).Get<game::swordsmen>(); }
  game::UGUIDrag& drag(int c) { return *row(c).Get<game::UGUIDrag>(); }
  engine::Object& position(int i) { return *controller->ShotPos[i]; }
  engine::Vec2 Position(int i) { return position(i).position(); }
  // The hero model standing on position i, or null.
  engine::Object* heroAt(int i) { return position(i).childCount() == 1 ? position(i).child(0) : nullptr; }
  // The "Player"-tagged body of the hero on position i.
  engine::Vec2 BodyOf(int i) { return heroAt(i)->Find("body")->position(); }
  std::string prompt() { return promptText->text(); }
  bool promptShown() { return promptText->object().parent()->ownActive(); }
  void ClearPrompt() {
    promptText->SetText("");
    promptText->object().parent()->SetActive(false);
  }
  std::string saveText() const { return GetFile(savePath()); }
  bool saved() const { return std::filesystem::exists(savePath()); }
  void ForgetSave() { std::filesystem::remove(savePath()); }
  // Models on positions plus any model being dragged.
  int modelCount() {
    int n = 0;
    scene->root().Visit([&](engine::Object& o) {
      if (o.Get<game::hero>() && !o.destroyPending()) ++n;
    });
    return n;
  }

  TempFolder data;  // the data tables
  game::UIManager* manager = nullptr;
  game::PlayerController* controller = nullptr;
  engine::Text* promptText = nullptr;

 private:
  // Hero models: the root (hero, ChangeEquip, canvas group) and a "Player"-tagged body that
  // drops hit.
  static void RegisterModels(engine::Resources& r) {
    for (int c = 0; c < game::kHeroClassCount; ++c)
      r.RegisterTemplate(game::HeroModelTemplate(c), [c](engine::Object& root) {
        root.SetSize({90, 110});
        root.Add<game::hero>()->IsMen = c;
        root.Add<game::ChangeEquip>();
        root.Add<engine::CanvasGroup>();
        engine::Object* body = root.CreateChild("body");
        body->SetSize({60, 80});  // smaller than a position, so a position's corner stays in reach
        body->SetTag("Player");
        body->Add<engine::Image>();
      });
  }

  void Build() {
    engine::Object* canvas = scene->CreateObject("Canvas");
    canvas->SetSize({720, 1280});
    canvas->SetPosition({360, 640});
    engine::Object* ui = canvas->CreateChild("UIManager");
    ui->SetSize({720, 1280});
    ui->SetPosition({360, 640});
    manager = ui->Add<game::UIManager>();
    content::AddManagerServices(*ui);
    ui->CreateChild("NewbieGuide")->SetActive(false);

    // The field: 15 positions in 5 rows of 3, each with its invisible highlight image.
    engine::Object* player = ui->CreateChild("Player");
    player->SetPosition({200, 770});
    controller = player->Add<game::PlayerController>();
    for (int i = 0; i < 15; ++i) {
      engine::Object* pos = player->CreateChild("Pos" + std::to_string(i));
      pos->SetTag("Pos");
      pos->SetSize({100, 100});
      pos->SetPosition({80.0f + 120.0f * (i % 3), 1010.0f - 120.0f * (i / 3)});
      pos->Add<engine::Image>()->SetAlpha(0);
      controller->ShotPos.emplace_back(pos);
    }

    // The hero panel: rows at the bottom, attribute panels in getcard.
    engine::Object* getcard = ui->CreateChild("getcard");
    engine::Object* slots = getcard->CreateChild("CardSlot_Up");
    for (int c = 0; c < 5; ++c) {
      engine::Object* attributes = content::BuildAttributePanel(*getcard, c);
      engine::Object* r = content::BuildHeroRow(*slots, c, {72.0f + 144.0f * c, 250}, *attributes);
      manager->HeroAttribute.emplace_back(r);
    }
    auto priceOf = [&](int c) { return manager->HeroAttribute[c]->Find("sprice")->Get<engine::Text>(); };
    manager->SwordSpriceTxt = priceOf(0);
    manager->ShoterApriceTxt = priceOf(1);
    manager->MageSpriceTxt = priceOf(2);
    manager->AlchemistTxt = priceOf(3);
    manager->AssassinTxt = priceOf(4);

    content::BuildRebirthCountDialog(*ui, *manager);
    content::BuildGemsDialog(*ui, *manager);
    content::BuildGiftDialog(*ui);

    // Banners.
    engine::Object* heroUp = ui->CreateChild("HeroUp");
    heroUp->Add<engine::Image>();
    heroUp->SetPosition({1000, 860});
    heroUp->SetActive(false);
    manager->HeroUp = heroUp;
    engine::Object* banner = ui->CreateChild("PromptImg");
    banner->SetActive(false);
    promptText = banner->CreateChild("Text")->Add<engine::Text>();
    manager->PromptImg = banner;
  }
};

}  // namespace testing_support
