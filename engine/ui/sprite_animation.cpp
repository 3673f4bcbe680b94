/*
 * Adds up elapsed time and turns its share of the clip's length into a frame index; Play() resets
 * both.
 */
#include "engine/ui/sprite_animation.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"

namespace engine {

void SpriteAnimation::Play() {
  playing_ = !frames.empty() && fps > 0;
  elapsed_ = 0;
  Show(0);
}

void SpriteAnimation::Show(size_t i) {
  index_ = i;
  if (i < frames.size())
    if (auto* img = object().Get<Image>()) img->SetSprite(frames[i]);
}

void SpriteAnimation::OnFrame() {
  if (!playing_) return;
  elapsed_ += ignoreTimeScale ? time().realDelta : time().delta;
  float length = static_cast<float>(frames.size()) / fps;
  if (loop) {
    while (elapsed_ >= length) elapsed_ -= length;
  } else if (elapsed_ >= length) {
    Show(frames.size() - 1);
    // Cleared before the signal, so a handler that calls Play() again isn't stopped afterwards.
    playing_ = false;
    onFinished.Emit();
    return;
  }
  float progress = elapsed_ / length;
  // Staying below 1 keeps the index in range: with 8 frames, 0.9999 gives 7.
  if (curve) progress = std::clamp(curve(progress), 0.0f, 0.9999f);
  size_t i = std::min(frames.size() - 1, static_cast<size_t>(progress * frames.size()));
  if (i != index_) Show(i);
}

}  // namespace engine
