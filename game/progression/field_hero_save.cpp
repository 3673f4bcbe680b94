/*
 * Carries a hero's progress between its class panel and a save entry, and lists the field
 * positions in the order that gives them their numbers. The model on the field supplies just its
 * class index; level and talent figures are read from and written to the swordsmen panel that
 * UIManager::HeroAttribute holds at that index. So both directions depend on the panel list being
 * filled before they run.
 */
#include "game/progression/field_hero_save.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/swordsmen.h"
#include "game/progression/ugui_drag.h"

namespace game {

std::vector<engine::Object*> FieldHeroSave::FieldPositions(const UIManager& ui) const {
  std::vector<engine::Object*> positions;
  // The field controller's list gives the position numbers the file stores.
  if (PlayerController* field = PlayerController::instance(ui.scene()); field && !field->ShotPos.empty()) {
    // A position that is gone goes in as null instead of being skipped, so the check below can see
    // it. Skipping the second of five would quietly turn the third into number two.
    for (const auto& pos : field->ShotPos) positions.push_back(pos.get());
    // A position destroyed under the field would shift every later number: count none.
    for (engine::Object* p : positions)
      if (!ENGINE_CHECK(ui.scene().log(), p, "save: a field position of PlayerController.ShotPos no longer exists"))
        return {};
    return positions;
  }
  // A scene without the controller: the children of "Player" tagged "Pos", in order.
  engine::Object* field = ui.scene().Find(objects::kField);
  if (!field) return positions;
  for (int i = 0; i < field->childCount(); ++i)
    if (field->child(i)->tag() == "Pos") positions.push_back(field->child(i));
  return positions;
}

// On false, `out` has not been touched. A model without a hero component or with a class that has
// no row fails silently, while a row without a panel also logs an error.
bool FieldHeroSave::ReadFieldHero(const UIManager& ui, engine::Object& model, Allhero& out) const {
  const hero* h = model.Get<hero>();
  if (!h || !IsHeroClass(h->IsMen) || h->IsMen >= static_cast<int>(ui.HeroAttribute.size())) return false;
  const swordsmen* panel = ui.HeroAttribute[h->IsMen] ? ui.HeroAttribute[h->IsMen]->Get<swordsmen>() : nullptr;
  if (!panel) {
    ui.scene().log().Error("save: no hero panel for class " + std::to_string(h->IsMen) + "; its hero is not saved");
    return false;
  }
  // The class comes from the panel, not from the model, and a restore uses it as the index into
  // HeroAttribute. A panel's IsMen therefore has to equal its row's index, or the figures come
  // back on another class.
  out.ismen = panel->IsMen;
  out.level = panel->level;
  out.damage = panel->damage;
  out.PctDamage = panel->PctDamage;
  out.crit = panel->crit;
  out.PctCrit = panel->PctCrit;
  out.PctSkill = panel->PctSkill;
  return true;
}

void FieldHeroSave::ApplyFieldHero(UIManager& ui, engine::Object& model, const Allhero& entry) {
  if (PlayerController* field = PlayerController::instance(ui.scene())) field->fightes();
  // The model gets its class before the panel is looked up, so it keeps that class even when the
  // check below ends the restore.
  if (hero* h = model.Get<hero>()) h->IsMen = entry.ismen;
  engine::Object* row =
      entry.ismen < static_cast<int>(ui.HeroAttribute.size()) ? ui.HeroAttribute[entry.ismen].get() : nullptr;
  swordsmen* panel = row ? row->Get<swordsmen>() : nullptr;
  if (!ENGINE_CHECK(ui.scene().log(), panel,
                    "save: no hero panel for class " + std::to_string(entry.ismen) + " to restore"))
    return;
  panel->level = entry.level;
  panel->damage = entry.damage;
  panel->PctDamage = entry.PctDamage;
  panel->crit = entry.crit;
  panel->PctCrit = entry.PctCrit;
  panel->PctSkill = entry.PctSkill;
  if (auto* drag = row->Get<UGUIDrag>()) drag->IsHeroUp = true;
}

}  // namespace game
