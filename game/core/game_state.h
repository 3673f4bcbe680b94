// GameState: the state of one game, which its components share.
//
// The scene owns one (a fresh scene is a fresh game) and components reach it through their
// scene: StateOf(*this). Its blocks carry the names of the classes the driver shows them
// under, so the game's names read as the driver and the save write them:
// state.UIManager.CheckPoint is "UIManager.CheckPoint", state.BossController.AllMonster
// is "BossController.AllMonster"; the gold, "UIManager.Gold", is in the wallet.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/notifier.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "game/core/money.h"
#include "game/core/reward_code.h"
#include "game/core/shared_instance.h"
#include "game/core/tables.h"
#include "game/core/wallet.h"

namespace game {

// The highest stage: the stage after it (shown as the next stage) still fits an int.
constexpr int kMaxCheckPoint = 2'147'483'646;

struct UIManagerState {
  std::map<int, HeroUpStar> HeroUpStarDic;
  std::map<int, HeroLevel> HeroLvelUpGold;
  std::map<int, SkillLevel> SkilllevelUpGold;
  std::map<int, Skill> HeroSkill;
  std::map<int, int> BossHpDic;
  std::map<int, mosterPos> mosterPosDic;
  std::map<int, Achievement> achievementDic;
  int WaveTime = 0;
  int CheckPoint = 1;
  int HeroUpnmber = 1;
  float AttackCutTimr = 0;
  bool IsAttack = false;
  float AttackSpeedCutTimr = 0;
  bool IsAttackSpeed = false;
  float MoreGoldTimr = 0;
  bool IsMoreGold = false;
  int upGradeLevel = 0;
  int IsheroID = 0;
  bool IsAutomatic = false;
  double SwordSprice = 0, ShoterAprice = 0, MageSprice = 0, AlchemistSprice = 0, AssassinSprice = 0;
};

struct PlayerControllerState {
  bool IsOneSkill = false;
  int SwordTop = 0, ShoterTop = 0, MageTop = 0, AlchemistTop = 0, AssassinTop = 0;
  int SwordTopAttack = 0, ShotertTopAttack = 0, MageTopAttack = 0, AlchemistAttack = 0, AssassinAttack = 0;
  int SwordTopCrit = 0, ShoterTopCrit = 0, MageTopCrit = 0, AlchemistTopCrit = 0, AssassinTopCrit = 0;
  int SwordSkillUp = 0, ShoterSkillUp = 0, MageSkillUp = 0, AlchemistSkillUp = 0, AssassinSkillUp = 0;

  // The per-class fields by class index 0..4, for code that loops over classes.
  int& Top(int heroClass);
  int& TopAttack(int heroClass);
  int& TopCrit(int heroClass);
  int& SkillUp(int heroClass);
};

struct BossControllerState {
  bool IsAttack = false;
  std::vector<engine::Ref<engine::Object>> AllMonster;
};

struct breakthroughState {
  bool IsBreakthrough = false;
  // The star panel whose reward dialog asked for the doubling advertisement: the reward
  // code carries no class, so only that panel pays it.
  engine::Ref<engine::Component> asking;
};
struct itemAchievementState {
  bool IsDouble = false;
  // The achievement whose doubled claim asked for the advertisement, until it is paid.
  std::optional<int> doubleRequest;
};
struct swordsmenState {
  bool IsZhuan = false;
};
struct achievementState {
  int ZhanShengTimes = 0;
  int pinZhiTimes = 0;
  engine::Ref<engine::Object> PropmTxt, redCode, redCode_1, redCode_2;
};

struct GameState : engine::SceneModel {
  GameState() = default;
  ~GameState() override { ends.fetch_add(1, std::memory_order_relaxed); }
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // How many game states have ended in this process: a pointer to one kept since the
  // count last moved cannot dangle (see KeptState).
  static inline std::atomic<std::uint64_t> ends{0};

  Wallet wallet;  // the driver's "UIManager.Gold"
  UIManagerState UIManager;
  PlayerControllerState PlayerController;
  BossControllerState BossController;
  breakthroughState breakthrough;
  itemAchievementState itemAchievement;
  swordsmenState swordsmen;
  achievementState achievement;

  // What happens in the game, told to whoever keeps something in step with it; the game
  // folders above core listen here instead of being called from below.
  engine::Notifier<int> stageCleared;  // a boss fell: the new CheckPoint
  engine::Notifier<int> heroPlaced;    // a hero of this class (0..4) joined the field
  engine::Notifier<> tablesLoaded;     // the data tables were loaded, or loaded again
  // A rebirth, a star rank or a paid claim: what the achievements count, or what is left to
  // claim, changed.
  engine::Notifier<> achievementsChanged;
  // The advertisement of a doubled reward was watched: its code (StarDouble,
  // RebirthDouble, AchievementDouble). Told by OweDoubledReward.
  engine::Notifier<RewardCode> doubledRewardDue;

  // The flag that says a doubled reward is owed: breakthrough.IsBreakthrough,
  // swordsmen.IsZhuan or itemAchievement.IsDouble by its code; null for the other codes.
  // The one who pays the reward clears it.
  bool* DoubledRewardFlag(RewardCode code);
  // Sets the flag of a doubled reward and tells doubledRewardDue: the reward dispatch when
  // the advertisement has been watched, and the driver when it sets the flag.
  void OweDoubledReward(RewardCode code);

  // The scene's one UIManager, BossController, ... and the game's object pool, by class.
  SharedInstances shared;
};

// The game of a scene, made with the default values of a new game the first time it is
// asked for.
GameState& NewState(engine::Scene& scene);
inline GameState& StateOf(engine::Scene& scene) {
  if (engine::SceneModel* model = scene.model()) return static_cast<GameState&>(*model);
  return NewState(scene);
}
// Inline all the way down: components read their state many times a frame.
inline GameState& StateOf(const engine::Component& component) { return StateOf(component.object().scene()); }

// The game of a component, kept by the components that read it every frame: StateOf walks
// from the component through its object and scene to the model each time. The kept
// pointer is looked up again whenever any game state has ended since (a scene handed a new
// model, a scene gone), so it never outlives its state. A copy (a spawned clone, maybe in
// another scene) keeps nothing and looks up its own.
class KeptState {
 public:
  KeptState() = default;
  KeptState(const KeptState&) {}
  KeptState& operator=(const KeptState&) { return *this; }

  GameState& Of(const engine::Component& component) {
    if (state_ && ends_ == GameState::ends.load(std::memory_order_relaxed)) [[likely]]
      return *state_;
    return LookUp(component);
  }

 private:
  GameState& LookUp(const engine::Component& component);

  GameState* state_ = nullptr;
  std::uint64_t ends_ = 0;
};

// The shared fields by "Class.field", for the automation driver's state and set.
// Maps and lists read as their number of entries and cannot be set.
// Each reads and sets the field in the game of the scene it is given.
struct SharedField {
  std::string name;
  std::function<nlohmann::json(engine::Scene&)> get;
  // Sets from JSON; returns an error text, empty on success. Null for read-only fields.
  std::function<std::string(engine::Scene&, const nlohmann::json&)> set;
};
// Fields of the game state; components with instance fields that the driver should also
// see (UIManager.threeBuffChase, ...) add theirs with RegisterSharedField, usually from
// their field table (RegisterSharedMembers in field_values.h).
const std::vector<SharedField>& SharedFields();
void RegisterSharedField(SharedField field);

}  // namespace game
