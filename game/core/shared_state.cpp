// engine/object.h needs the complete Component for its inline templates.
#include "game/core/shared_state.h"
#include "engine/component.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/json_reader.h"
#include "game/core/field_values.h"

namespace game {

// ---- Class-wide fields ------------------------------------------------------------------
// Their values here are the static defaults; ResetSharedState() restores the same values
// (see the table of shared fields below).

std::map<int, HeroUpStar> UIManagerShared::HeroUpStarDic;
std::map<int, HeroLevel> UIManagerShared::HeroLvelUpGold;
std::map<int, SkillLevel> UIManagerShared::SkilllevelUpGold;
std::map<int, Skill> UIManagerShared::HeroSkill;
std::map<int, int> UIManagerShared::BossHpDic;
std::map<int, mosterPos> UIManagerShared::mosterPosDic;
std::map<int, Achievement> UIManagerShared::achievementDic;
int UIManagerShared::WaveTime = 0;
// Starts at the low end of the range that kValues gives it.
int UIManagerShared::CheckPoint = 1;
// A new game begins with this balance and the stage above, because LoadByJson assigns neither when
// it finds no usable save.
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
// LoadByJson and SetGame write these through Top(c), so the class number has to lead to the right
// variable there.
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
// A Ref reads empty once its object is destroyed, but its entry still counts in the list's size
// until it is removed.
std::vector<engine::Ref<engine::Object>> BossControllerShared::AllMonster;

bool breakthroughShared::IsBreakthrough = false;
bool itemAchievementShared::IsDouble = false;
bool swordsmenShared::IsZhuan = false;
int achievementShared::ZhanShengTimes = 0;
int achievementShared::pinZhiTimes = 0;
// The tables further down hold only plain values and lists, so a reference added here needs its
// own line in ResetSharedState.
engine::Ref<engine::Object> achievementShared::PropmTxt, achievementShared::redCode, achievementShared::redCode_1,
    achievementShared::redCode_2;

// ---- Per-class access -----------------------------------------------------------------------

namespace {
// Returns a reference to one of the five variables, so the accessors below serve for reading and
// for assignment. The arguments must come in class order, 0 to 4; `what` is used only in the error
// text.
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
  // There is no variable to refer to for another number, so the call throws: Top(5) reports
  // "PlayerController.Top: no hero class 5".
  throw std::out_of_range(std::string("PlayerController.") + what + ": no hero class " + std::to_string(heroClass));
}
}  // namespace

// The argument order is the whole mapping from class number to field: Top(2) = 7 writes MageTop,
// the same variable that kValues lists by name.
int& PlayerControllerShared::Top(int c) {
  return PickClass(c, SwordTop, ShoterTop, MageTop, AlchemistTop, AssassinTop, "Top");
}
int& PlayerControllerShared::TopAttack(int c) {
  // The field names are uneven (ShotertTopAttack, AlchemistAttack), so the position in this list
  // ties a field to its class, not the spelling.
  return PickClass(c, SwordTopAttack, ShotertTopAttack, MageTopAttack, AlchemistAttack, AssassinAttack, "TopAttack");
}
int& PlayerControllerShared::TopCrit(int c) {
  return PickClass(c, SwordTopCrit, ShoterTopCrit, MageTopCrit, AlchemistTopCrit, AssassinTopCrit, "TopCrit");
}
int& PlayerControllerShared::SkillUp(int c) {
  return PickClass(c, SwordSkillUp, ShoterSkillUp, MageSkillUp, AlchemistSkillUp, AssassinSkillUp, "SkillUp");
}

// ---- Typed assignment from JSON ---------------------------------------------------------------

std::string AssignJson(const nlohmann::json& value, bool& out) {
  // In all four overloads an empty result means the value was assigned, and a message means it was
  // refused with `out` unchanged. Nothing is converted here: the number 1 is not taken for true.
  if (!value.is_boolean()) return "takes true or false, not " + engine::JsonExcerpt(value);
  out = value.get<bool>();
  return {};
}

std::string AssignJson(const nlohmann::json& value, int& out) {
  // The test looks at how the number is stored, not at its value: 3.0 is parsed as a float and
  // refused, although it is whole.
  if (!value.is_number_integer()) return "takes an integer, not " + engine::JsonExcerpt(value);
  // Unsigned JSON numbers above the signed 64-bit range are refused too.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
    return "takes a 32-bit integer, not " + engine::JsonExcerpt(value);
  // An unsigned value that gets this far is at most 2147483647, so the conversion cannot wrap. The
  // test below then matters for signed values, such as -2147483649, which is one below the int
  // range.
  long long v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return "takes a 32-bit integer, not " + engine::JsonExcerpt(value);
  out = static_cast<int>(v);
  return {};
}

