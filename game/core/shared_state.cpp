// engine/object.h needs the complete Component for its inline templates.
#include "game/core/shared_state.h"
#include "engine/component.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/core/field_values.h"

namespace game {

// ---- Class-wide fields ------------------------------------------------------------------
// Their values here are the static defaults; ResetSharedState() restores the same values.

std::map<int, HeroUpStar> UIManagerShared::HeroUpStarDic;
std::map<int, HeroLevel> UIManagerShared::HeroLvelUpGold;
std::map<int, SkillLevel> UIManagerShared::SkilllevelUpGold;
std::map<int, Skill> UIManagerShared::HeroSkill;
std::map<int, int> UIManagerShared::BossHpDic;
std::map<int, mosterPos> UIManagerShared::mosterPosDic;
std::map<int, Achievement> UIManagerShared::achievementDic;
int UIManagerShared::WaveTime = 0;
int UIManagerShared::CheckPoint = 1;
double UIManagerShared::Gold = 500.0;
int UIManagerShared::HeroUpnmber = 1;
float UIManagerShared::AttackCutTimr = 0;
bool UIManagerShared::IsAttack = false;
float UIManagerShared::AttackSpeedCutTimr = 0;
bool UIManagerShared::IsAttackSpeed = false;
float UIManagerShared::MoreGoldTimr = 0;
bool UIManagerShared::IsMoreGold = false;
int UIManagerShared::upGradeLevel = 0;
int UIManagerShared::IsheroID = 0;
bool UIManagerShared::IsAutomatic = false;
double UIManagerShared::SwordSprice = 0, UIManagerShared::ShoterAprice = 0, UIManagerShared::MageSprice = 0,
       UIManagerShared::AlchemistSprice = 0, UIManagerShared::AssassinSprice = 0;

bool PlayerControllerShared::IsOneSkill = false;
int PlayerControllerShared::SwordTop = 0, PlayerControllerShared::ShoterTop = 0, PlayerControllerShared::MageTop = 0,
    PlayerControllerShared::AlchemistTop = 0, PlayerControllerShared::AssassinTop = 0;
int PlayerControllerShared::SwordTopAttack = 0, PlayerControllerShared::ShotertTopAttack = 0,
    PlayerControllerShared::MageTopAttack = 0, PlayerControllerShared::AlchemistAttack = 0,
    PlayerControllerShared::AssassinAttack = 0;
int PlayerControllerShared::SwordTopCrit = 0, PlayerControllerShared::ShoterTopCrit = 0,
    PlayerControllerShared::MageTopCrit = 0, PlayerControllerShared::AlchemistTopCrit = 0,
    PlayerControllerShared::AssassinTopCrit = 0;
int PlayerControllerShared::SwordSkillUp = 0, PlayerControllerShared::ShoterSkillUp = 0,
    PlayerControllerShared::MageSkillUp = 0, PlayerControllerShared::AlchemistSkillUp = 0,
    PlayerControllerShared::AssassinSkillUp = 0;

bool BossControllerShared::IsAttack = false;
std::vector<engine::Ref<engine::Object>> BossControllerShared::AllMonster;

bool breakthroughShared::IsBreakthrough = false;
bool itemAchievementShared::IsDouble = false;
bool swordsmenShared::IsZhuan = false;
int achievementShared::ZhanShengTimes = 0;
int achievementShared::pinZhiTimes = 0;
engine::Ref<engine::Object> achievementShared::PropmTxt, achievementShared::redCode, achievementShared::redCode_1,
    achievementShared::redCode_2;

// ---- Per-class access -----------------------------------------------------------------------

namespace {
int& PickClass(int heroClass, int& c0, int& c1, int& c2, int& c3, int& c4, const char* what) {
  switch (heroClass) {
    case 0:
      return c0;
    case 1:
      return c1;
    case 2:
      return c2;
    case 3:
      return c3;
    case 4:
      return c4;
  }
  throw std::out_of_range(std::string("PlayerController.") + what + ": no hero class " + std::to_string(heroClass));
}
}  // namespace

int& PlayerControllerShared::Top(int c) {
  return PickClass(c, SwordTop, ShoterTop, MageTop, AlchemistTop, AssassinTop, "Top");
}
int& PlayerControllerShared::TopAttack(int c) {
  return PickClass(c, SwordTopAttack, ShotertTopAttack, MageTopAttack, AlchemistAttack, AssassinAttack, "TopAttack");
}
int& PlayerControllerShared::TopCrit(int c) {
  return PickClass(c, SwordTopCrit, ShoterTopCrit, MageTopCrit, AlchemistTopCrit, AssassinTopCrit, "TopCrit");
}
int& PlayerControllerShared::SkillUp(int c) {
  return PickClass(c, SwordSkillUp, ShoterSkillUp, MageSkillUp, AlchemistSkillUp, AssassinSkillUp, "SkillUp");
}

// ---- Reset ------------------------------------------------------------------------------------

void ResetSharedState() {
  using U = UIManagerShared;
  U::HeroUpStarDic.clear();
  U::HeroLvelUpGold.clear();
  U::SkilllevelUpGold.clear();
  U::HeroSkill.clear();
  U::BossHpDic.clear();
  U::mosterPosDic.clear();
  U::achievementDic.clear();
  U::WaveTime = 0;
  U::CheckPoint = 1;
  U::Gold = 500.0;
  U::HeroUpnmber = 1;
  U::AttackCutTimr = 0;
  U::IsAttack = false;
  U::AttackSpeedCutTimr = 0;
  U::IsAttackSpeed = false;
  U::MoreGoldTimr = 0;
  U::IsMoreGold = false;
  U::upGradeLevel = 0;
  U::IsheroID = 0;
  U::IsAutomatic = false;
  U::SwordSprice = U::ShoterAprice = U::MageSprice = U::AlchemistSprice = U::AssassinSprice = 0;

  using P = PlayerControllerShared;
  P::IsOneSkill = false;
  for (int c = 0; c < 5; ++c) P::Top(c) = P::TopAttack(c) = P::TopCrit(c) = P::SkillUp(c) = 0;

  BossControllerShared::IsAttack = false;
  BossControllerShared::AllMonster.clear();

  breakthroughShared::IsBreakthrough = false;
  itemAchievementShared::IsDouble = false;
  swordsmenShared::IsZhuan = false;
  achievementShared::ZhanShengTimes = 0;
  achievementShared::pinZhiTimes = 0;
  achievementShared::PropmTxt = nullptr;
  achievementShared::redCode = nullptr;
  achievementShared::redCode_1 = nullptr;
  achievementShared::redCode_2 = nullptr;
}

// ---- Typed assignment from JSON ---------------------------------------------------------------

std::string AssignJson(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return "takes true or false, not " + value.dump();
  out = value.get<bool>();
  return {};
}

std::string AssignJson(const nlohmann::json& value, int& out) {
  if (!value.is_number_integer()) return "takes an integer, not " + value.dump();
  // Unsigned JSON numbers above the signed 64-bit range are refused too.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
    return "takes a 32-bit integer, not " + value.dump();
  long long v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return "takes a 32-bit integer, not " + value.dump();
  out = static_cast<int>(v);
  return {};
}

std::string AssignJson(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return "takes a number, not " + value.dump();
  double v = value.get<double>();
  if (!std::isfinite(v)) return "takes a finite number, not " + value.dump();
  out = v;
  return {};
}

std::string AssignJson(const nlohmann::json& value, float& out) {
  double v = 0;
  std::string error = AssignJson(value, v);
  if (!error.empty()) return error;
  if (std::fabs(v) > std::numeric_limits<float>::max()) return "takes a number within float range, not " + value.dump();
  out = static_cast<float>(v);
  return {};
}

// ---- The registry -----------------------------------------------------------------------------

namespace {

template <class Map>
SharedField CountField(std::string name, const Map& map) {
  return SharedField{std::move(name), [&map] { return nlohmann::json(map.size()); }, nullptr};
}

std::vector<SharedField> BuiltInFields() {
  using U = UIManagerShared;
  using P = PlayerControllerShared;
  std::vector<SharedField> f;
  f.push_back(CountField("UIManager.HeroUpStarDic", U::HeroUpStarDic));
  f.push_back(CountField("UIManager.HeroLvelUpGold", U::HeroLvelUpGold));
  f.push_back(CountField("UIManager.SkilllevelUpGold", U::SkilllevelUpGold));
  f.push_back(CountField("UIManager.HeroSkill", U::HeroSkill));
  f.push_back(CountField("UIManager.BossHpDic", U::BossHpDic));
  f.push_back(CountField("UIManager.mosterPosDic", U::mosterPosDic));
  f.push_back(CountField("UIManager.achievementDic", U::achievementDic));
  f.push_back(AddressField("UIManager.WaveTime", U::WaveTime));
  f.push_back(AddressField("UIManager.CheckPoint", U::CheckPoint));
  f.push_back(AddressField("UIManager.Gold", U::Gold));
  f.push_back(AddressField("UIManager.HeroUpnmber", U::HeroUpnmber));
  f.push_back(AddressField("UIManager.AttackCutTimr", U::AttackCutTimr));
  f.push_back(AddressField("UIManager.IsAttack", U::IsAttack));
  f.push_back(AddressField("UIManager.AttackSpeedCutTimr", U::AttackSpeedCutTimr));
  f.push_back(AddressField("UIManager.IsAttackSpeed", U::IsAttackSpeed));
  f.push_back(AddressField("UIManager.MoreGoldTimr", U::MoreGoldTimr));
  f.push_back(AddressField("UIManager.IsMoreGold", U::IsMoreGold));
  f.push_back(AddressField("UIManager.upGradeLevel", U::upGradeLevel));
  f.push_back(AddressField("UIManager.IsheroID", U::IsheroID));
  f.push_back(AddressField("UIManager.IsAutomatic", U::IsAutomatic));
  f.push_back(AddressField("UIManager.SwordSprice", U::SwordSprice));
  f.push_back(AddressField("UIManager.ShoterAprice", U::ShoterAprice));
  f.push_back(AddressField("UIManager.MageSprice", U::MageSprice));
  f.push_back(AddressField("UIManager.AlchemistSprice", U::AlchemistSprice));
  f.push_back(AddressField("UIManager.AssassinSprice", U::AssassinSprice));

  f.push_back(AddressField("PlayerController.IsOneSkill", P::IsOneSkill));
  f.push_back(AddressField("PlayerController.SwordTop", P::SwordTop));
  f.push_back(AddressField("PlayerController.ShoterTop", P::ShoterTop));
  f.push_back(AddressField("PlayerController.MageTop", P::MageTop));
  f.push_back(AddressField("PlayerController.AlchemistTop", P::AlchemistTop));
  f.push_back(AddressField("PlayerController.AssassinTop", P::AssassinTop));
  f.push_back(AddressField("PlayerController.SwordTopAttack", P::SwordTopAttack));
  f.push_back(AddressField("PlayerController.ShotertTopAttack", P::ShotertTopAttack));
  f.push_back(AddressField("PlayerController.MageTopAttack", P::MageTopAttack));
  f.push_back(AddressField("PlayerController.AlchemistAttack", P::AlchemistAttack));
  f.push_back(AddressField("PlayerController.AssassinAttack", P::AssassinAttack));
  f.push_back(AddressField("PlayerController.SwordTopCrit", P::SwordTopCrit));
  f.push_back(AddressField("PlayerController.ShoterTopCrit", P::ShoterTopCrit));
  f.push_back(AddressField("PlayerController.MageTopCrit", P::MageTopCrit));
  f.push_back(AddressField("PlayerController.AlchemistTopCrit", P::AlchemistTopCrit));
  f.push_back(AddressField("PlayerController.AssassinTopCrit", P::AssassinTopCrit));
  f.push_back(AddressField("PlayerController.SwordSkillUp", P::SwordSkillUp));
  f.push_back(AddressField("PlayerController.ShoterSkillUp", P::ShoterSkillUp));
  f.push_back(AddressField("PlayerController.MageSkillUp", P::MageSkillUp));
  f.push_back(AddressField("PlayerController.AlchemistSkillUp", P::AlchemistSkillUp));
  f.push_back(AddressField("PlayerController.AssassinSkillUp", P::AssassinSkillUp));

  f.push_back(AddressField("BossController.IsAttack", BossControllerShared::IsAttack));
  f.push_back(CountField("BossController.AllMonster", BossControllerShared::AllMonster));

  f.push_back(AddressField("breakthrough.IsBreakthrough", breakthroughShared::IsBreakthrough));
  f.push_back(AddressField("itemAchievement.IsDouble", itemAchievementShared::IsDouble));
  f.push_back(AddressField("swordsmen.IsZhuan", swordsmenShared::IsZhuan));
  f.push_back(AddressField("achievement.ZhanShengTimes", achievementShared::ZhanShengTimes));
  f.push_back(AddressField("achievement.pinZhiTimes", achievementShared::pinZhiTimes));
  return f;
}

std::vector<SharedField>& Registry() {
  static std::vector<SharedField> fields = BuiltInFields();
  return fields;
}

}  // namespace

const std::vector<SharedField>& SharedFields() { return Registry(); }

void RegisterSharedField(SharedField field) {
  for (auto& f : Registry())
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  Registry().push_back(std::move(field));
}

}  // namespace game
