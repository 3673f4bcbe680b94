/*
 * Turns a hero's skill into pictures, sound and damage. PreEffect shows the opening effect and
 * hands over to SKillTime, whose routine waits and then calls Strike, while a direct call to
 * Strike skips the wait. Strike takes its row from kSkills and its figures from StrikeAmount,
 * which reads the shared game state at the moment of landing. Scene objects that are absent cost
 * only the picture: the damage still goes out. CardDisappear shares the effect spawning but deals
 * no damage.
 */
#include "game/skills/skill_strikes.h"

#include <cstdint>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/battle/battle_sound.h"
#include "game/battle/moster.h"
#include "game/core/game_state.h"
#include "game/core/names.h"

namespace game {

namespace {

constexpr float kCastStep = 1.5f;  // seconds of one SKillTime step
constexpr int kStrongPreEffectLevel = 50;

// The row number is the class number, so the order of rows must agree with the cases of
// StrikeAmount.
const ClassSkill kSkills[5] = {
    {"SwordEffectGreen", "SwordEffect", "Sword", 5, 1, 10},
    {"ShoterEffectGreen", "ShoterEffect", "Shoter", 10, 2, 11},
    {"mageEffectGreen", "mageEffect", "mage", 3, 2, 12},
    {"AlchemistEffectGreen", "AlchemistEffect", "Alchemist", 1, 2, 13},
    {"AssassinEffectGreen", "AssassinEffect", "Assassin", 7, 2, 14},
};

std::string EffectPath(const char* name) { return std::string(templates::kSkillEffectFolder) + name; }

}  // namespace

const ClassSkill* SkillOf(int heroClass) { return IsHeroClass(heroClass) ? &kSkills[heroClass] : nullptr; }

// Widening the first operand is enough, since the addition then runs in 64 bits; casting the
// finished sum would come too late. Example for class 1: ShoterSkillUp 50 and ShotertTopAttack 100
// give 50 + 2 x 100 = 250 a hit.
Money StrikeAmount(const GameState& game, int heroClass, int volley) {
  using Whole = std::int64_t;
  switch (heroClass) {
    case 0:
      return static_cast<Money>(Whole{game.PlayerController.SwordTopCrit} + game.PlayerController.SwordSkillUp);
    case 1:
      return static_cast<Money>(Whole{game.PlayerController.ShoterSkillUp} +
                                2 * Whole{game.PlayerController.ShotertTopAttack});
    case 2:
      return static_cast<Money>(Whole{game.PlayerController.MageSkillUp} +
                                10 * Whole{game.PlayerController.MageTopAttack});
    case 3:
      return 10.0 *
             static_cast<Money>(Whole{game.PlayerController.AlchemistTopCrit} + game.PlayerController.AlchemistSkillUp);
    case 4:
      // Volleys 0 to 6 give factors 2 to 8, so a monster that takes all seven is hit for 35 times
      // the base sum.
      return static_cast<Money>(volley + 2) *
             static_cast<Money>(Whole{game.PlayerController.AssassinAttack} + game.PlayerController.AssassinSkillUp);
    default:
      return 0;
  }
}

// ---- Casts ----------------------------------------------------------------------------------

PlayerController* SkillStrikes::Field() { return object().Get<PlayerController>(); }

engine::Object* SkillStrikes::CastParent() {
  engine::Object* parent = object().parent();
  if (!parent)
    errors_.Report(scene().log(), "SkillStrikes: the field \"" + object().name() + "\" has no parent to show casts in");
  return parent;
}

void SkillStrikes::PreEffect(int heroClass, engine::Object* aim) {
  const ClassSkill* skill = SkillOf(heroClass);
  if (!skill) return;
  PlayerController* field = Field();
  engine::Object* parent = CastParent();
  if (parent && field) {
    const bool strong = StateOf(*this).PlayerController.Top(heroClass) >= kStrongPreEffectLevel;
    if (engine::Object* effect =
            scene().Spawn(EffectPath(strong ? skill->preEffectHigh : skill->preEffectLow), parent)) {
      effect->SetLocalPosition({0, 0});
      field->violenttime(1, *effect);
    }
  }
  // Stands outside the spawning block, so the strike is still timed when there is no field or
  // parent to show the pre-effect.
  SKillTime(1, heroClass, aim);
}

void SkillStrikes::SKillTime(int timer, int a, engine::Object* aim) {
  // The aim travels as a Ref because it may be destroyed during the wait; a raw pointer kept
  // across it could dangle.
  StartRoutine(SkillTimeRoutine(timer, a, engine::Ref<engine::Object>(aim)));
}

engine::Routine SkillStrikes::SkillTimeRoutine(int timer, int a, engine::Ref<engine::Object> aim) {
  while (timer >= 0) {
    co_await engine::Wait{kCastStep};
    timer -= 1;
    // Timer 1 strikes after one step, 1.5 s, and the loop then waits one more step before it ends.
    // Timer 2 strikes after 3 s; 0 or less does not strike.
    if (timer == 0) Strike(a, aim.get());
  }
}

// ---- Strikes --------------------------------------------------------------------------------

void SkillStrikes::Strike(int heroClass, engine::Object* aim) {
  const ClassSkill* skill = SkillOf(heroClass);
  if (!skill) return;

  // The effect, where the skill was aimed (at skillPos itself when the aim has gone).
  PlayerController* field = Field();
  engine::Object* root = field ? field->skillPos.get() : nullptr;
  if (!root) errors_.Report(scene().log(), "SkillStrikes: no skillPos on the field; strikes are not shown");
  if (root && field)
    if (engine::Object* effect = scene().Spawn(EffectPath(skill->strike), root)) {
      effect->SetPosition(aim ? aim->position() : root->position());
      field->violenttime(skill->lifeSteps, *effect);
    }

  // Every volley on every monster present now; the list is read once, so monsters that
  // died or left since the cast are not among them.
  std::vector<engine::Ref<Moster>> present;
  // The refs are copied out first, so a hit that alters AllMonster cannot upset the loops below,
  // and each ref is tested again before every hit.
  for (const auto& entry : StateOf(*this).BossController.AllMonster)
    if (engine::Object* monster = entry.get(); monster && !monster->destroyPending())
      if (auto* m = monster->Get<Moster>()) present.emplace_back(m);
  for (int volley = 0; volley < skill->volleys; ++volley) {
    const Money amount = StrikeAmount(StateOf(*this), heroClass, volley);
    for (auto& m : present)
      if (m) m->Damage(true, amount);
  }
  PlayBattleSound(scene(), skill->sound);
}

// ---- Skill cards ----------------------------------------------------------------------------

void SkillStrikes::CardDisappear(engine::Object& where) {
  // The local position is carried over unchanged, so the puff matches the spot only where both
  // parents share one coordinate space.
  PlayerController* field = Field();
  engine::Object* parent = CastParent();
  if (!field || !parent) return;
  if (engine::Object* effect = scene().Spawn(templates::kCardDisappear, parent)) {
    effect->SetLocalPosition(where.localPosition());
    field->violenttime(1, *effect);
  }
}

}  // namespace game
