// DoubledClaim: on the game manager's object, it settles a doubled achievement claim once
// its advertisement has been watched (GameState::doubledRewardDue), in the next frame. The
// row of the achievement pays it while the row is listed; when it is not (the panel, or
// its tab, was closed while the advertisement played) the claim is paid here, so it is
// never lost. Either way it is paid once.
#pragma once
#include "engine/component.h"
#include "engine/notifier.h"

namespace game {

class DoubledClaim : public engine::Component {
  ENGINE_COMPONENT(DoubledClaim)

 public:
  // From its creation it listens for watched advertisements of doubled claims.
  void OnCreate() override;

 private:
  void Settle();
  engine::Subscription due_;
};

}  // namespace game
