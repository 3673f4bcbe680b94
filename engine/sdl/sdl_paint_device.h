// The painter's device on an SDL renderer: SDL_image decodes and rasterizes sprites
// (SVG through its built-in rasterizer), SDL_ttf draws the text, quads are render copies.
//
// On SDL's software renderer a copy at another size than its texture stretches the texture
// into a new buffer every time before it blends it; a picture drawn at the same size two
// frames running is stretched once into a texture of that size and then only blended, which
// gives the same pixels.
#pragma once
#include <cstddef>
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

  // A part of a texture at a size in pixels.
  struct StretchKey {
    TextureId texture;
    int sx, sy, sw, sh, w, h;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchHash {
    size_t operator()(const StretchKey& k) const;
  };
  struct Stretched {
    SDL_Texture* texture = nullptr;  // null: seen once, not made yet
    long long lastUsed = 0;
  };
  // The stretched copy for `key` when it was also drawn the frame before, else null.
  SDL_Texture* StretchedCopy(const StretchKey& key, SDL_Texture* source);
  // Frees the copies the frame just drawn did not use.
  void DropUnusedCopies();

  SDL_Renderer* renderer_;
  Fonts fonts_;
  std::string fontError_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId nextId_ = 1;
  bool software_ = false;  // stretched copies are kept only for the software renderer
  long long frame_ = 0;
  std::unordered_map<StretchKey, Stretched, StretchHash> stretched_;
  // The decode that told a sprite's size, kept for the first raster of that size.
  int decodedSprite_ = 0;
  SDL_Surface* decoded_ = nullptr;
};

}  // namespace engine::sdl
