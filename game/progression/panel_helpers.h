// Small helpers the hero panel, the star panel and the stone dialog share: null-safe widget
// changes (a child the scene lacks has been logged once already), table lookups, analytics
// events and requests for a rewarded advertisement.
#pragma once
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/manager_services.h"
#include "game/core/shared_state.h"
#include "game/core/ui_manager.h"

namespace game {

inline void SetActive(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}

// The talent table's record for a talent level, or null.
inline const SkillLevel* TalentRecord(int talentLevel) {
  auto it = UIManagerShared::SkilllevelUpGold.find(talentLevel);
  return it == UIManagerShared::SkilllevelUpGold.end() ? nullptr : &it->second;
}

// The star table's record for a star rank, or null.
inline const HeroUpStar* StarRecord(int rank) {
  auto it = UIManagerShared::HeroUpStarDic.find(rank);
  return it == UIManagerShared::HeroUpStarDic.end() ? nullptr : &it->second;
}

// The analytics event `name`, when the scene has the advertisement bridge.
inline void LogEvent(const std::string& name) {
  if (AdBridge* sdk = FindAdBridge()) sdk->LogEvent(name);
}

// Asks for a rewarded advertisement whose reward is `rewardCode` (the game manager's
// pending code); the reward dispatch pays it once the advertisement has been watched.
inline void ShowRewardAd(UIManager& ui, int rewardCode) {
  ui.threeBuffChase = rewardCode;
  if (AdBridge* sdk = FindAdBridge()) sdk->testRewardShow(true);
}

}  // namespace game