std::string AssignJson(const nlohmann::json& value, double& out) {
  // Integers count as numbers too, so a stored 5 is assigned as 5.0.
  if (!value.is_number()) return "takes a number, not " + engine::JsonExcerpt(value);
  double v = value.get<double>();
  // JSON text cannot spell an infinity or NaN, but a json value built in code can hold one.
  if (!std::isfinite(v)) return "takes a finite number, not " + engine::JsonExcerpt(value);
  out = v;
  return {};
}

std::string AssignJson(const nlohmann::json& value, float& out) {
  double v = 0;
  // Reads into a local double first, so the type and finiteness checks are shared and `out` stays
  // untouched until the range check has passed as well.
  std::string error = AssignJson(value, v);
  if (!error.empty()) return error;
  // A finite double can still be too large: 1e39 passes the check above, but the largest float is
  // about 3.4e38, and the cast below is undefined beyond it.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    return "takes a number within float range, not " + engine::JsonExcerpt(value);
  out = static_cast<float>(v);
  return {};
}

// ---- The table of shared fields -----------------------------------------------------------
// Every class-wide field, named once. The driver's state and set read this table, and
// ResetSharedState() works from it: a value field goes back to the value it held when this
// table was built, which is its static default above (those definitions are constant, so
// they hold their defaults before any code runs); a table or list is emptied.

