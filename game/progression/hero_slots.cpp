#include "game/progression/hero_slots.h"
#include "game/battle/player_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_classes.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/swordsmen.h"

namespace game {

namespace {

struct SlotStep {
  int limit;
  const char* prompt;
  const char* lockSprite;  // where the next slot opens; null when none is left to open
};

// The slot limit for a stage of 2 or more.
SlotStep SlotStepFor(int checkPoint) {
  if (checkPoint <= 30)
    return {2, "Yo! You got me a partner already? I need a girl.PS: I hope it's not that old man.", "Sprite/level30"};
  if (checkPoint <= 50) return {3, "I want a new partner.", "Sprite/level50"};
  if (checkPoint <= 80) return {4, "The monsters are getting stronger. We need backup.", "Sprite/level80"};
  return {5, "Our damage can't keep up! Summon the best fifth man.", nullptr};
}

engine::Object* RowChild(const engine::Ref<engine::Object>& row, const char* name) {
  return row ? row->Find(name) : nullptr;
}

}  // namespace

void HeroSlots::ChangeSprice(UIManager& ui) {
  engine::Text* const priceTexts[kHeroClassCount] = {ui.SwordSpriceTxt.get(), ui.ShoterApriceTxt.get(),
                                                     ui.MageSpriceTxt.get(), ui.AlchemistTxt.get(),
                                                     ui.AssassinTxt.get()};
  // Prices from the level table, raised by the class's rebirths as a level is charged.
  for (int c = 0; c < kHeroClassCount; ++c) {
    const int rebirths = keys::Get(ui.scene().prefs(), keys::Rebirth(c));
    // A restored game publishes only the levels of the classes it puts on the field; the
    // others are published by their own panels once those start, which is after this first
    // call. Until then the panel's level is the class level, so its row shows a real price.
    int level = StateOf(*this).PlayerController.Top(c);
    if (level < 1 && static_cast<size_t>(c) < ui.HeroAttribute.size() && ui.HeroAttribute[c])
      if (const swordsmen* panel = ui.HeroAttribute[c]->Get<swordsmen>()) level = panel->level;
    auto record = StateOf(*this).UIManager.HeroLvelUpGold.find(level);
    if (record == StateOf(*this).UIManager.HeroLvelUpGold.end()) {
      ui.scene().log().Error("ChangeSprice: the level table has no level " + std::to_string(level) + " for class " +
                             std::to_string(c));
      continue;
    }
    // What a level-up drop charges for the next level, as the drop tests it.
    ClassPrice(StateOf(*this), c) = LevelCharge(rebirths, record->second.gold);
  }
  // The rows' price texts; a class at the top level reads MAX.
  for (size_t i = 0; i < ui.HeroAttribute.size() && i < kHeroClassCount; ++i) {
    const swordsmen* panel = ui.HeroAttribute[i] ? ui.HeroAttribute[i]->Get<swordsmen>() : nullptr;
    if (panel && panel->level >= rules::kTopLevel) {
      if (engine::Object* sprice = RowChild(ui.HeroAttribute[i], objects::row::kPrice))
        if (auto* text = sprice->Get<engine::Text>()) text->SetText("MAX");
    } else if (priceTexts[i]) {
      priceTexts[i]->SetText(PriceShow(ClassPrice(StateOf(*this), static_cast<int>(i))));
    }
  }
}

void HeroSlots::OnCreate() {
  stageCleared_ = StateOf(*this).stageCleared.Subscribe([this](int) {
    if (UIManager* ui = object().Get<UIManager>()) HeroUpNumber(*ui);
  });
  // One more hero on the field takes a slot, and its class's price shows on its row.
  heroPlaced_ = StateOf(*this).heroPlaced.Subscribe([this](int) {
    if (UIManager* ui = object().Get<UIManager>()) {
      ChangeSprice(*ui);
      HeroUpNumber(*ui);
    }
  });
}

void HeroSlots::HeroUpNumber(UIManager& ui) {
  if (StateOf(*this).UIManager.CheckPoint <= 1) return;
  const SlotStep step = SlotStepFor(StateOf(*this).UIManager.CheckPoint);
  StateOf(*this).UIManager.HeroUpnmber = step.limit;

  PlayerController* field = PlayerController::instance(ui.scene());
  const int placed = field ? static_cast<int>(field->players.size()) : 0;
  // A slot is free: no row is locked, and the heroes ask for company.
  if (placed < StateOf(*this).UIManager.HeroUpnmber) {
    for (auto& row : ui.HeroAttribute) {
      if (engine::Object* lock = RowChild(row, objects::row::kLock)) lock->SetActive(false);
      if (engine::Object* icon = RowChild(row, objects::row::kNextSlot)) icon->SetActive(false);
    }
    ui.PromptTxt(step.prompt);
    return;
  }
  // No slot is free: a locked row tells at which stage the next slot opens.
  for (auto& row : ui.HeroAttribute) {
    engine::Object* lock = RowChild(row, objects::row::kLock);
    engine::Object* icon = RowChild(row, objects::row::kNextSlot);
    if (!step.lockSprite) {
      if (lock) lock->SetActive(false);
      if (icon) icon->SetActive(false);
      continue;
    }
    if (!icon) continue;
    const bool locked = lock && lock->ownActive();
    icon->SetActive(locked);
    if (locked)
      if (auto* image = icon->Get<engine::Image>()) image->SetSprite(step.lockSprite);
  }
}

}  // namespace game
