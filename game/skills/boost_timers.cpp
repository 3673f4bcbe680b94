/*
 * Runs three timed boosts from one table: each row points at its flag and seconds in the shared
 * game state, its two stored keys and its timer text, so the same code serves all three.
 * RestoreBoosts reads the stored seconds, GrantBoost adds to them and CountDownBoosts uses them
 * up, storing the rest as it goes. Restoring has to come before the first grant, because a grant
 * stores the state's total over the old value. The free use's cooldown is kept in the row instead
 * of the game state.
 */
#include "game/skills/boost_timers.h"

#include <cmath>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

constexpr int kMoreGold = 1, kAttackSpeed = 2, kAttack = 3;

}  // namespace

// The row order is fixed by the boost numbers, boost n being row n - 1: SetSpeedFor,
// CountDownBoosts and DescribeFields pick rows by position.
BoostTimers::BoostTimers()
    : boosts_{
          {"Double Gold", &UIManagerState::IsMoreGold, &UIManagerState::MoreGoldTimr, &keys::MoreGoldLeft,
           &keys::MoreGoldCooldown, &UIManager::MoreGoldTxt, 1800, 14400, "ad_double_gold_coin"},
          {"ATK SPD X2", &UIManagerState::IsAttackSpeed, &UIManagerState::AttackSpeedCutTimr, &keys::AttackSpeedLeft,
           &keys::AttackSpeedCooldown, &UIManager::AtteckSpeedTxt, 1800, 14400, "ad_double_attack"},
          {"Double DMG", &UIManagerState::IsAttack, &UIManagerState::AttackCutTimr, &keys::AttackLeft,
           &keys::AttackCooldown, &UIManager::AtteckTxt, 600, 3600, "ad_double_damage"},
      } {
  for (Boost& b : boosts_) {
    b.leftSlot = engine::Prefs::Slot(b.leftKey->name);
    b.cooldownSlot = engine::Prefs::Slot(b.cooldownKey->name);
  }
}

UIManager* BoostTimers::manager() const { return object().Get<UIManager>(); }

void BoostTimers::ShowTimer(Boost& b, bool shown) {
  UIManager* ui = manager();
  if (!ui) return;
  engine::Text* text = (ui->*b.timerText).get();
  if (!text) return;
  text->object().SetActive(shown);
  if (engine::Object* parent = text->object().parent())
    if (engine::Object* icon = parent->Find(objects::kBoostTimerIcon)) icon->SetActive(shown);
  if (shown) ShowSeconds(b, *text);
}

void BoostTimers::ShowSeconds(Boost& b, engine::Text& text) {
  // The fraction is cut off, so 119.98 seconds show as 119. The test for an empty shownText below
  // matters at the start: shownSeconds begins at 0, and a blank text would otherwise pass for 0
  // seconds already shown.
  const int seconds = static_cast<int>(state().UIManager.*b.left);
  // The same text as last time: unless someone else wrote over it, nothing to do.
  if (seconds == b.shownSeconds && text.text() == b.shownText && !b.shownText.empty()) return;
  b.shownSeconds = seconds;
  b.shownText = UIManager::FormatTime(seconds);
  text.SetText(b.shownText);
}

// Rows are told apart by address, so b must be the element of boosts_ itself, not a copy. The
// speed is set, not multiplied: a second grant while the boost runs leaves it at 2.
void BoostTimers::SetSpeedFor(const Boost& b, bool running) {
  if (&b == &boosts_[kAttackSpeed - 1]) scene().time().speed = running ? 2.0f : 1.0f;
}

void BoostTimers::RestoreBoosts() {
  engine::Prefs& prefs = scene().prefs();
  for (Boost& b : boosts_) {
    const float cooldown = keys::Get(prefs, *b.cooldownKey);
    if (cooldown > kRestoreAbove) {
      b.cooling = true;
      b.cooldown = cooldown;
    }
    const float left = keys::Get(prefs, *b.leftKey);
    if (left > kRestoreAbove) {
      state().UIManager.*b.active = true;
      // The seconds must be in the state before ShowTimer, which reads them from there. They are
      // taken as stored, with nothing taken off for the time the game was closed.
      state().UIManager.*b.left = left;
      ShowTimer(b, true);
      SetSpeedFor(b, true);
    }
  }
}

