// engine/object.h needs the complete Component for its inline templates.
#include "game/core/game_state.h"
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

// The scene takes ownership of the new state and drops the model it held, so a reference returned
// here is good only until the scene gets another model or goes away. StateOf comes here only when
// the scene has no model; a direct call starts a game over from the default values.
GameState& NewState(engine::Scene& scene) {
  scene.SetModel(std::make_unique<GameState>());
  // The cast is unchecked. It holds because the line above has just set a GameState as the model,
  // and StateOf relies on the same rule for a model it finds in place.
  return static_cast<GameState&>(*scene.model());
}

// The slow path of Of. The count is read before the state is found: should a state end in between,
// the stored count is already behind and the next Of looks up again. Read afterwards, the count
// could vouch for a pointer to a state that is gone.
GameState& KeptState::LookUp(const engine::Component& component) {
  ends_ = GameState::ends.load(std::memory_order_relaxed);
  state_ = &StateOf(component);
  return *state_;
}

// ---- Per-class access -----------------------------------------------------------------------

namespace {
// Returns one of the five fields by reference, so the accessors below can be assigned through as
// well as read. `what` serves only the error text: Top(5) throws "PlayerController.Top: no hero
// class 5". There is no field to fall back on, so a wrong index must not return.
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

// The argument order fixes the class index: 0 Sword, 1 Shoter, 2 Mage, 3 Alchemist, 4 Assassin.
// The other three accessors must list their fields in the same order, or a loop over classes would
// mix two heroes; Top(2) += 1 raises MageTop.
int& PlayerControllerState::Top(int c) {
  return PickClass(c, SwordTop, ShoterTop, MageTop, AlchemistTop, AssassinTop, "Top");
}
// The spelling of these fields is uneven (ShotertTopAttack, AlchemistAttack), and the driver table
// below derives its names from it, so renaming a field also renames what the driver reads and
// sets.
int& PlayerControllerState::TopAttack(int c) {
  return PickClass(c, SwordTopAttack, ShotertTopAttack, MageTopAttack, AlchemistAttack, AssassinAttack, "TopAttack");
}
int& PlayerControllerState::TopCrit(int c) {
  return PickClass(c, SwordTopCrit, ShoterTopCrit, MageTopCrit, AlchemistTopCrit, AssassinTopCrit, "TopCrit");
}
int& PlayerControllerState::SkillUp(int c) {
  return PickClass(c, SwordSkillUp, ShoterSkillUp, MageSkillUp, AlchemistSkillUp, AssassinSkillUp, "SkillUp");
}

// ---- Doubled rewards ------------------------------------------------------------------------

bool* GameState::DoubledRewardFlag(RewardCode code) {
  switch (code) {
    case RewardCode::StarDouble:
      return &breakthrough.IsBreakthrough;
    case RewardCode::RebirthDouble:
      return &swordsmen.IsZhuan;
    case RewardCode::AchievementDouble:
      return &itemAchievement.IsDouble;
    default:
      return nullptr;
  }
}

// The flag goes up before the listeners are told, so a listener finds the reward owed and may
// clear the flag as it pays. Set after Notify, the flag would undo that clearing and the reward
// would look owed again.
void GameState::OweDoubledReward(RewardCode code) {
  bool* flag = DoubledRewardFlag(code);
  // A code without a flag ends here, so doubledRewardDue carries only the three doubled rewards.
  if (!flag) return;
  *flag = true;
  doubledRewardDue.Notify(code);
}

// ---- Typed assignment from JSON ---------------------------------------------------------------

std::string AssignJson(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return "takes true or false, not " + engine::JsonExcerpt(value);
  out = value.get<bool>();
  return {};
}

std::string AssignJson(const nlohmann::json& value, int& out) {
  // True for signed and unsigned JSON integers, but not for 3.0, which JSON holds as a float and
  // which is therefore refused.
  if (!value.is_number_integer()) return "takes an integer, not " + engine::JsonExcerpt(value);
  // Unsigned JSON numbers above the signed 64-bit range are refused too.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
    return "takes a 32-bit integer, not " + engine::JsonExcerpt(value);
  // The unsigned check has to come before this read: 18446744073709551615 would turn into -1 here
  // and pass the range test below.
  long long v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return "takes a 32-bit integer, not " + engine::JsonExcerpt(value);
  out = static_cast<int>(v);
  return {};
}

std::string AssignJson(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return "takes a number, not " + engine::JsonExcerpt(value);
  double v = value.get<double>();
  // A JSON value built in code can hold infinity or NaN, which count as numbers in the check
  // above.
  if (!std::isfinite(v)) return "takes a finite number, not " + engine::JsonExcerpt(value);
  out = v;
  return {};
}

// Goes through the double overload, so the kind and finite checks and their texts are the same.
// The value is then rounded to the nearest float, so 0.1 may read back as 0.10000000149.
std::string AssignJson(const nlohmann::json& value, float& out) {
  double v = 0;
  std::string error = AssignJson(value, v);
  if (!error.empty()) return error;
  // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, and converting it
  // would be undefined behaviour.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    return "takes a number within float range, not " + engine::JsonExcerpt(value);
  out = static_cast<float>(v);
  return {};
}

// ---- The table of shared fields -----------------------------------------------------------
// Every field of the game state, named once; the driver's state and set read this table.

namespace {

using G = GameState;

// A value the driver reads and sets, found in the game of the scene asked.
template <class T>
SharedField Value(const char* name, T& (*where)(G&)) {
  // The state is looked up on each call, not when the table is built, so one row serves every
  // scene and follows a scene that gets a new game.
  return LocatedField<T>(name, [where](engine::Scene& s) -> T& { return where(StateOf(s)); });
}
// STATE_VALUE(UIManager, WaveTime) yields the name "UIManager.WaveTime" and a function returning
// g.UIManager.WaveTime. The unary plus turns the lambda into a plain function pointer; without it
// the compiler could not deduce T from `where`.
#define STATE_VALUE(block, field) \
  Value(                          \
      #block "." #field, +[](G & g) -> auto& { return g.block.field; })

// The flag of a doubled reward. Set true, the reward is owed as when its advertisement has
// been watched, so that the one who pays it hears of it.
SharedField DoubledFlag(const char* name, RewardCode code) {
  // The flag pointer is used without a null test, so `code` must be one that DoubledRewardFlag
  // knows.
  return SharedField{name, [code](engine::Scene& s) { return nlohmann::json(*StateOf(s).DoubledRewardFlag(code)); },
                     [name, code](engine::Scene& s, const nlohmann::json& value) {
                       bool owed = false;
                       std::string error = AssignJson(value, owed);
                       if (!error.empty()) return std::string(name) + " " + error;
                       // True tells the listeners even when the flag was already up; false only
                       // lowers the flag and tells nobody.
                       if (owed)
                         StateOf(s).OweDoubledReward(code);
                       else
                         *StateOf(s).DoubledRewardFlag(code) = false;
                       return error;
                     }};
}

// A table or list: the driver reads its number of entries and cannot set it.
template <class List>
SharedField Entries(const char* name, List& (*where)(G&)) {
  // The null setter marks the row as read-only, so a caller has to test `set` before calling it.
  return SharedField{name, [where](engine::Scene& s) { return nlohmann::json(where(StateOf(s)).size()); }, nullptr};
}
#define STATE_LIST(block, field) \
  Entries(                       \
      #block "." #field, +[](G & g) -> auto& { return g.block.field; })

// Runs once, when Registry is first used. Repeated names are not detected here, and
// RegisterSharedField would later replace only the first of them.
std::vector<SharedField> BuiltInFields() {
  return {
      STATE_LIST(UIManager, HeroUpStarDic),
      STATE_LIST(UIManager, HeroLvelUpGold),
      STATE_LIST(UIManager, SkilllevelUpGold),
      STATE_LIST(UIManager, HeroSkill),
      STATE_LIST(UIManager, BossHpDic),
      STATE_LIST(UIManager, mosterPosDic),
      STATE_LIST(UIManager, achievementDic),
      STATE_LIST(BossController, AllMonster),

      STATE_VALUE(UIManager, WaveTime),
      // Its next stage must still fit an int.
      RangedField(
          "UIManager.CheckPoint", [](engine::Scene& s) -> int& { return StateOf(s).UIManager.CheckPoint; }, 1,
          kMaxCheckPoint),
      Value(
          "UIManager.Gold", +[](G& g) -> Money& { return g.wallet.Gold; }),
      STATE_VALUE(UIManager, HeroUpnmber),
      STATE_VALUE(UIManager, AttackCutTimr),
      STATE_VALUE(UIManager, IsAttack),
      STATE_VALUE(UIManager, AttackSpeedCutTimr),
      STATE_VALUE(UIManager, IsAttackSpeed),
      STATE_VALUE(UIManager, MoreGoldTimr),
      STATE_VALUE(UIManager, IsMoreGold),
      STATE_VALUE(UIManager, upGradeLevel),
      STATE_VALUE(UIManager, IsheroID),
      STATE_VALUE(UIManager, IsAutomatic),
      STATE_VALUE(UIManager, SwordSprice),
      STATE_VALUE(UIManager, ShoterAprice),
      STATE_VALUE(UIManager, MageSprice),
      STATE_VALUE(UIManager, AlchemistSprice),
      STATE_VALUE(UIManager, AssassinSprice),

      STATE_VALUE(PlayerController, IsOneSkill),
      STATE_VALUE(PlayerController, SwordTop),
      STATE_VALUE(PlayerController, ShoterTop),
      STATE_VALUE(PlayerController, MageTop),
      STATE_VALUE(PlayerController, AlchemistTop),
      STATE_VALUE(PlayerController, AssassinTop),
      STATE_VALUE(PlayerController, SwordTopAttack),
      STATE_VALUE(PlayerController, ShotertTopAttack),
      STATE_VALUE(PlayerController, MageTopAttack),
      STATE_VALUE(PlayerController, AlchemistAttack),
      STATE_VALUE(PlayerController, AssassinAttack),
      STATE_VALUE(PlayerController, SwordTopCrit),
      STATE_VALUE(PlayerController, ShoterTopCrit),
      STATE_VALUE(PlayerController, MageTopCrit),
      STATE_VALUE(PlayerController, AlchemistTopCrit),
      STATE_VALUE(PlayerController, AssassinTopCrit),
      STATE_VALUE(PlayerController, SwordSkillUp),
      STATE_VALUE(PlayerController, ShoterSkillUp),
      STATE_VALUE(PlayerController, MageSkillUp),
      STATE_VALUE(PlayerController, AlchemistSkillUp),
      STATE_VALUE(PlayerController, AssassinSkillUp),

      STATE_VALUE(BossController, IsAttack),

      DoubledFlag("breakthrough.IsBreakthrough", RewardCode::StarDouble),
      DoubledFlag("itemAchievement.IsDouble", RewardCode::AchievementDouble),
      DoubledFlag("swordsmen.IsZhuan", RewardCode::RebirthDouble),
      STATE_VALUE(achievement, ZhanShengTimes),
      STATE_VALUE(achievement, pinZhiTimes),
  };
}

#undef STATE_VALUE
#undef STATE_LIST

// Built on first use, so a component that registers fields during static initialisation finds the
// built-in rows already present, whatever the order of the source files. The table belongs to the
// process, not to a scene.
std::vector<SharedField>& Registry() {
  static std::vector<SharedField> fields = BuiltInFields();
  return fields;
}

}  // namespace

// This is the live table: a later registration may move its rows in memory, so keep no reference
// or iterator to a row across RegisterSharedField.
const std::vector<SharedField>& SharedFields() { return Registry(); }

// A known name is replaced in its place and a new one is appended, so registering the same
// component table twice leaves one row per name.
void RegisterSharedField(SharedField field) {
  for (auto& f : Registry())
    if (f.name == field.name) {
      // The return must follow at once: `field` has been moved from, and its name can no longer be
      // compared.
      f = std::move(field);
      return;
    }
  Registry().push_back(std::move(field));
}

}  // namespace game
