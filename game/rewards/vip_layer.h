// VIPLayer: the VIP progress panel on the game manager's child "ImgVIP".
//
// The status itself ("VIP", "VIPVideoNum", the two looks of the panel, counting watched
// advertisements) comes with the VIP feature. For now the panel only takes its place in
// the start-up: it hides itself at creation, and expiry has nothing to end yet.
#pragma once
#include "engine/component.h"

namespace game {

class VIPLayer : public engine::Component {
  ENGINE_COMPONENT(VIPLayer)

 public:
  // Sets the panel up at the game manager's creation; it ends hidden.
  void ISVIP();
  // Ends VIP on a new calendar day. Nothing to end until the VIP status exists.
  void VIPexpire();
};

}  // namespace game