void BoostTimers::CountDown(Boost& b, float dt) {
  engine::Prefs& prefs = scene().prefs();
  UIManagerState& ui = state().UIManager;
  if (ui.*b.active) {
    float& left = ui.*b.left;
    // The last step may go below zero and is kept: 0.01 left minus a frame of 0.016 stores -0.006,
    // and a free grant then gives 119.994.
    left -= dt;
    prefs.SetFloat(b.leftSlot, left);
    if (left <= 0) {
      ui.*b.active = false;
      ShowTimer(b, false);
      SetSpeedFor(b, false);
    } else if (UIManager* manager = this->manager()) {
      if (engine::Text* text = (manager->*b.timerText).get()) ShowSeconds(b, *text);
    }
  }
  if (b.cooling) {
    b.cooldown -= dt;
    prefs.SetFloat(b.cooldownSlot, b.cooldown);
    if (b.cooldown <= 0) b.cooling = false;
  }
}

void BoostTimers::CountDownBoosts() {
  // Real time, because ATK SPD X2 doubles the time scale: in scaled seconds its 120 would be gone
  // after 60.
  const float dt = time().realDelta;
  // Double DMG first, Double Gold last, each with its cooldown right after it.
  CountDown(boosts_[kAttack - 1], dt);
  CountDown(boosts_[kAttackSpeed - 1], dt);
  CountDown(boosts_[kMoreGold - 1], dt);
}

// IsTwice means a watched advertisement, which neither waits for the cooldown nor starts one.
// Grants add up: with 14399 seconds stored, an advertisement for Double Gold still brings 16199,
// and the next grant is refused until less than 14400 is left.
void BoostTimers::GrantBoost(int n, bool IsTwice) {
  if (n < 1 || n > 3) return;
  Boost& b = boosts_[n - 1];
  engine::Prefs& prefs = scene().prefs();
  // The limit reads the stored value before the grant, so one grant may pass it.
  if (!(keys::Get(prefs, *b.leftKey) < b.grantLimit)) return;
  if (IsTwice) {
    state().UIManager.*b.left += b.adGrant;
    state().UIManager.*b.active = true;
    SetSpeedFor(b, true);
    if (AdBridge* sdk = FindAdBridge(scene())) sdk->LogEvent(b.adEvent);
    ShowTimer(b, true);
  } else {
    // Tested before anything changes, so a refused free use leaves seconds, cooldown and stored
    // values as they were.
    if (b.cooling) {
      if (UIManager* ui = manager()) ui->PromptTxt("Wait for a moment, please.");
      return;
    }
    if (PlayerController* field = PlayerController::instance(scene())) {
      if (n == kAttackSpeed) field->violentBuff();
      if (n == kAttack) field->wildBuff();
    }
    state().UIManager.*b.left += kFreeGrant;
    state().UIManager.*b.active = true;
    SetSpeedFor(b, true);
    b.cooldown = kFreeCooldown;
    b.cooling = true;
    ShowTimer(b, true);
    keys::Set(prefs, *b.cooldownKey, b.cooldown);
  }
  // Stored at once rather than at the next countdown, since the limit above reads the stored
  // value: a second grant in the same frame already sees this one.
  keys::Set(prefs, *b.leftKey, state().UIManager.*b.left);
}

void BoostTimers::DescribeFields(engine::FieldList& out) const {
  out.Add("UIManager.IsMoreGoldBlack", boosts_[0].cooling);
  out.Add("UIManager.moreGoldCd", boosts_[0].cooldown);
  out.Add("UIManager.IsAttackSpeedBlack", boosts_[1].cooling);
  out.Add("UIManager.attackSpeedCd", boosts_[1].cooldown);
  out.Add("UIManager.IsAttackBlack", boosts_[2].cooling);
  out.Add("UIManager.attackCd", boosts_[2].cooldown);
}

}  // namespace game
