// The class-wide fields the game's components share (one value per game).
//
// Each block below is inherited by the component class of the same name, so the game's
// names read as written: UIManager::Gold, PlayerController::SwordTop, BossController::AllMonster.
// ResetSharedState() puts every field back to its value before anything runs; a new game
// (and every test) starts with it.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/money.h"
#include "game/core/tables.h"

namespace game {

// The highest stage: the stage after it (shown as the next stage) still fits an int.
constexpr int kMaxCheckPoint = 2'147'483'646;

struct UIManagerShared {
  static std::map<int, HeroUpStar> HeroUpStarDic;
  static std::map<int, HeroLevel> HeroLvelUpGold;
  static std::map<int, SkillLevel> SkilllevelUpGold;
  static std::map<int, Skill> HeroSkill;
  static std::map<int, int> BossHpDic;
  static std::map<int, mosterPos> mosterPosDic;
  static std::map<int, Achievement> achievementDic;
  static int WaveTime;
  static int CheckPoint;
  static Money Gold;
  static int HeroUpnmber;
  static float AttackCutTimr;
  static bool IsAttack;
  static float AttackSpeedCutTimr;
  static bool IsAttackSpeed;
  static float MoreGoldTimr;
  static bool IsMoreGold;
  static int upGradeLevel;
  static int IsheroID;
  static bool IsAutomatic;
  static double SwordSprice, ShoterAprice, MageSprice, AlchemistSprice, AssassinSprice;
};

struct PlayerControllerShared {
  static bool IsOneSkill;
  static int SwordTop, ShoterTop, MageTop, AlchemistTop, AssassinTop;
  static int SwordTopAttack, ShotertTopAttack, MageTopAttack, AlchemistAttack, AssassinAttack;
  static int SwordTopCrit, ShoterTopCrit, MageTopCrit, AlchemistTopCrit, AssassinTopCrit;
  static int SwordSkillUp, ShoterSkillUp, MageSkillUp, AlchemistSkillUp, AssassinSkillUp;

  // The per-class fields by class index 0..4, for code that loops over classes.
  static int& Top(int heroClass);
  static int& TopAttack(int heroClass);
  static int& TopCrit(int heroClass);
  static int& SkillUp(int heroClass);
};

struct BossControllerShared {
  static bool IsAttack;
  static std::vector<engine::Ref<engine::Object>> AllMonster;
};

struct breakthroughShared {
  static bool IsBreakthrough;
};
struct itemAchievementShared {
  static bool IsDouble;
};
struct swordsmenShared {
  static bool IsZhuan;
};
struct achievementShared {
  static int ZhanShengTimes;
  static int pinZhiTimes;
  static engine::Ref<engine::Object> PropmTxt, redCode, redCode_1, redCode_2;
};

// Every field back to its static default.
void ResetSharedState();

// The shared fields by "Class.field", for the automation driver's state and set.
// Maps and lists read as their number of entries and cannot be set.
struct SharedField {
  std::string name;
  std::function<nlohmann::json()> get;
  // Sets from JSON; returns an error text, empty on success. Null for read-only fields.
  std::function<std::string(const nlohmann::json&)> set;
};
// Fields of the shared state; components with instance fields that the driver should also
// see (UIManager.threeBuffChase, ...) add theirs with RegisterSharedField, usually from
// their field table (RegisterSharedMembers in field_values.h).
const std::vector<SharedField>& SharedFields();
void RegisterSharedField(SharedField field);

}  // namespace game