namespace {

using U = UIManagerShared;
using P = PlayerControllerShared;
using B = BossControllerShared;

// A value the driver reads and sets; an int may take only a range of values.
struct ValueField {
  const char* name;
  // The pointer type decides which alternative `initial` must hold: an int* goes with an int.
  // Value and Ranged fill both from one variable; if they ever differed, std::get in
  // ResetSharedState would throw.
  std::variant<bool*, int*, float*, double*> where;
  std::variant<bool, int, float, double> initial;
  // Set only together with an int*, because BuiltInFields takes the pointer out with
  // std::get<int*> when a range is present.
  std::optional<std::pair<int, int>> range;
};
template <class T>
ValueField Value(const char* name, T& where) {
  // The first `where` gives the address of the live field, the second copies the value it holds at
  // this moment.
  return {name, &where, where, std::nullopt};
}
// Takes an int& and not a template type, which keeps a range from being attached to a float,
// double or bool.
ValueField Ranged(const char* name, int& where, int min, int max) { return {name, &where, where, std::pair{min, max}}; }

// A table or list: the driver reads its number of entries and cannot set it.
struct ListField {
  const char* name;
  // The lists have different element types, so each is reached through two functions instead of a
  // typed pointer.
  std::function<size_t()> size;
  std::function<void()> clear;
};
template <class List>
ListField Entries(const char* name, List& list) {
  // Both lambdas capture the list by reference and act on its current contents. The list must
  // therefore outlive the table, as the static members passed below do.
  return {name, [&list] { return list.size(); }, [&list] { list.clear(); }};
}

// The lists are defined earlier in this file, so they are already constructed when this table
// takes references to them.
const std::vector<ListField> kLists = {
    Entries("UIManager.HeroUpStarDic", U::HeroUpStarDic),
    Entries("UIManager.HeroLvelUpGold", U::HeroLvelUpGold),
    Entries("UIManager.SkilllevelUpGold", U::SkilllevelUpGold),
    Entries("UIManager.HeroSkill", U::HeroSkill),
    Entries("UIManager.BossHpDic", U::BossHpDic),
    Entries("UIManager.mosterPosDic", U::mosterPosDic),
    Entries("UIManager.achievementDic", U::achievementDic),
    Entries("BossController.AllMonster", B::AllMonster),
};

// A field left out of this table keeps its value through ResetSharedState and does not appear
// among the built-in fields that SharedFields returns.
const std::vector<ValueField> kValues = {
    Value("UIManager.WaveTime", U::WaveTime),
    Ranged("UIManager.CheckPoint", U::CheckPoint, 1, kMaxCheckPoint),  // its next stage fits an int
    Value("UIManager.Gold", U::Gold),
    Value("UIManager.HeroUpnmber", U::HeroUpnmber),
    Value("UIManager.AttackCutTimr", U::AttackCutTimr),
    Value("UIManager.IsAttack", U::IsAttack),
    Value("UIManager.AttackSpeedCutTimr", U::AttackSpeedCutTimr),
    Value("UIManager.IsAttackSpeed", U::IsAttackSpeed),
    Value("UIManager.MoreGoldTimr", U::MoreGoldTimr),
    Value("UIManager.IsMoreGold", U::IsMoreGold),
    Value("UIManager.upGradeLevel", U::upGradeLevel),
    Value("UIManager.IsheroID", U::IsheroID),
    Value("UIManager.IsAutomatic", U::IsAutomatic),
    Value("UIManager.SwordSprice", U::SwordSprice),
    Value("UIManager.ShoterAprice", U::ShoterAprice),
    Value("UIManager.MageSprice", U::MageSprice),
    Value("UIManager.AlchemistSprice", U::AlchemistSprice),
    Value("UIManager.AssassinSprice", U::AssassinSprice),

    Value("PlayerController.IsOneSkill", P::IsOneSkill),
    Value("PlayerController.SwordTop", P::SwordTop),
    Value("PlayerController.ShoterTop", P::ShoterTop),
    Value("PlayerController.MageTop", P::MageTop),
    Value("PlayerController.AlchemistTop", P::AlchemistTop),
    Value("PlayerController.AssassinTop", P::AssassinTop),
    Value("PlayerController.SwordTopAttack", P::SwordTopAttack),
    Value("PlayerController.ShotertTopAttack", P::ShotertTopAttack),
    Value("PlayerController.MageTopAttack", P::MageTopAttack),
    Value("PlayerController.AlchemistAttack", P::AlchemistAttack),
    Value("PlayerController.AssassinAttack", P::AssassinAttack),
    Value("PlayerController.SwordTopCrit", P::SwordTopCrit),
    Value("PlayerController.ShoterTopCrit", P::ShoterTopCrit),
    Value("PlayerController.MageTopCrit", P::MageTopCrit),
    Value("PlayerController.AlchemistTopCrit", P::AlchemistTopCrit),
    Value("PlayerController.AssassinTopCrit", P::AssassinTopCrit),
    Value("PlayerController.SwordSkillUp", P::SwordSkillUp),
    Value("PlayerController.ShoterSkillUp", P::ShoterSkillUp),
    Value("PlayerController.MageSkillUp", P::MageSkillUp),
    Value("PlayerController.AlchemistSkillUp", P::AlchemistSkillUp),
    Value("PlayerController.AssassinSkillUp", P::AssassinSkillUp),

    Value("BossController.IsAttack", B::IsAttack),

    Value("breakthrough.IsBreakthrough", breakthroughShared::IsBreakthrough),
    Value("itemAchievement.IsDouble", itemAchievementShared::IsDouble),
    Value("swordsmen.IsZhuan", swordsmenShared::IsZhuan),
    Value("achievement.ZhanShengTimes", achievementShared::ZhanShengTimes),
    Value("achievement.pinZhiTimes", achievementShared::pinZhiTimes),
};

// Turns both tables into the form the driver uses, lists first and then values, each in table
// order. The entries refer to the live variables, so a later read sees the current value.
std::vector<SharedField> BuiltInFields() {
  std::vector<SharedField> fields;
  // The size function is copied into the getter, so the entry does not depend on `f`. The null
  // last member leaves the entry without a setter.
  for (const ListField& f : kLists)
    fields.push_back(SharedField{f.name, [size = f.size] { return nlohmann::json(size()); }, nullptr});
  for (const ValueField& f : kValues) {
    // CheckPoint is the one built-in field with a range; the others go through std::visit, which
    // passes AddressField a reference of the field's own type.
    if (f.range)
      fields.push_back(RangedField(f.name, *std::get<int*>(f.where), f.range->first, f.range->second));
    else
      std::visit([&](auto* where) { fields.push_back(AddressField(f.name, *where)); }, f.where);
  }
  return fields;
}

std::vector<SharedField>& Registry() {
  // Built once, on the first call, from kLists and kValues. That call has to come after this
  // file's statics are constructed, or the tables would not be filled yet.
  static std::vector<SharedField> fields = BuiltInFields();
  return fields;
}

}  // namespace

// Works from the two tables and not from the registry, so a field added only through
// RegisterSharedField is not reset here. Values are written in place: a Gold of 1250 goes back to
// 500.0 and a CheckPoint of 8 to 1, and addresses taken earlier stay valid.
void ResetSharedState() {
  for (const ListField& f : kLists) f.clear();
  for (const ValueField& f : kValues)
    std::visit([&](auto* where) { *where = std::get<std::remove_pointer_t<decltype(where)>>(f.initial); }, f.where);
  // Scene objects the achievement panel keeps; the driver does not see them.
  achievementShared::PropmTxt = nullptr;
  achievementShared::redCode = nullptr;
  achievementShared::redCode_1 = nullptr;
  achievementShared::redCode_2 = nullptr;
}

// This is the live registry, not a copy. A later RegisterSharedField can replace an entry or make
// the vector reallocate, so references to entries should not be kept across it.
const std::vector<SharedField>& SharedFields() { return Registry(); }

void RegisterSharedField(SharedField field) {
  // Names stay unique: a field registered under a known name, built-in ones included, replaces
  // that entry and keeps its place in the order.
  for (auto& f : Registry())
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  // A new name goes to the end, after the built-in fields.
  Registry().push_back(std::move(field));
}

}  // namespace game
