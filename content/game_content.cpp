/*
 * Puts the game together from builders that live with each part of the screen. Templates go into
 * the resources by name, while the main scene is built at once as a tree under one canvas. One
 * UIManager sits near the root of that tree, and the builders that need it are handed a pointer to
 * it, so it has to exist before they run.
 */
#include "content/game_content.h"

#include <filesystem>

#include "content/scene/battle_heroes.h"
#include "content/scene/battle_monsters.h"
#include "content/scene/gold_critters.h"
#include "content/scene/hero_rows.h"
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "content/scene/setting_panel.h"
#include "content/scene/skill_cards.h"
#include "content/scene/skill_effects.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/field_hero_save.h"
#include "game/progression/hero_slots.h"
#include "game/rewards/achievement_dots.h"
#include "game/rewards/doubled_claim.h"
#include "game/skills/boost_timers.h"
#include "game/skills/panel_btn.h"
#include "game/skills/skill_toggles.h"

namespace content {

// For "/opt/game/bin/heroline" this tries "/opt/game/bin/resources" first.
std::string ShippedResourcesFolder(const std::string& executablePath) {
  std::error_code ec;
  std::filesystem::path nextToBinary = std::filesystem::path(executablePath).parent_path() / "resources";
  // An empty path would otherwise turn into plain "resources" and be looked up in the working
  // directory. With the error code, a failed lookup counts as not found instead of throwing.
  if (!executablePath.empty() && std::filesystem::is_directory(nextToBinary, ec)) return nextToBinary.string();
  return HEROLINE_SOURCE_RESOURCES;
}

// Each call pairs template names with build functions, as the achievement panel and its row do.
void RegisterTemplates(engine::Resources& resources) {
  RegisterTreasureBoxTemplate(resources);
  RegisterBoostTemplates(resources);
  RegisterAchievementTemplates(resources);
  RegisterSettingPanelTemplate(resources);
  RegisterBattleMonsterTemplates(resources);
  RegisterHeroCardTemplates(resources);
  RegisterHeroTemplates(resources);
  RegisterSkillEffectTemplates(resources);
  RegisterSkillCardTemplate(resources);
  RegisterGoldCritterTemplate(resources);
}

void AddManagerServices(engine::Object& managerObject) {
  managerObject.Add<game::BoostTimers>();
  managerObject.Add<game::HeroSlots>();
  managerObject.Add<game::FieldHeroSave>();
  managerObject.Add<game::SkillToggles>();
  managerObject.Add<game::AchievementDots>();
  managerObject.Add<game::DoubledClaim>();
}

void BuildMainScene(engine::Scene& scene) {
  // The canvas and the game manager's full-screen object, both centred on the screen.
  engine::Object* canvas = scene.CreateObject(game::objects::kCanvas);
  canvas->SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  canvas->SetPosition({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2});
  engine::Object* ui = kit::MakeObject(*canvas, game::objects::kManager, {360, 640}, {720, 1280});
  // Kept because the top bar, hero panel and popups below take the manager by reference.
  game::UIManager* manager = ui->Add<game::UIManager>();
  AddManagerServices(*ui);
  ui->Add<game::panelBtn>();

  // Back to front: field, top bar, hero panel, then everything drawn over them.
  BuildBattleField(*ui);
  AttachHeroField(*ui);
  BuildGoldCritters(*ui);
  BuildTopBar(*ui, *manager);
  BuildHeroPanel(*ui, *manager);
  BuildPopups(*ui, *manager);
  // From here on the parent is the canvas, then the scene itself, so these are not children of the
  // manager's object.
  BuildTreasureBox(*canvas);
  BuildAdBridge(*canvas);
  BuildAudioManger(scene);
  BuildPoolManager(scene);
  // Last of all: what is drawn over the canvas and every dialog opened on it.
  scene.CreateObject(kit::kTopLayer);
}

}  // namespace content
