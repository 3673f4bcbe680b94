// GiftLayer: the gift code dialog. The player types a code into "InputField" and confirms
// with "BtnSure"; the right code (game_settings.h) pays a large gold gift once per device
// (stored key "GiftNum").
#pragma once
#include "engine/component.h"

namespace game {

class GiftLayer : public engine::Component {
  ENGINE_COMPONENT(GiftLayer)

 public:
  void OnFirstActive() override;
  // The confirm handler.
  void GiftNum();
};

}  // namespace game
