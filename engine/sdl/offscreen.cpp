// Drawing with no window: a software renderer on a pixel buffer, then PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/paint/painter.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_paint_device.h"

namespace engine::sdl {
namespace {

class SdlOffscreen final : public OffscreenRenderer {
 public:
  SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer, std::unique_ptr<SdlPaintDevice> device,
               Resources& resources)
      : surface_(surface),
        renderer_(renderer),
        device_(std::move(device)),
        painter_(std::make_unique<Painter>(*device_, resources)) {}
  ~SdlOffscreen() override {
    painter_.reset();
    device_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void Draw(Scene& scene) override {
    // Always drawn: what is asked of it is a picture of this frame (and its cost).
    painter_->DrawAlways(scene, surface_->w, surface_->h);
    SDL_RenderFlush(renderer_);  // the pixels are in the surface once the batch has run
  }

  bool SavePng(const std::string& pngPath, std::string& error) override {
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
      error = "cannot write " + pngPath + ": " + IMG_GetError();
      return false;
    }
    return true;
  }

  RenderStats stats() const override { return painter_->stats(); }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlPaintDevice> device_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(Resources& resources, std::string& error, int width,
                                                             int height) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size must be positive";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make an offscreen buffer (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make a software renderer (SDL: ") + SDL_GetError() + ")";
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto device = std::make_unique<SdlPaintDevice>(renderer);
  if (!device->fontsOk()) {
    error = device->fontError();
    device.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlOffscreen>(surface, renderer, std::move(device), resources);
}

bool SaveScreenshot(Scene& scene, Resources& resources, const std::string& pngPath, std::string& error) {
  auto renderer = OffscreenRenderer::Create(resources, error, kScreenshotWidth, kScreenshotHeight);
  if (!renderer) return false;
  renderer->Draw(scene);
  return renderer->SavePng(pngPath, error);
}

}  // namespace engine::sdl
