/*
 * Hangs the landing switch on the end of the fall tween, testing each captured reference then, so
 * parts destroyed in mid-fall are skipped.
 */
#include "game/battle/fire_effect.h"

#include "engine/tween.h"

namespace game {

void fireEffect::OnFirstActive() {
  if (!down) return;
  engine::Ref<fireEffect> self(this);
  engine::Tween::LocalMove(*down, {0, 0}, kFallSeconds).SetEasing(engine::Ease::InQuart).WhenDone([self] {
    if (!self) return;
    if (self->down) self->down->SetActive(false);
    if (self->huo) self->huo->SetActive(true);
    if (self->yan) self->yan->SetActive(true);
  });
}

}  // namespace game
