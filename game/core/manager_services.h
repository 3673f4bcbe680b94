// Work that the game manager hands to subsystems above core, through interfaces declared
// here so that core never includes them:
//
//   AdBridge      the advertisement and analytics bridge (platform: AndroidSDKControl on
//                 "Guanggao")
//   VipStatus     the VIP panel (rewards: VIPLayer on the manager's child "ImgVIP")
//   BoostService  the three timed boosts (skills: a component on the manager's own object)
//
// Each lookup returns null when the scene has no implementation; callers then skip the
// step, and the lookups that the game manager relies on log the gap once per call site.
#pragma once
#include <string>

#include "engine/object.h"

namespace game {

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

// Boost n: 1 Double Gold, 2 ATK SPD X2, 3 Double DMG.
class BoostService {
 public:
  virtual ~BoostService() = default;
  virtual void RestoreBoosts() = 0;
  virtual void CountDownBoosts() = 0;
  virtual void GrantBoost(int n, bool IsTwice) = 0;
};

// The first component of `owner` that implements I; null for no owner or none.
template <class I>
I* FindImplementation(engine::Object* owner) {
  return owner ? owner->Get<I>() : nullptr;
}

// The bridge on the first active object named "Guanggao" of the game's scene.
AdBridge* FindAdBridge();
// The VIP panel on the game manager's child "ImgVIP".
inline VipStatus* FindVipStatus(engine::Object& managerObject) {
  return FindImplementation<VipStatus>(managerObject.Find("ImgVIP"));
}

}  // namespace game
