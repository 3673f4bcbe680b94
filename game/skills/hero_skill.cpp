#include "game/skills/hero_skill.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_sound.h"
#include "game/battle/boss_controller.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/progression/change_equip.h"
#include "game/skills/skill_strikes.h"

namespace game {

namespace {

constexpr int kChargeNeeded[5] = {18, 24, 19, 10, 93};
constexpr size_t kAutomaticAim = 8;  // bossPos[8]: where automatic strikes land
constexpr float kMarkerScale = 0.8f;
constexpr float kMarkerGrowSeconds = 0.5f;
constexpr engine::Color kOverArea{0.2f, 0.95f, 0.3f, 1};
constexpr engine::Color kOutsideArea{0.95f, 0.2f, 0.15f, 1};

}  // namespace

int ChargeNeeded(int heroClass, int unchanged) { return IsHeroClass(heroClass) ? kChargeNeeded[heroClass] : unchanged; }

bool IsInReleaseArea(engine::Vec2 position, int screenWidth, int screenHeight) {
  return position.x > static_cast<float>(screenWidth / 2) && position.y > static_cast<float>(screenHeight / 2);
}

// ---- Charge ---------------------------------------------------------------------------------

void HeroSkill::Skillfree(hero& h) {
  if (h.level < kFirstSkillLevel) {
    if (h.heroquality) h.heroquality->SetActive(false);
    return;
  }
  if (h.heroquality) h.heroquality->SetActive(true);
  h.attackTimes += 1;
  h.alltimes = ChargeNeeded(h.IsMen, h.alltimes);
  if (h.attackTimes >= h.alltimes) {
    if (StateOf(*this).UIManager.IsAutomatic) {
      h.attackTimes = 0;
      h.IsSkillFree = false;
      SkillfreeOnClickTwo(h.IsMen, AutomaticAim());
    } else {
      // Charged: it waits for the drag, and stays where it is meanwhile. Every attack while
      // it waits lands here again, so only a release in between lets it be moved.
      h.IsSkillFree = true;
      SetMovable(h, false);
    }
  }
  // In manual mode the count goes on past the charge until the skill is released.
  ShowCharge(h);
}

void HeroSkill::ShowCharge(hero& h) {
  if (!h.heroquality) return;
  if (auto* slider = h.heroquality->Get<engine::Slider>())
    slider->SetValue(h.alltimes > 0 ? static_cast<float>(h.attackTimes) / static_cast<float>(h.alltimes) : 0.0f);
}

engine::Object* HeroSkill::AutomaticAim() {
  BossController* boss = BossController::instance(scene());
  engine::Object* aim = boss && boss->bossPos.size() > kAutomaticAim ? boss->bossPos[kAutomaticAim].get() : nullptr;
  if (!aim) errors_.Report(scene().log(), "HeroSkill: no bossPos[8] for an automatic strike; it shows at skillPos");
  return aim;
}

// ---- Release --------------------------------------------------------------------------------

void HeroSkill::ReleaseGesture(hero& h) {
  const engine::Input& input = scene().input();
  const engine::Vec2 pointer = input.pointerPosition();

  // Press on this hero: pick up its marker, unless another one is up already.
  if (input.pointerDown() && !StateOf(*this).PlayerController.IsOneSkill && h.red &&
      h.red->worldRect().Contains(pointer)) {
    if (h.green) {
      h.green->SetActive(true);
      engine::Tween::Scale(*h.green, kMarkerScale, kMarkerGrowSeconds);
    }
    h.IsChose = true;
    StateOf(*this).PlayerController.IsOneSkill = true;
    SetHeroesMovable(false);
  }

  // Held: the marker follows the pointer and tells whether it would release here.
  if (input.pointerHeld() && h.IsChose && h.green) {
    h.green->SetPosition(pointer);
    const engine::Vec2 at = h.green->position();
    const bool over = IsInReleaseArea(at, static_cast<int>(engine::Input::screenWidth()),
                                      static_cast<int>(engine::Input::screenHeight()));
    if (auto* image = h.green->Get<engine::Image>()) image->color = over ? kOverArea : kOutsideArea;
    if (auto* group = h.green->Get<engine::CanvasGroup>()) group->blocksPointer = !over;
    h.IsSlillPos = over;
  }

  // Every release while the charge waits ends the drag, wherever it started.
  if (input.pointerUp()) {
    if (h.IsSlillPos && h.IsChose) {
      h.IsChose = false;
      h.IsSkillFree = false;
      h.IsSlillPos = false;
      h.attackTimes = 0;
      ShowCharge(h);
      if (h.green) h.green->SetActive(false);
      h.SkillfreeOnClick(h.IsMen, h.green.get());
    } else if (h.green) {
      h.green->SetActive(false);
    }
    h.IsChose = false;
    if (h.green) {
      engine::Tween::KillAll(*h.green);
      h.green->SetScale({0, 0});
    }
    StateOf(*this).PlayerController.IsOneSkill = false;
    SetHeroesMovable(true);
  }
}

void HeroSkill::SetMovable(hero& h, bool movable) {
  if (auto* move = h.object().Get<ChangeEquip>()) move->SetEnabled(movable);
}

void HeroSkill::SetHeroesMovable(bool movable) {
  PlayerController* field = PlayerController::instance(scene());
  if (!field) return;
  for (auto& model : field->players)
    if (model)
      if (auto* h = model->Get<hero>()) SetMovable(*h, movable);
}

// ---- Casts ----------------------------------------------------------------------------------

namespace {
using FieldOp = void (PlayerController::*)(engine::Object*);
// Each class's cast (its pre-effect, then the strike) and its strike at once.
constexpr FieldOp kCasts[5] = {&PlayerController::SwordEffect, &PlayerController::ShoterEffect,
                               &PlayerController::mageEffect, &PlayerController::AlchemistEffect,
                               &PlayerController::AssassinEffect};
constexpr FieldOp kStrikes[5] = {&PlayerController::Sword, &PlayerController::Shoter, &PlayerController::mage,
                                 &PlayerController::Alchemist, &PlayerController::Assassin};
}  // namespace

void HeroSkill::SkillfreeOnClick(int a, engine::Object* aim) {
  PlayBattleSound(scene(), kManualCastSound);
  PlayerController* field = PlayerController::instance(scene());
  if (field && IsHeroClass(a)) (field->*kCasts[a])(aim);
}

void HeroSkill::SkillfreeOnClickTwo(int a, engine::Object* aim) {
  PlayerController* field = PlayerController::instance(scene());
  if (field && IsHeroClass(a)) (field->*kStrikes[a])(aim);
}

}  // namespace game
