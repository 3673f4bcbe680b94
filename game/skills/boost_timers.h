// BoostTimers: the three timed boosts as the game manager runs them, on the manager's own
// object. Restored from the stored seconds at creation, counted down every frame in real
// (unscaled) seconds, and granted by the offer dialog (free use) or a watched advertisement.
//
//                 Double Gold      ATK SPD X2          Double DMG
//   running       IsMoreGold       IsAttackSpeed       IsAttack        (shared state)
//   seconds left  MoreGoldTimr     AttackSpeedCutTimr  AttackCutTimr   "time-1/-2/-3"
//   cooldown      moreGoldCd       attackSpeedCd       attackCd        "time1/2/3"
//   free / ad     +120 / +1800     +120 / +1800        +120 / +600
//   grant limit   14400            14400               3600            (stored seconds left)
//
// ATK SPD X2 runs the whole game at time scale 2 while it lasts. The stored keys change
// every frame in memory; the settings store writes them to disk at most every few seconds
// and at every save point.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/prefs.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/manager_services.h"
#include "game/core/settings_keys.h"

namespace game {

class UIManager;

class BoostTimers : public engine::Component, public BoostService {
  ENGINE_COMPONENT(BoostTimers)

 public:
  struct Boost {
    const char* name;              // for log lines
    bool UIManagerState::*active;  // the running flag in the game state
    float UIManagerState::*left;   // the seconds left in the game state
    const keys::FloatKey* leftKey;
    const keys::FloatKey* cooldownKey;
    engine::Ref<engine::Text> UIManager::*timerText;
    float adGrant;
    float grantLimit;
    const char* adEvent;
    bool cooling = false;
    float cooldown = 0;
    // Written every frame, so their places in the settings are remembered.
    engine::Prefs::Slot leftSlot{}, cooldownSlot{};
    // What the timer text was last set to: it changes once a second, not every frame.
    int shownSeconds = 0;
    std::string shownText{};
  };

  // Boost n = 1, 2, 3 (Double Gold, ATK SPD X2, Double DMG).
  static constexpr float kFreeGrant = 120;
  static constexpr float kFreeCooldown = 600;
  static constexpr float kRestoreAbove = 1;  // stored values of a second or less are not restored

  BoostTimers();

  void RestoreBoosts() override;
  void CountDownBoosts() override;
  void GrantBoost(int n, bool IsTwice) override;

  const Boost& boost(int n) const { return boosts_[n - 1]; }
  void DescribeFields(engine::FieldList& out) const override;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  UIManager* manager() const;
  void ShowTimer(Boost& b, bool shown);
  void ShowSeconds(Boost& b, engine::Text& text);
  void SetSpeedFor(const Boost& b, bool running);
  void CountDown(Boost& b, float dt);

  Boost boosts_[3];
};

}  // namespace game
