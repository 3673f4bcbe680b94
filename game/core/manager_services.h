// Work that the game manager hands to subsystems above core, through interfaces declared
// here so that core never includes them:
//
//   AdBridge                the advertisement and analytics bridge (platform:
//                           AndroidSDKControl on "Guanggao")
//   VipStatus               the VIP panel (rewards: VIPLayer on the manager's child "ImgVIP")
//   RebirthCountDialog      the rebirth count dialog (progression: ZhuanShengLayer on the
//                           manager's child "ImgZhuanSheng")
//   BoostService            the three timed boosts (skills: BoostTimers)
//   HeroSlotsService        class prices and the slot limit (progression: HeroSlots)
//   FieldHeroSaveService    what the save file keeps of the field heroes (progression:
//                           FieldHeroSave)
//   SkillToggleService      the hero panel's two toggles (skills: SkillToggles)
//   AchievementDotsService  the menu's achievement red dots (rewards: AchievementDots)
//
// The services without an object of their own are components on the manager's own object,
// put there by whoever builds the scene. Each lookup returns null when the scene has no
// implementation; callers then skip the step, and the lookups that the game manager relies
// on log the gap once per call site.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/names.h"

namespace game {

class UIManager;
struct Allhero;

class AdBridge {
 public:
  virtual ~AdBridge() = default;
  virtual void testRewardLoad() = 0;
  // Every advertisement request goes through here; `obj` false for the achievement rows.
  virtual void testRewardShow(bool obj) = 0;
  virtual void LogEvent(const std::string& eventName) = 0;
};

class VipStatus {
 public:
  virtual ~VipStatus() = default;
  virtual void ISVIP() = 0;
  virtual void VIPVideoOnClick() = 0;
  virtual void VIPexpire() = 0;
};

class RebirthCountDialog {
 public:
  virtual ~RebirthCountDialog() = default;
  // Sets the dialog up at the game manager's creation; it ends hidden.
  virtual void SetText() = 0;
};

// Boost n: 1 Double Gold, 2 ATK SPD X2, 3 Double DMG.
class BoostService {
 public:
  virtual ~BoostService() = default;
  virtual void RestoreBoosts() = 0;
  virtual void CountDownBoosts() = 0;
  virtual void GrantBoost(int n, bool IsTwice) = 0;
};

class HeroSlotsService {
 public:
  virtual ~HeroSlotsService() = default;
  // The price of one more level of every class, and the rows' price texts.
  virtual void ChangeSprice(UIManager& ui) = 0;
  // The slot limit of the current stage, the rows' locks and the "come and join" prompt.
  virtual void HeroUpNumber(UIManager& ui) = 0;
};

class FieldHeroSaveService {
 public:
  virtual ~FieldHeroSaveService() = default;
  // The field positions in the order the save file numbers them.
  virtual std::vector<engine::Object*> FieldPositions(const UIManager& ui) const = 0;
  // The record of the hero model standing on a position; false when it has none.
  virtual bool ReadFieldHero(const UIManager& ui, engine::Object& model, Allhero& out) const = 0;
  // A restored model takes its class, and its class's panel row the record's levels.
  virtual void ApplyFieldHero(UIManager& ui, engine::Object& model, const Allhero& entry) = 0;
};

class SkillToggleService {
 public:
  virtual ~SkillToggleService() = default;
  virtual void upgradeBtnOnclick(UIManager& ui) = 0;     // the purchase multiplier 1 / 10 / 100
  virtual void SkillsReleaseOnClick(UIManager& ui) = 0;  // automatic skill release on / off
};

class AchievementDotsService {
 public:
  virtual ~AchievementDotsService() = default;
  virtual void AchievementsReached(UIManager& ui) = 0;
};

// The first component of `owner` that implements I; null for no owner or none.
template <class I>
I* FindImplementation(engine::Object* owner) {
  return owner ? owner->Get<I>() : nullptr;
}

// The bridge on the first active object named "Guanggao" of `scene`.
AdBridge* FindAdBridge(engine::Scene& scene);
// The VIP panel on the game manager's child "ImgVIP".
inline VipStatus* FindVipStatus(engine::Object& managerObject) {
  return FindImplementation<VipStatus>(managerObject.Find(objects::kVipPanel));
}
// The rebirth count dialog on the game manager's child "ImgZhuanSheng".
inline RebirthCountDialog* FindRebirthCountDialog(engine::Object& managerObject) {
  return FindImplementation<RebirthCountDialog>(managerObject.Find(objects::kRebirthCountDialog));
}

}  // namespace game
