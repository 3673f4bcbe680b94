#include "game/rewards/vip_layer.h"

#include "engine/object.h"

namespace game {

void VIPLayer::ISVIP() {
  // The panel's look and the stored keys are set up here once VIP exists; the panel is
  // opened from the menu, so it always starts hidden.
  object().SetActive(false);
}

void VIPLayer::VIPexpire() {}

}  // namespace game
