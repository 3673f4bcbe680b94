// How the 720 x 1280 canvas sits in an output of any pixel size: scaled uniformly to
// fit, centred, the rest left to the painter (backgrounds that reach the canvas's top or
// bottom edge are drawn on to the output's edge; the rest stays black). An output with a
// notch or rounded corners names the part of it that is safe to draw in: the canvas fits
// inside that. Plain math, shared by the renderer (canvas -> pixels) and the event pump
// (pixels -> canvas).
#pragma once
#include <algorithm>

#include "engine/math.h"

namespace engine {

struct CanvasFit {
  float scale = 1;    // output pixels per canvas unit
  float offsetX = 0;  // left edge of the canvas in output pixels
  float offsetY = 0;  // top edge of the canvas in output pixels

  // Canvas units (y up, origin bottom-left) to output pixels (y down, origin top-left).
  float PixelX(float canvasX) const { return offsetX + canvasX * scale; }
  float PixelY(float canvasY) const { return offsetY + (kCanvasHeight - canvasY) * scale; }
  // Output pixels back to canvas units. Points on the bars map outside 0..720 / 0..1280.
  Vec2 ToCanvas(float pixelX, float pixelY) const {
    return {(pixelX - offsetX) / scale, kCanvasHeight - (pixelY - offsetY) / scale};
  }
};

// Output pixels along each edge that a notch, a rounded corner or a system bar may cover.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

inline CanvasFit FitCanvas(int outputWidth, int outputHeight, SafeInsets safe = {}) {
  CanvasFit fit;
  const float w = static_cast<float>(std::max(outputWidth, 1));
  const float h = static_cast<float>(std::max(outputHeight, 1));
  // Insets that leave nothing are taken as none.
  if (safe.left < 0 || safe.right < 0 || safe.left + safe.right >= w) safe.left = safe.right = 0;
  if (safe.top < 0 || safe.bottom < 0 || safe.top + safe.bottom >= h) safe.top = safe.bottom = 0;
  const float sw = w - safe.left - safe.right, sh = h - safe.top - safe.bottom;
  fit.scale = std::min(sw / kCanvasWidth, sh / kCanvasHeight);
  fit.offsetX = safe.left + (sw - kCanvasWidth * fit.scale) * 0.5f;
  fit.offsetY = safe.top + (sh - kCanvasHeight * fit.scale) * 0.5f;
  return fit;
}

}  // namespace engine
