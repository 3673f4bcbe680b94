/*
 * Fades the images of field positions, one by one or as a list, to show where a dragged hero can
 * land.
 */
#include "game/progression/field_highlight.h"

#include "engine/tween.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void FadePosition(engine::Object& position, float alpha) {
  if (auto* image = position.Get<engine::Image>()) engine::Tween::Fade(*image, alpha, kFadeSeconds);
}

void FadePositions(const std::vector<engine::Ref<engine::Object>>& positions, float alpha, bool onlyFree) {
  for (const auto& ref : positions) {
    engine::Object* position = ref.get();
    // Destroyed positions are skipped; with onlyFree, occupied ones keep their present alpha.
    if (!position || (onlyFree && !IsFreePosition(*position))) continue;
    FadePosition(*position, alpha);
  }
}

}  // namespace game
