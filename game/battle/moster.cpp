#include "game/battle/moster.h"
#include "game/battle/number_placer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/battle/battle_sound.h"
#include "game/battle/monster_looks.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/platform/android_sdk_control.h"

namespace game {

namespace {

constexpr float kHitDelay = 0.5f;         // a hit lands this long after it was sent
constexpr float kNumberInterval = 0.2f;   // floating numbers leave one by one
constexpr float kBossCountdown = 15;      // seconds a boss stays before it flees
constexpr Money kDefaultHp = 1000;        // hit points of a monster nobody set up
constexpr float kBossNumberHeight = 200;  // a boss is tall: its numbers start higher
// A fleeing boss hops off to the right, slowly enough to be seen going.
constexpr float kFleeDistance = 400, kFleeSeconds = 2.0f, kFleeHop = 40;
constexpr int kFleeHops = 3;
constexpr const char* kFledText = "The boss ran away! Power up your heroes and catch it next time!";
constexpr int kHitSound = 5;
constexpr const char* kBossTag = "Wall";

}  // namespace

bool Moster::isBoss() const { return object().tag() == kBossTag; }

// ---- Lifecycle -------------------------------------------------------------------------------

void Moster::OnFirstActive() {
  if (MosterHp == 0) MosterHp = kDefaultHp;
  MosterTime = kBossCountdown;
  SurHp = MosterHp;
  anim.Reset(object().GetInSubtree<engine::Animator>());
}

void Moster::OnFrame() {
  const bool boss = isBoss();

  // The boss countdown runs on real time, so ATK SPD X2 does not shorten it. The text
  //    keeps counting while a fled boss fades out, down to "00:-1".
  if (boss) {
    MosterTime -= time().realDelta;
    if (BossTomeTxt) BossTomeTxt->SetText("00:" + std::to_string(static_cast<int>(MosterTime)));
  }

  // Out of time and still alive: the boss flees, once.
  if (boss && MosterTime <= 0 && SurHp != 0 && !IsTime) Flee();

  // Floating numbers leave one at a time.
  if (!damages.empty()) {
    damageTime -= time().delta;
    if (damageTime <= 0) {
      engine::Ref<engine::Text> next = damages.front();
      damages.erase(damages.begin());
      if (next) {
        // It starts where it stays whole on the canvas and clear of every number in the air,
        // this monster's and its neighbours'.
        engine::Object& number = next->object();
        number.SetPosition(NumberPlacer::shared().Place(scene().root(), number.position(), next->text(), next->fontSize,
                                                        static_cast<float>(time().elapsed)));
        FlyTo(*next);
      }
      damageTime = kNumberInterval;
    }
  }
}

void Moster::DescribeFields(engine::FieldList& out) const {
  out.Add("Moster.MosterHp", MosterHp);
  out.Add("Moster.SurHp", SurHp);
  out.Add("Moster.MosterTime", MosterTime);
  out.Add("Moster.IsTime", IsTime);
  out.Add("Moster.damageTime", damageTime);
  out.Add("Moster.damages", static_cast<int>(damages.size()));
}

// ---- Hits ------------------------------------------------------------------------------------

void Moster::Damage(bool _bool, Money damage) { StartRoutine(CuttimeDamage(1, damage, _bool)); }

engine::Routine Moster::CuttimeDamage(float timer, Money damage, bool crit) {
  // One count of the timer is one landing: half a second to arrive, half a second after.
  while (timer > 0) {
    co_await engine::Wait{kHitDelay};
    timer -= 1;
    if (timer <= 0) ApplyHit(damage, crit);
    co_await engine::Wait{kHitDelay};
  }
}

void Moster::ApplyHit(Money d, bool crit) {
  // The boosts count as they are now, not as they were when the hit was sent.
  const bool doubleDamage = state().UIManager.IsAttack;
  const bool doubleGold = state().UIManager.IsMoreGold;
  const Money goldFactor = doubleGold ? 2 : 1;
  const Money S = SurHp;
  const Money e = doubleDamage ? 2 * d : d;
  const bool critTemplate = doubleDamage || crit;

  if (S > e) {
    // Survives: gold for the whole part of the damage sent (Double DMG does not pay more).
    Earn(WholePart(d) * goldFactor);
    SurHp = S - e;
    SpawnNumber(critTemplate, e);
    SetBar(static_cast<float>(SurHp) / static_cast<float>(MosterHp));
  } else if (S > 0) {
    // The killing hit pays only the points that were left.
    SpawnNumber(critTemplate, e);
    Earn(WholePart(S) * goldFactor);
    SetBar(0);
    SurHp = 0;
    dead_ = true;
    if (anim) anim->SetTrigger("Death");
    LeaveTargets();
    StartRoutine(Cuttime(1));
    if (isBoss()) StageCleared();
  }
  // A hit that arrives after death pays nothing and shows nothing, but still looks and
  // sounds like a hit.
  if (anim) anim->SetTrigger("ByAttack");
  PlayHitSound();
  GoldDrop();
}

void Moster::Earn(Money amount) { state().wallet.Earn(amount); }

void Moster::SetBar(float value) {
  if (!HpBar) return;
  if (auto* slider = HpBar->Get<engine::Slider>()) slider->SetValue(value);
}

void Moster::LeaveTargets() {
  const engine::Object* self = &object();
  std::erase_if(state().BossController.AllMonster, [self](const engine::Ref<engine::Object>& r) { return r == self; });
}

// ---- Floating numbers ----------------------------------------------------------------------

void Moster::SpawnNumber(bool critTemplate, Money value) {
  engine::Text* source = critTemplate ? CritReduceHp.get() : ReduceHp.get();
  if (!source) return;
  engine::Object* copy = scene().Spawn(source->object(), &object());
  if (!copy) return;
  copy->SetLocalPosition({0, isBoss() ? kBossNumberHeight : 0});
  // The template sits switched off under the monster; its copies are the visible numbers.
  copy->SetActive(true);
  auto* text = copy->Get<engine::Text>();
  if (!text) return;
  text->SetText("-" + UIManager::GoldShow(value) + (critTemplate ? "@" : ""));
  // A number shows from its flight on: a burst of hits waits unseen instead of piling up
  // in one spot on the monster (every waiting copy would sit at the same place), and its
  // numbers rise one after another, each where the placer finds room.
  text->SetAlpha(0);
  damages.emplace_back(text);
}

void Moster::FlyTo(engine::Graphic& graphic) { FlyNumber(graphic, 50, 100); }

// ---- Leaving the field -----------------------------------------------------------------------

engine::Routine Moster::Cuttime(float timer) {
  co_await engine::Wait{1};
  timer -= 1;
  if (timer > 0) co_return;
  FadeAwayAndDestroy(object(), HPBg.get());
}

void Moster::Flee() {
  LeaveTargets();
  // It runs off the field in view, and the banner tells the player why the stage starts
  // again: the heroes were too weak to beat it in time.
  const engine::Vec2 at = object().localPosition();
  engine::Tween::LocalJump(object(), {at.x + kFleeDistance, at.y}, kFleeHop, kFleeHops, kFleeSeconds);
  if (UIManager* ui = UIManager::instance(scene())) ui->PromptTxt(kFledText);
  StartRoutine(Cuttime(1));
  // The stage starts again from its first wave; the stage number stays.
  state().UIManager.WaveTime = 0;
  IsTime = true;
}

void Moster::StageCleared() {
  // The last stage is cleared again and again rather than wrap to a negative one.
  if (state().UIManager.CheckPoint < kMaxCheckPoint) state().UIManager.CheckPoint += 1;
  if (AndroidSDKControl* sdk = AndroidSDKControl::instance(scene()))
    sdk->LogEvent("nru_clearance_" + std::to_string(state().UIManager.CheckPoint));
  state().UIManager.WaveTime = 0;
  // The save, the slot limit and the achievement dots follow the new stage.
  state().stageCleared.Notify(state().UIManager.CheckPoint);
  FunctionUnlock();
}

std::string Moster::UnlockPromptFor(int checkPoint) {
  switch (checkPoint) {
    case 5:
      return "Hmm. Do you feel bored? Try out the newly-unlocked Berserk feature!";
    case 10:
      return "Tired of dragging? Try One-key Drag!! Hee Hee.";
    case 15:
      return "It's too slow to earn Gold? Ta-da! Double Gold is now available!";
    case 20:
      return "What? You do not like to drag skills? Try Auto Cast!";
    case 25:
      return "Damage is low? Enable Bloodlust to DOUBLE the damage!!!";
    default:
      return {};
  }
}

void Moster::FunctionUnlock() {
  std::string prompt = UnlockPromptFor(state().UIManager.CheckPoint);
  if (prompt.empty()) return;
  if (UIManager* ui = UIManager::instance(scene())) ui->PromptTxt(prompt);
}

// ---- Hit feedback ----------------------------------------------------------------------------

void Moster::PlayHitSound() { PlayBattleSound(scene(), kHitSound); }

void Moster::GoldDrop() {
  // Coins are only the look of the payout; the gold was paid when the hit applied.
  const int coins = state().UIManager.IsMoreGold ? 2 : 1;
  for (int i = 0; i < coins; ++i)
    if (engine::Object* coin = scene().Spawn(templates::kGoldDrop, &object())) coin->SetLocalPosition({0, 0});
}

}  // namespace game
