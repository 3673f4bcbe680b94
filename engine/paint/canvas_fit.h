// How the 720 x 1280 canvas sits in an output of any pixel size: scaled uniformly to
// fit, centred, the rest left as letterbox bars. Plain math, shared by the renderer
// (canvas -> pixels) and the event pump (pixels -> canvas).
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

inline CanvasFit FitCanvas(int outputWidth, int outputHeight) {
  CanvasFit fit;
  const float w = static_cast<float>(std::max(outputWidth, 1));
  const float h = static_cast<float>(std::max(outputHeight, 1));
  fit.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  fit.offsetX = (w - kCanvasWidth * fit.scale) * 0.5f;
  fit.offsetY = (h - kCanvasHeight * fit.scale) * 0.5f;
  return fit;
}

}  // namespace engine
