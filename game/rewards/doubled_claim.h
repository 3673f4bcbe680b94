// DoubledClaim: on the game manager's object, it settles the doubled achievement claim whose
// row is no longer listed when its advertisement has been watched (the panel, or its tab,
// was closed while the advertisement played). Such a claim is paid at once, so it is never
// lost; a listed row of the achievement pays it itself (itemAchievement).
#pragma once
#include "engine/component.h"

namespace game {

class DoubledClaim : public engine::Component {
  ENGINE_COMPONENT(DoubledClaim)

 public:
  // A new game starts with no claim waiting.
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
