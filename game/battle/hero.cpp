#include "game/battle/hero.h"
#include "game/battle/player_controller.h"

#include <string_view>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_sound.h"
#include "game/battle/boss_controller.h"
#include "game/battle/hero_skill_link.h"
#include "game/battle/projectile_flight.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"

namespace game {

namespace {

// Every hero asks every frame whether it stands on the field: a view knows its length, so
// the name comparison needs no strlen.
constexpr std::string_view kFieldName = "Player";
constexpr const char* kBossName = "Boss";
constexpr int kLookCount = 4;            // look templates are children 0..3
constexpr float kLookStep = 0.1f;        // a shot's look waits in steps of 0.1 s
constexpr float kStrikeLifetime = 1.0f;  // a strike effect lives two such waits
constexpr float kRebornWarriorInterval = 0.33f;
constexpr float kRebornMageInterval = 1.0f;
constexpr float kRebornAssassinInterval = 0.25f;
constexpr int kMageFireLevel = 50;   // above this the Mage throws fireballs
constexpr int kTwoArrowRank = 6;     // Archer star rank for a two-arrow volley
constexpr int kThreeArrowRank = 30;  // ... and for a three-arrow volley

struct ShotLook {
  const char* templatePath;
  engine::Vec2 offset;  // from the hero (projectiles); strikes appear on the target
  bool atTarget;
  int sound;
};

const ShotLook& LookOf(hero::ShotKind kind) {
  static const ShotLook looks[] = {
      {templates::kSwordStrike, {0, 0}, true, 0},  {templates::kArrow, {30, -20}, false, 1},
      {templates::kMageBolt, {50, -20}, false, 2}, {templates::kFireball, {30, -45}, false, 3},
      {templates::kBottle, {30, -45}, false, 3},   {templates::kAssassinStrike, {0, 0}, true, 4},
  };
  return looks[kind];
}

int StoredInt(const engine::Scene& scene, const keys::IntKey& key) {
  const engine::Prefs* prefs = scene.services().prefs;
  return prefs ? keys::Get(*prefs, key) : key.absent;
}

// Interval fields of the level table are hundredths of a second, divided in single precision.
float Hundredths(int value) { return static_cast<float>(value) / 100.0f; }

}  // namespace

int hero::Bracket(int classLevel) {
  if (classLevel <= 0) return 0;
  if (classLevel < 25) return 1;
  if (classLevel < 50) return 2;
  return 3;
}

// ---- Look by level ---------------------------------------------------------------------------

void hero::ChageAttack() {
  // Classes outside 0..3 read the Assassin's level, as the look and the table do.
  level = (IsMen >= 0 && IsMen <= 3) ? state().PlayerController.Top(IsMen) : state().PlayerController.AssassinTop;
  // The visible look: the first animator on the hero or its active children.
  _animator.Reset(object().GetInSubtree<engine::Animator>());
  const int bracket = Bracket(level);
  if (bracket == 0) return;
  // Called before its first frame (a model restored from the save file) it finds the looks itself.
  if (_anima.empty()) FindLooks();
  engine::Animator* look = static_cast<size_t>(bracket) < _anima.size() ? _anima[bracket].get() : nullptr;
  if (!_animator || !look) return;
  _animator->SetController(look->controller());
  engine::Object& shown = _animator->object();
  shown.SetSize(look->object().size());
  shown.SetPosition(look->object().position());
}

void hero::FindLooks() {
  _anima.clear();
  for (int i = 0; i < kLookCount; ++i) {
    engine::Object* child = object().child(i);
    _anima.emplace_back(child ? child->Get<engine::Animator>() : nullptr);
  }
}

// ---- Lifecycle -------------------------------------------------------------------------------

void hero::OnFirstActive() {
  FindLooks();
  ChageAttack();
  heroquality.Reset(object().Find(templates::kHeroChargeBar));
  green.Reset(object().Find(templates::kHeroDragMarker));
  red.Reset(object().Find(templates::kHeroDragStart));
  if (heroquality) heroquality->SetActive(false);
  if (green) green->SetActive(false);
  if (heroquality)
    if (auto* slider = heroquality->Get<engine::Slider>()) slider->SetValue(0);
}

void hero::OnFrame() {
  if (OnField()) AttackPart();
  if (IsSkillFree)
    if (HeroSkillLink* link = SkillLink()) link->ReleaseGesture(*this);
}

// ---- Skills ----------------------------------------------------------------------------------

HeroSkillLink* hero::SkillLink() { return skillLink_.Find(object()); }

void hero::Skillfree() {
  if (HeroSkillLink* link = SkillLink()) link->Skillfree(*this);
}

void hero::SkillfreeOnClick(int a, engine::Object* _transform) {
  if (HeroSkillLink* link = SkillLink()) link->SkillfreeOnClick(a, _transform);
}

void hero::SkillfreeOnClickTwo(int a, engine::Object* _transform) {
  if (HeroSkillLink* link = SkillLink()) link->SkillfreeOnClickTwo(a, _transform);
}

bool hero::OnField() const {
  const engine::Object* position = object().parent();
  const engine::Object* field = position ? position->parent() : nullptr;
  return field && field->name() == kFieldName;
}

// ---- Attacks ---------------------------------------------------------------------------------

void hero::AttackPart() {
  // No targets: wait, and tell the stage that its targets are gone.
  if (state().BossController.AllMonster.empty() || !state().BossController.IsAttack) {
    state().BossController.IsAttack = false;
    return;
  }
  // Time only counts while there is something to hit.
  if (_animator) _animator->SetEnabled(true);
  timer += time().delta;
  if (timer < creatbuttle) return;
  Skillfree();
  if (_animator) _animator->SetTrigger("Attack");
  Attack();
  timer = 0;
}

void hero::Attack() {
  if (!IsHeroClass(IsMen)) return;  // no such class: no shot, same interval again

  // H: the level table's row for the class level. A level the table does not know leaves
  // the hero fighting without criticals at its last interval, rather than at a zero one.
  const int classLevel = state().PlayerController.Top(IsMen);
  auto row = state().UIManager.HeroLvelUpGold.find(classLevel);
  const bool tableRow = row != state().UIManager.HeroLvelUpGold.end();
  if (!tableRow) ReportOnce("hero: no row for level " + std::to_string(classLevel) + " in the hero level table");
  const HeroLevel H = tableRow ? row->second : HeroLevel{};
  const float tableInterval = Hundredths(IntervalColumn(H, IsMen));

  const int r = scene().random().Range(0, 100);
  IsCritAttack = r < CritChanceColumn(H, IsMen);
  attecknumber = static_cast<Money>(IsCritAttack ? state().PlayerController.TopCrit(IsMen)
                                                 : state().PlayerController.TopAttack(IsMen));

  // The next interval follows the table, except where a rebirth sets a fixed pace: the
  // Warrior, the Assassin and the Mage once it throws fireballs.
  const bool fireballs = IsMen == 2 && level > kMageFireLevel;
  const float rebornInterval = IsMen == 0   ? kRebornWarriorInterval
                               : IsMen == 4 ? kRebornAssassinInterval
                               : fireballs  ? kRebornMageInterval
                                            : 0.0f;
  if (rebornInterval > 0 && StoredInt(scene(), keys::Rebirth(IsMen)) >= 1)
    creatbuttle = rebornInterval;
  else if (tableRow)
    creatbuttle = tableInterval;

  switch (IsMen) {
    case 0:
      Shot(kSlash, 2, attecknumber);
      break;
    case 1: {
      const int rank = StoredInt(scene(), keys::StarRank(1));
      const int volley = rank >= kThreeArrowRank ? 3 : rank >= kTwoArrowRank ? 2 : 1;
      if (volley == 1) {
        Shot(kArrow, 2, attecknumber);
      } else {
        // A volley splits the damage: two arrows deal one shot's worth, three one and a half.
        for (int i = 0; i < volley; ++i) Shot(kArrow, 2, attecknumber * 0.5);
      }
      break;
    }
    case 2:
      if (fireballs)
        Shot(kFireball, 2, attecknumber);
      else
        Shot(kMageBolt, 3, attecknumber);
      break;
    case 3:
      Shot(kBottle, 3, attecknumber);
      break;
    case 4:
      Shot(kAssassinStrike, 2, attecknumber);
      break;
  }
}

void hero::Shot(ShotKind kind, int delay, Money damage) {
  const auto& targets = state().BossController.AllMonster;
  if (targets.empty()) return;
  const int i = scene().random().Range(0, static_cast<int>(targets.size()));
  engine::Ref<engine::Object> target = targets[static_cast<size_t>(i)];
  if (BossController* boss = Boss())
    boss->Damage(IsCritAttack, i, damage);
  else
    ReportOnce("hero: no BossController on \"Boss\"; attacks deal no damage");
  StartRoutine(ButtleCttime(kind, delay, target));
}

BossController* hero::Boss() {
  if (BossController* live = boss_.get()) return live;
  engine::Object* o = scene().Find(kBossName);
  boss_.Reset(o ? o->Get<BossController>() : nullptr);
  return boss_.get();
}

// ---- The look of a shot ----------------------------------------------------------------------

engine::Routine hero::ButtleCttime(ShotKind kind, int n, engine::Ref<engine::Object> target) {
  co_await engine::Wait{kLookStep};
  for (;;) {
    if (n == 0) SpawnShotLook(kind, target.get());
    n -= 1;
    if (n < 0) break;
    co_await engine::Wait{kLookStep};
  }
}

void hero::SpawnShotLook(ShotKind kind, engine::Object* target) {
  const ShotLook& look = LookOf(kind);
  PlayerController* field = PlayerController::instance(scene());
  engine::Object* root = field ? field->AllButtle.get() : nullptr;
  if (!root) {
    ReportOnce("hero: no projectile root (PlayerController.AllButtle); shots are not shown");
    return;
  }
  if (look.atTarget) {
    // A strike appears on its target; a target that is already gone gets none.
    if (!target) return;
    engine::Object* effect = scene().Spawn(look.templatePath, root);
    if (!effect) return;
    effect->SetPosition(target->position());
    StartRoutine(effecttime(engine::Ref<engine::Object>(effect)));
  } else {
    engine::Object* shot = scene().Spawn(look.templatePath, root);
    if (!shot) return;
    shot->SetPosition(object().position() + look.offset);
    // A projectile without a target destroys itself when it starts.
    if (auto* flight = shot->Get<ProjectileFlight>()) flight->MonsterPos.Reset(target);
  }
  PlayBattleSound(scene(), look.sound);
}

engine::Routine hero::effecttime(engine::Ref<engine::Object> effect) {
  int counter = 1;
  co_await engine::Wait{kStrikeLifetime};
  counter -= 1;
  co_await engine::Wait{kStrikeLifetime};
  if (counter == 0 && effect) effect->Destroy();
}

void hero::ReportOnce(const std::string& text) { errors_.Report(scene().log(), text); }

// ---- Inspection ------------------------------------------------------------------------------

void hero::DescribeFields(engine::FieldList& out) const {
  out.Add("hero.IsMen", IsMen);
  out.Add("hero.level", level);
  out.Add("hero.attackTimes", attackTimes);
  out.Add("hero.IsSkillFree", IsSkillFree);
  out.Add("hero.IsSlillPos", IsSlillPos);
  out.Add("hero.IsChose", IsChose);
  out.Add("hero.attecknumber", attecknumber);
  out.Add("hero.creatbuttle", creatbuttle);
  out.Add("hero.timer", timer);
  out.Add("hero.IsCritAttack", IsCritAttack);
  out.Add("hero.alltimes", alltimes);
}

}  // namespace game
