// Drawing with no window: a software renderer on a pixel buffer, then PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstring>

#include "engine/files.h"
#include "engine/paint/painter.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_paint_device.h"

namespace engine::sdl {
namespace {

// An SDL stream that collects what is written into a string, so that the PNG reaches the
// disk in one crash-safe write whose every failure is seen.
class MemoryStream {
 public:
  static SDL_RWops* Open(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new MemoryStream{out};
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Self(c).out_.size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
      MemoryStream& s = Self(c);
      const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at_ : s.out_.size();
      if (base + offset < 0) return SDL_SetError("seek before the start");
      s.at_ = static_cast<size_t>(base + offset);
      return static_cast<Sint64>(s.at_);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
      MemoryStream& s = Self(c);
      const size_t bytes = size * count;
      if (s.out_.size() < s.at_ + bytes) s.out_.resize(s.at_ + bytes);
      std::memcpy(s.out_.data() + s.at_, data, bytes);
      s.at_ += bytes;
      return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
      delete &Self(c);
      SDL_FreeRW(c);
      return 0;
    };
    return rw;
  }

 private:
  explicit MemoryStream(std::string& out) : out_(out) {}
  static MemoryStream& Self(SDL_RWops* c) { return *static_cast<MemoryStream*>(c->hidden.unknown.data1); }
  std::string& out_;
  size_t at_ = 0;
};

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
    if (pngPath.empty() || pngPath.find('\0') != std::string::npos) {
      error = "a file name must be non-empty and hold no NUL byte";
      return false;
    }
    std::string png;
    SDL_RWops* stream = MemoryStream::Open(png);
    if (!stream || IMG_SavePNG_RW(surface_, stream, /*freedst=*/1) != 0) {
      error = "cannot encode the PNG for " + pngPath + ": " + IMG_GetError();
      return false;
    }
    // Written beside the target and renamed over it: a link at the path is replaced, not
    // followed, and a full disk leaves the old file whole and says so. A device, a pipe or
    // a folder at the path is no picture's place, and is left as it is.
    if (const char* what = NotAFile(pngPath)) {
      error = "cannot write " + pngPath + ": it is " + what + ", not a file";
      return false;
    }
    errno = 0;
    if (!WriteTextFileAtomic(pngPath, png)) {
      error = "cannot write " + pngPath + (errno ? std::string(": ") + std::strerror(errno) : std::string());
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
