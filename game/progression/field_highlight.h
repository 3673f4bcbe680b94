// Lighting the field positions while a hero is dragged: each position's own image is its
// highlight, at alpha 0 when idle.
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace game {

// A position can take a hero unless it already holds exactly one child (the game's own test).
inline bool IsFreePosition(const engine::Object& position) { return position.childCount() != 1; }

// Fades the image of every position (only the free ones when `onlyFree`) to `alpha` over
// 0.5 s. Positions without an image are left alone.
void FadePositions(const std::vector<engine::Ref<engine::Object>>& positions, float alpha, bool onlyFree);
// The same for one position.
void FadePosition(engine::Object& position, float alpha);

}  // namespace game
