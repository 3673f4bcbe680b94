// windEffect: a gust sweeping in over a dimmed backdrop.
//
// When it starts, `bg` fades to half alpha in 0.5 s, `Img` sweeps to the centre (local
// x 0) in 0.5 s, and after 0.5 s `Img_1` shrinks to 0.8 in 0.5 s. Whoever spawned the
// effect destroys it.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace game {

class windEffect : public engine::Component {
  ENGINE_COMPONENT(windEffect)

 public:
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::Image> Img_1;

  void OnFirstActive() override;

  static constexpr float kSeconds = 0.5f;
};

}  // namespace game
