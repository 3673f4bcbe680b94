// The hero skills' effects, as templates built in code: each class's cast (the pre-effect
// at the screen centre, a weaker-looking one below class level 50 and a grander one from
// 50), each class's strike where the skill was aimed, and the puff of a used skill card.
//
//   Prefabs/effects/heroeffect/<Class>EffectGreen, <Class>Effect   casts, 1.5 s
//   Prefabs/effects/heroeffect/Sword      a storm of giant swords slamming down, 1.5 s
//   Prefabs/effects/heroeffect/Shoter     a rain of arrows from the upper left, 3 s
//   Prefabs/effects/heroeffect/mage       a magic circle, a meteor and three beams, 3 s
//   Prefabs/effects/heroeffect/Alchemist  a lobbed flask bursting into a toxic cloud, 3 s
//   Prefabs/effects/heroeffect/Assassin   a flurry of shadow blades, 3 s
//   Prefabs/effects/CardDisappear         a puff of cloud, 1.5 s
//
// Every piece plays once as it appears (FxPiece) and is gone (faded out) before the game
// destroys the effect; nothing of them catches the pointer.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Resources;
}

namespace content {

// One piece of an effect. From its first showing: after `delay` it fades in over `fadeIn`
// to `peak` alpha, stays `hold`, fades out over `fadeOut`; meanwhile it travels from
// `from` (an offset from where it rests) to its rest position in `travel` seconds, grows
// from `scaleFrom` to `scaleTo` of its size in `grow` seconds and turns by `spin` degrees
// over its whole showing.
class FxPiece : public engine::Component {
  ENGINE_COMPONENT(FxPiece)
 public:
  float delay = 0;
  engine::Vec2 from{};
  float travel = 0;
  engine::Ease travelEase = engine::Ease::Linear;
  float scaleFrom = 1, scaleTo = 1, grow = 0;
  engine::Ease growEase = engine::Ease::OutQuad;
  float spin = 0;
  float fadeIn = 0.05f, hold = 0.3f, fadeOut = 0.3f;
  float peak = 1;

  void OnCreate() override;
  void OnActivate() override;

 private:
  engine::Vec2 restPosition_{}, restScale_{1, 1};
  float restRotation_ = 0;
};

void RegisterSkillEffectTemplates(engine::Resources& resources);

}  // namespace content
