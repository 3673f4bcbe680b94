// The painter's device on the page's canvas: the browser rasterizes the SVG sprites itself
// (in the background: a sprite shows from the first frame after it decoded) and draws text
// with its own fonts; frames are drawn with the canvas's 2D context.
#pragma once
#include <vector>

#include "engine/paint/paint_device.h"

namespace engine::web {

class WebPaintDevice final : public PaintDevice {
 public:
  bool OpenSprite(const SpriteFile& sprite, Vec2& nativeSize, std::string& why) override;
  Texture RasterizeSprite(const SpriteFile& sprite, int width, int height) override;
  std::optional<FontMetrics> OpenFont(int pixels, bool bold) override;
  const std::string& fontError() const override { return fontError_; }
  int MeasureText(int pixels, bool bold, std::string_view utf8) override;
  Texture RasterizeText(const TextRaster& text) override;
  Texture White() override;
  void FreeTexture(TextureId id) override;
  void Present(const DrawList& frame) override;
  bool KeepsPixels() const override { return true; }  // the canvas keeps its pixels
  bool TakeLateContent() override;

 private:
  TextureId nextId_ = 1;
  std::string fontError_;
  std::vector<float> quads_;  // kept between frames: no allocation per frame
  std::vector<int> area_;
};

}  // namespace engine::web
