// Small helpers the hero panel, the star panel and the stone dialog share: null-safe widget
// changes (a child the scene lacks has been logged once already), table lookups, analytics
// events and requests for a rewarded advertisement.
#pragma once
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/manager_services.h"
#include "game/core/ui_manager.h"

namespace game {

// Each asks the reference once: the hero panels set seven dots each, every frame.
inline void SetActive(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* object = o.get()) object->SetActive(on);
}

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->SetText(s);
}

// The talent table's record for a talent level, or null.
inline const SkillLevel* TalentRecord(const GameState& game, int talentLevel) {
  auto it = game.UIManager.SkilllevelUpGold.find(talentLevel);
  return it == game.UIManager.SkilllevelUpGold.end() ? nullptr : &it->second;
}

// The star table's record for a star rank, or null.
inline const HeroUpStar* StarRecord(const GameState& game, int rank) {
  auto it = game.UIManager.HeroUpStarDic.find(rank);
  return it == game.UIManager.HeroUpStarDic.end() ? nullptr : &it->second;
}

// Calls `handler` of `owner` on every click of `button`, for as long as `owner` lives.
template <class C>
void OnClick(const engine::Ref<engine::Button>& button, C& owner, void (C::*handler)()) {
  if (!button) return;
  engine::Ref<C> self(&owner);
  button->onClick.AddListener([self, handler] {
    if (C* o = self.get()) (o->*handler)();
  });
}

// The same for the button on the child `path` of the owner's object; an error line when
// there is none.
template <class C>
void OnChildClick(C& owner, const char* path, void (C::*handler)()) {
  engine::Object* child = owner.object().Find(path);
  engine::Button* button = child ? child->template Get<engine::Button>() : nullptr;
  if (!button) {
    owner.scene().log().Error(std::string(C::kTypeName) + ": no button \"" + path + "\" under " +
                              owner.object().path());
    return;
  }
  OnClick(engine::Ref<engine::Button>(button), owner, handler);
}

// The analytics event `name`, when the scene has the advertisement bridge.
inline void LogEvent(engine::Scene& scene, const std::string& name) {
  if (AdBridge* sdk = FindAdBridge(scene)) sdk->LogEvent(name);
}

// Asks for a rewarded advertisement whose reward is `rewardCode` (the game manager's
// pending code); the reward dispatch pays it once the advertisement has been watched.
inline void ShowRewardAd(UIManager& ui, RewardCode rewardCode) {
  ui.threeBuffChase = rewardCode;
  if (AdBridge* sdk = FindAdBridge(ui.scene())) sdk->testRewardShow(true);
}

}  // namespace game
