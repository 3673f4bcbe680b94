/*
 * Hands timed looks to the tween system and returns at once, so callers never wait for the
 * movement, the fades or the final destroy.
 */
#include "game/battle/monster_looks.h"

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"

namespace game {

void FlyNumber(engine::Graphic& graphic, float firstRise, float secondRise) {
  engine::Object& o = graphic.object();
  const engine::Color c = graphic.color;
  graphic.SetAlpha(0);
  const float y0 = o.position().y;
  auto seq = engine::Tween::Sequence(o.scene());
  // Both rises count from the y0 read above, not from each other: with y0 = 300, 50 and 100 give
  // 350, then 400.
  seq.Then(engine::Tween::MoveY(o, y0 + firstRise, 0.2f))
      .Alongside(engine::Tween::Color(graphic, {c.r, c.g, c.b, 1}, 0.2f))
      .ThenWait(0.2f)
      .Then(engine::Tween::MoveY(o, y0 + secondRise, 0.2f))
      .Alongside(engine::Tween::Color(graphic, {c.r, c.g, c.b, 0}, 0.2f));
}

void FadeAwayAndDestroy(engine::Object& monster, engine::Image* hpBg) {
  if (hpBg) engine::Tween::Fade(*hpBg, 0, 1);
  engine::Ref<engine::Object> self(&monster);
  // The callback holds a Ref, so a monster destroyed before the second is up is simply left alone.
  auto gone = [self] {
    if (self) self->Destroy();
  };
  if (auto* look = monster.GetInSubtree<engine::Image>())
    engine::Tween::Fade(*look, 0, 1).WhenDone(gone);
  else
    engine::Tween::Delay(monster.scene(), 1, gone);
}

}  // namespace game
