/*
 * Turns each hit reported to a small monster into gold, a shorter health bar, coins and a floating
 * number. Damage() starts one routine per hit, so several can be under way at once; ApplyHit
 * lowers SurHp, pays the wallet and queues the amount in `damages`, which OnFrame empties at its
 * own pace. The hit that uses up the points also takes the monster off the target list and starts
 * the fade that destroys it.
 */
#include "game/battle/mini_monster.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "game/battle/monster_looks.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/number_format.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {
constexpr float kHitDelay = 0.5f;
constexpr float kNumberInterval = 0.2f;
constexpr Money kDefaultHp = 10;
constexpr float kNumberHeight = 60;
}  // namespace

void MiniMonster::OnFirstActive() {
  // Must come before the copy to SurHp, and it keeps a zero out of the bar's division by MosterHp.
  if (MosterHp == 0) MosterHp = kDefaultHp;
  SurHp = MosterHp;
  anim.Reset(object().GetInSubtree<engine::Animator>());
}

void MiniMonster::OnFrame() {
  if (damages.empty()) return;
  // Runs only while a number waits, so the first one after a quiet spell still takes the full
  // interval.
  damageTime -= time().delta;
  if (damageTime > 0) return;
  const Money d = damages.front();
  damages.erase(damages.begin());
  damageTime = kNumberInterval;
  // The entry is already removed, so the queue drains even without a template.
  if (!ReduceHp) return;
  engine::Object* copy = scene().Spawn(ReduceHp->object(), &object());
  if (!copy) return;
  copy->SetLocalPosition({0, kNumberHeight});
  copy->SetActive(true);
  if (auto* text = copy->Get<engine::Text>()) {
    text->SetText("-" + FloatText(static_cast<float>(d)));
    FlyTo(*text);
  }
}

void MiniMonster::DescribeFields(engine::FieldList& out) const {
  out.Add("MiniMonster.MosterHp", MosterHp);
  out.Add("MiniMonster.SurHp", SurHp);
  out.Add("MiniMonster.damages", static_cast<int>(damages.size()));
}

// ---- Hits ------------------------------------------------------------------------------------

void MiniMonster::Damage(Money damage) { StartRoutine(HitRoutine(1, damage)); }

// With timer 1 the hit lands at 0.5 s and the routine ends at 1 s; timer 2 would land it at 1.5 s.
engine::Routine MiniMonster::HitRoutine(float timer, Money damage) {
  while (timer > 0) {
    co_await engine::Wait{kHitDelay};
    timer -= 1;
    if (timer <= 0) ApplyHit(damage);
    co_await engine::Wait{kHitDelay};
  }
}

void MiniMonster::ApplyHit(Money d) {
  const bool doubleGold = state().UIManager.IsMoreGold;
  const Money S = SurHp;
  // From 10 points, a hit of 4 pays 4 and leaves 6; a further 6 fails this test and kills.
  if (S > d) {
    SurHp = S - d;
    Earn(WholePart(d) * (doubleGold ? 2 : 1));
    SetBar(static_cast<float>(SurHp) / static_cast<float>(MosterHp));
    damages.push_back(d);
  } else {
    // The killing hit, a hit of exactly the points left, and any hit after death.
    damages.push_back(d);
    Earn(WholePart(S));
    SurHp = 0;
    SetBar(0);
    if (anim) anim->SetTrigger("Death");
    const engine::Object* self = &object();
    // hero::Shot draws from this list, so no new shot picks this monster.
    std::erase_if(state().BossController.AllMonster,
                  [self](const engine::Ref<engine::Object>& r) { return r == self; });
    StartRoutine(FadeOut());
  }
  if (anim) anim->SetTrigger("ByAttack");
  GoldDrop();
}

void MiniMonster::Earn(Money amount) {
  if (amount <= 0) return;
  state().wallet.Earn(amount);
}

void MiniMonster::SetBar(float value) {
  if (!HpBar) return;
  if (auto* slider = HpBar->Get<engine::Slider>()) slider->SetValue(value);
}

void MiniMonster::GoldDrop() {
  const int coins = state().UIManager.IsMoreGold ? 2 : 1;
  for (int i = 0; i < coins; ++i)
    if (engine::Object* coin = scene().Spawn(templates::kGoldDrop, &object())) coin->SetLocalPosition({0, 0});
}

// ---- Numbers and leaving ---------------------------------------------------------------------

void MiniMonster::FlyTo(engine::Graphic& graphic) { FlyNumber(graphic, 30, 60); }

engine::Routine MiniMonster::FadeOut() {
  co_await engine::Wait{1};
  FadeAwayAndDestroy(object(), HPBg.get());
}

}  // namespace game
