// fireEffect: a fireball falling onto its spot, then flames and smoke.
//
// When it starts, `down` (the falling ball, placed above) drops to the effect's centre in
// 0.5 s, speeding up as it falls; on landing it hides and `huo` (flames) and `yan` (smoke)
// show. Whoever spawned the effect destroys it.
#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace game {

class fireEffect : public engine::Component {
  ENGINE_COMPONENT(fireEffect)

 public:
  engine::Ref<engine::Object> down;  // the falling ball
  engine::Ref<engine::Object> huo;   // flames, shown on landing
  engine::Ref<engine::Object> yan;   // smoke, shown on landing

  void OnFirstActive() override;

  static constexpr float kFallSeconds = 0.5f;
};

}  // namespace game
