// The painter's device on an SDL renderer: SDL_image decodes and rasterizes sprites
// (SVG through its built-in rasterizer), SDL_ttf draws the text, quads are render copies.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/paint/paint_device.h"
#include "engine/sdl/fonts.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class SdlPaintDevice final : public PaintDevice {
 public:
  // `renderer` must outlive the device.
  explicit SdlPaintDevice(SDL_Renderer* renderer);
  ~SdlPaintDevice() override;
  SdlPaintDevice(const SdlPaintDevice&) = delete;
  SdlPaintDevice& operator=(const SdlPaintDevice&) = delete;

  bool fontsOk() const { return fonts_.ok(); }

  bool OpenSprite(const SpriteFile& sprite, Vec2& nativeSize, std::string& why) override;
  Texture RasterizeSprite(const SpriteFile& sprite, int width, int height) override;
  std::optional<FontMetrics> OpenFont(int pixels, bool bold) override;
  const std::string& fontError() const override { return fontError_; }
  int MeasureText(int pixels, bool bold, std::string_view utf8) override;
  Texture RasterizeText(const TextRaster& text) override;
  Texture White() override;
  void FreeTexture(TextureId id) override;
  void Present(const DrawList& frame) override;

 private:
  // Turns a surface into a texture (and frees it); the surface may be null.
  Texture Adopt(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  Fonts fonts_;
  std::string fontError_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId nextId_ = 1;
  // The decode that told a sprite's size, kept for the first raster of that size.
  int decodedSprite_ = 0;
  SDL_Surface* decoded_ = nullptr;
};

}  // namespace engine::sdl
