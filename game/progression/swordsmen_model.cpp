// The hero panel's numbers: the level table's attack, the base and critical damage from the
// star rank, the rebirths and the talents, what the class publishes for the field heroes and
// skills, and buying levels. The rules behind each figure are hero_formulas.h.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/game_rules.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/audio_manger.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"

namespace game {

namespace {

constexpr int kLevelUpSound = 6;

const HeroLevel* LevelRecord(const GameState& game, int heroLevel) {
  auto it = game.UIManager.HeroLvelUpGold.find(heroLevel);
  return it == game.UIManager.HeroLvelUpGold.end() ? nullptr : &it->second;
}

}  // namespace

void swordsmen::FoldTalentsOver50() {
  // Saves from an older scheme kept a rebirth inside the damage talent as +50 levels; it
  // comes back out as a stored rebirth. The other talents only fold back.
  if (damage > kMaxTalentLevel) {
    damage -= kMaxTalentLevel;
    reincarnate += 1;
    if (IsHeroClass(IsMen)) keys::Set(scene().prefs(), keys::Rebirth(IsMen), reincarnate);
  }
  for (int* t : {&PctDamage, &crit, &PctCrit, &PctSkill})
    if (*t > kMaxTalentLevel) *t -= kMaxTalentLevel;
}

// ---- Damage --------------------------------------------------------------------------------

void swordsmen::ChageAttack() {
  // Attack of the level table.
  if (const HeroLevel* record = LevelRecord(state(), level); record && IsHeroClass(IsMen))
    attecknumber = AttackColumn(*record, IsMen);
  else
    ReportOnce("the level table has no level " + std::to_string(level));
  BaseDamage();
  CritDamage();
  if (IsHeroClass(IsMen)) PublishNumbers();
  ShowNumbers();
}

void swordsmen::BaseDamage() {
  breakthroughLevel = StoredStarRank();
  if (IsHeroClass(IsMen)) {
    if (const HeroUpStar* star = StarRecord(state(), breakthroughLevel))
      a = StarMultiplier(StarBonusColumn(*star, IsMen));
    else
      ReportOnce("the star table has no rank " + std::to_string(breakthroughLevel));
  }
  reincarnate = StoredRebirths();
  const SkillLevel* d = TalentRecord(state(), damage);
  const SkillLevel* pd = TalentRecord(state(), PctDamage);
  const long long flat = static_cast<long long>(d ? d->damageNum : 0) + (pd ? pd->PctDamageNum : 0);
  baseDamage =
      BaseDamageOf(a, attecknumber, static_cast<int>(std::clamp<long long>(flat, INT32_MIN, INT32_MAX)), growth);
}

void swordsmen::CritDamage() {
  const SkillLevel* pc = TalentRecord(state(), PctCrit);
  const SkillLevel* c = TalentRecord(state(), crit);
  const long long flat = static_cast<long long>(pc ? pc->PctCritNum : 0) + (c ? c->critNum : 0);
  critDamage =
      CritDamageOf(IsMen, growth, static_cast<int>(std::clamp<long long>(flat, INT32_MIN, INT32_MAX)), baseDamage);
}

void swordsmen::PublishNumbers() {
  state().PlayerController.Top(IsMen) = level;
  state().PlayerController.TopAttack(IsMen) = baseDamage;
  state().PlayerController.TopCrit(IsMen) = critDamage;
  const SkillLevel* skill = TalentRecord(state(), PctSkill);
  state().PlayerController.SkillUp(IsMen) = skill ? skill->skillNum : 0;
}

// ---- Buying levels -------------------------------------------------------------------------

double swordsmen::NextLevelCharge() const {
  const HeroLevel* record = LevelRecord(state(), level);
  return record ? LevelCharge(reincarnate, record->gold) : 0;
}

void swordsmen::BuyLevels(UIManager& ui, int from, int n, const std::function<std::optional<double>(int)>& chargeOf) {
  CanUpLevel = 0;
  for (int i = 0; i < n; ++i) {
    const std::optional<double> charge = chargeOf(from + i);
    if (!charge || state().wallet.Gold < *charge) break;
    StateOf(ui).wallet.Spend(*charge);
    CanUpLevel = i + 1;
  }
}

void swordsmen::HeroLevelChange() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) {
    ReportOnce("no UIManager to pay a level with");
    return;
  }
  // At most upGradeLevel levels, never past 100.
  const int n = std::min(rules::kTopLevel - level, state().UIManager.upGradeLevel);
  // Each level is tested against what it is charged, so the balance never goes below
  // zero; a call that buys nothing leaves everything as it was.
  BuyLevels(*ui, level, n, [this](int from) -> std::optional<double> {
    const HeroLevel* record = LevelRecord(state(), from);
    if (!record) {
      ReportOnce("the level table has no level " + std::to_string(from));
      return std::nullopt;
    }
    return LevelCharge(reincarnate, record->gold);
  });
  if (CanUpLevel == 0) return;
  level += CanUpLevel;
  SetText(levelTxt, "Lv " + std::to_string(level));
  ChageAttack();
  Unlock();
  UnlockPrompt();
  if (AudioManger* audio = AudioManger::instance(scene())) audio->AudioPlay(kLevelUpSound);
  Reincarnate();
}

// ---- Skill texts ---------------------------------------------------------------------------

std::string swordsmen::SkillDescription(int which) const {
  auto it = state().UIManager.HeroSkill.find(IsMen);
  if (it == state().UIManager.HeroSkill.end()) return {};
  const Skill& s = it->second;
  switch (which) {
    case 6:
      return s.oneSkill;
    case 7:
      return s.twoSkill;
    case 8:
      return s.threeSkill;
    case 9:
      return s.fourSkill;
    case 10:
      return s.fiveSkill;
    default:
      return {};
  }
}

}  // namespace game
