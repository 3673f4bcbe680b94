// Class prices, the slot limit and the hero-upgrade banner of the game manager.
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_classes.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/player_controller.h"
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

void UIManager::ChangeSprice() {
  engine::Text* const priceTexts[kHeroClassCount] = {SwordSpriceTxt.get(), ShoterApriceTxt.get(), MageSpriceTxt.get(),
                                                     AlchemistTxt.get(), AssassinTxt.get()};
  // 1. Prices from the level table, raised by the class's rebirths.
  for (int c = 0; c < kHeroClassCount; ++c) {
    const int rebirths = keys::Get(scene().prefs(), keys::Rebirth(c));
    // A restored game publishes only the levels of the classes it puts on the field; the
    // others are published by their own panels once those start, which is after this first
    // call. Until then the panel's level is the class level, so its row shows a real price.
    int level = PlayerControllerShared::Top(c);
    if (level < 1 && static_cast<size_t>(c) < HeroAttribute.size() && HeroAttribute[c])
      if (const swordsmen* panel = HeroAttribute[c]->Get<swordsmen>()) level = panel->level;
    auto record = HeroLvelUpGold.find(level);
    if (record == HeroLvelUpGold.end()) {
      scene().log().Error("ChangeSprice: the level table has no level " + std::to_string(level) + " for class " +
                          std::to_string(c));
      continue;
    }
    ClassPrice(c) = ShownLevelPrice(rebirths, record->second.gold);
  }
  // 2. The rows' price texts; a class at the top level reads MAX.
  for (size_t i = 0; i < HeroAttribute.size() && i < kHeroClassCount; ++i) {
    const swordsmen* panel = HeroAttribute[i] ? HeroAttribute[i]->Get<swordsmen>() : nullptr;
    if (panel && panel->level >= 100) {
      if (engine::Object* sprice = RowChild(HeroAttribute[i], "sprice"))
        if (auto* text = sprice->Get<engine::Text>()) text->SetText("MAX");
    } else if (priceTexts[i]) {
      priceTexts[i]->SetText(GoldShow(ClassPrice(static_cast<int>(i))));
    }
  }
}

void UIManager::HeroUpNumber() {
  if (CheckPoint <= 1) return;
  const SlotStep step = SlotStepFor(CheckPoint);
  HeroUpnmber = step.limit;

  PlayerController* field = PlayerController::instance(scene());
  const int placed = field ? static_cast<int>(field->players.size()) : 0;
  // 1. A slot is free: no row is locked, and the heroes ask for company.
  if (placed < HeroUpnmber) {
    for (auto& row : HeroAttribute) {
      if (engine::Object* lock = RowChild(row, "lock")) lock->SetActive(false);
      if (engine::Object* icon = RowChild(row, "levelicon")) icon->SetActive(false);
    }
    PromptTxt(step.prompt);
    return;
  }
  // 2. No slot is free: a locked row tells at which stage the next slot opens.
  for (auto& row : HeroAttribute) {
    engine::Object* lock = RowChild(row, "lock");
    engine::Object* icon = RowChild(row, "levelicon");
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

void UIManager::HeroUpPrompt(const std::string& aa) {
  heroUpNumberTimer = 2;
  IsheroUp = true;
  if (!HeroUp) {
    scene().log().Error("HeroUpPrompt: no hero-upgrade banner (HeroUp)");
    return;
  }
  if (auto* image = HeroUp->Get<engine::Image>()) image->SetSprite("heroUp/" + aa);
  HeroUp->SetActive(true);
  engine::Tween::LocalMoveX(*HeroUp, 0, 0.5f);
}

}  // namespace game
