/*
 * Turns sprite bytes and laid-out text into SDL textures, and paints finished frames with them.
 * The raster methods build a surface and pass it to Adopt, which files the texture under a new id;
 * Present looks up each quad's id and draws in list order. On a software renderer, Present also
 * replaces stretched quads with cached copies already at the drawn size. Those copies are aged by
 * frame_, so it may advance only after the unused ones are dropped.
 */
#include "engine/sdl/sdl_paint_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine::sdl {
namespace {

// Fonts kept open between frames. Texts are rasterized once and cached, so a drawn screen
// needs its fonts again only when a text changes; a busy battle changes texts of a few sizes.
constexpr size_t kFontsKept = 8;

// The stream borrows the string's memory, so `bytes` must stay alive and unchanged until the
// stream is closed.
SDL_RWops* ReadFrom(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The pixel format of the textures made here.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255. The colour's own
// alpha is ignored and the result is opaque.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

SdlPaintDevice::SdlPaintDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!fonts_.ok()) fontError_ = fonts_.error();
  // Stretched copies are rendered into a texture, so the shortcut needs target support as well as
  // a software renderer.
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

// The renderer must still exist here, since destroying it first would take its textures along;
// SdlOffscreen resets the device before the renderer for this reason.
SdlPaintDevice::~SdlPaintDevice() {
  if (decoded_) SDL_FreeSurface(decoded_);
  for (auto& [key, copy] : stretched_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
}

// ---- Sprites ----------------------------------------------------------------------------

bool SdlPaintDevice::OpenSprite(const SpriteFile& sprite, Vec2& nativeSize, std::string& why) {
  // Neither loader closes the stream (the 0 tells IMG_Load_RW not to), so it is closed here
  // whether or not decoding worked.
  SDL_RWops* rw = ReadFrom(sprite.bytes);
  SDL_Surface* surface = sprite.vector ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    why = IMG_GetError();
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  // One slot holds the latest decode for RasterizeSprite to pick up; opening another sprite first
  // discards it, which costs a second decode but changes no result.
  if (decoded_) SDL_FreeSurface(decoded_);
  decoded_ = surface;
  decodedSprite_ = sprite.id;
  return true;
}

// An SVG is rendered at the requested size; a bitmap ignores width and height and keeps its native
// size. An SVG opened at 64 wide reuses that decode for width 64, but is rendered afresh for 128.
Texture SdlPaintDevice::RasterizeSprite(const SpriteFile& sprite, int width, int height) {
  SDL_Surface* surface = nullptr;
  // The decode that told the size is that size's raster (and a bitmap's only one).
  if (decoded_ && decodedSprite_ == sprite.id && (!sprite.vector || decoded_->w == width)) {
    surface = decoded_;
    // Adopt frees the surface, so the slot must let go of it or the destructor would free it
    // twice.
    decoded_ = nullptr;
  } else {
    SDL_RWops* rw = ReadFrom(sprite.bytes);
    surface = sprite.vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  return Adopt(surface);
}

// ---- Text -------------------------------------------------------------------------------

std::optional<FontMetrics> SdlPaintDevice::OpenFont(int pixels, bool bold) {
  TTF_Font* font = fonts_.Get(pixels, bold);
  if (!font) {
    fontError_ = fonts_.ok() ? "cannot open the font at size " + std::to_string(pixels) : fonts_.error();
    return std::nullopt;
  }
  return FontMetrics{TTF_FontLineSkip(font), TTF_FontHeight(font)};
}

int SdlPaintDevice::MeasureText(int pixels, bool bold, std::string_view utf8) {
  TTF_Font* font = fonts_.Get(pixels, bold);
  if (!font) return 0;
  int w = 0, h = 0;
  // A string_view need not end in NUL, which SDL_ttf requires, hence the copy.
  const std::string z(utf8);
  TTF_SizeUTF8(font, z.c_str(), &w, &h);
  return w;
}

Texture SdlPaintDevice::RasterizeText(const TextRaster& text) {
  TTF_Font* font = fonts_.Get(text.fontPixels, text.bold);
  if (!font || text.width <= 0 || text.height <= 0) return {};
  // Asking for a second font cannot invalidate the first: fonts are closed only at the end of
  // Present.
  TTF_Font* outlineFont = text.margin > 0 ? fonts_.Get(text.fontPixels, text.bold, text.margin) : nullptr;
  // Without the outline font the glyphs sit where the outline would have left room.
  const int margin = text.margin;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, text.width, text.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  SDL_FillRect(surface, nullptr, 0);
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const LayoutLine& line = text.lines[i];
    if (line.segments.empty()) continue;
    // The row comes from the line's index, so an empty line still takes up its height.
    const int x0 = text.lineX[i], y0 = static_cast<int>(i) * text.lineSkip;
    // The outline is one colour: the whole line at once, copied as it is, then the
    // glyphs blended over it. Without an outline the pieces sit side by side on a clear
    // surface and are copied, so their soft edges keep their colour.
    if (outlineFont) {
      std::string all;
      for (const auto& seg : line.segments) all += seg.text;
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, all.c_str(), ToSdl(text.outline))) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect d{x0, y0, s->w, s->h};
        SDL_BlitSurface(s, nullptr, surface, &d);
        SDL_FreeSurface(s);
      }
    }
    for (const auto& seg : line.segments) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), ToSdl(seg.color))) {
        SDL_SetSurfaceBlendMode(s, outlineFont ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The outlined raster is larger by the margin on every side, so the glyphs shift by it to
        // sit centred. With margin 2, x0 10 and seg.x 5, the outline starts at 10 and the piece at
        // 17.
        SDL_Rect d{margin + x0 + seg.x, margin + y0, s->w, s->h};
        SDL_BlitSurface(s, nullptr, surface, &d);
        SDL_FreeSurface(s);
      }
    }
  }
  return Adopt(surface);
}

// ---- Textures and frames ----------------------------------------------------------------

Texture SdlPaintDevice::White() {
  SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pixel) return {};
  SDL_FillRect(pixel, nullptr, 0xFFFFFFFFu);
  return Adopt(pixel);
}

// Takes ownership of the surface and frees it even when no texture can be made. Failure gives an
// empty Texture and uses up no id.
Texture SdlPaintDevice::Adopt(SDL_Surface* surface) {
  if (!surface) return {};
  Texture t;
  t.width = surface->w;
  t.height = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  t.id = nextId_++;
  textures_[t.id] = texture;
  return t;
}

void SdlPaintDevice::FreeTexture(TextureId id) {
  if (auto it = textures_.find(id); it != textures_.end()) {
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
  }
  // Stretched copies are keyed by their source's id and would otherwise outlive the picture they
  // were made from.
  std::erase_if(stretched_, [id](auto& entry) {
    if (entry.first.texture != id) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

size_t SdlPaintDevice::StretchHash::operator()(const StretchKey& k) const {
  size_t h = static_cast<size_t>(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

// Returns null until the same stretch is drawn in two consecutive frames: first seen in frame 10,
// it is only noted; in frame 11 lastUsed is 10, so the copy is made. A size that changes every
// frame therefore never pays for a copy. Null also covers failure, and the caller then draws the
// source stretched.
SDL_Texture* SdlPaintDevice::StretchedCopy(const StretchKey& key, SDL_Texture* source) {
  auto [it, added] = stretched_.try_emplace(key);
  Stretched& copy = it->second;
  const bool drawnLastFrame = !added && copy.lastUsed == frame_ - 1;
  copy.lastUsed = frame_;
  if (copy.texture || !drawnLastFrame) return copy.texture;
  // The renderer's own stretch, into a texture of the drawn size: copied, not blended, with
  // the colour and alpha left for the copy of the copy.
  SDL_Texture* made = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!made) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, made) != 0) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  // Tints left by an earlier quad would be baked into the copy. They need no restoring, because
  // Present sets both before each draw.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  const SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
  SDL_RenderCopy(renderer_, source, key.sw > 0 ? &part : nullptr, nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  copy.texture = made;
  return made;
}

// Must run before frame_ advances, while lastUsed == frame_ still means drawn in this frame.
void SdlPaintDevice::DropUnusedCopies() {
  std::erase_if(stretched_, [this](auto& entry) {
    if (entry.second.lastUsed == frame_) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

void SdlPaintDevice::Present(const DrawList& frame) {
  // Clear: the letterbox bars stay black.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect clip{frame.clipX, frame.clipY, frame.clipW, frame.clipH};
  SDL_RenderSetClipRect(renderer_, &clip);
  bool clipped = true;
  for (const DrawQuad& q : frame.quads) {
    const auto it = textures_.find(q.texture);
    // A quad whose texture has been freed is skipped.
    if (it == textures_.end()) continue;
    if (q.unclipped == clipped) {  // a background reaching past the canvas, or back
      clipped = !q.unclipped;
      SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    SDL_Texture* texture = it->second;
    const SDL_Rect source{q.sx, q.sy, q.sw, q.sh};
    const SDL_Rect* part = q.sw > 0 ? &source : nullptr;
    SDL_FRect dst{q.x, q.y, q.w, q.h};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (software_ && q.angle == 0 && flip == SDL_FLIP_NONE) {
      // The renderer draws at the whole pixels below the destination's size.
      const int w = static_cast<int>(q.w), h = static_cast<int>(q.h);
      int tw = q.sw, th = q.sh;
      if (!part) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      // A 64-pixel texture drawn 100.7 wide gets a 100-pixel copy; one already 100 by the right
      // height needs none.
      if (w > 0 && h > 0 && (w != tw || h != th)) {
        if (SDL_Texture* copy = StretchedCopy({q.texture, q.sx, q.sy, q.sw, q.sh, w, h}, texture)) {
          texture = copy;
          // The copy holds just the wanted part, so it is drawn whole, at its exact size and
          // without scaling.
          part = nullptr;
          dst.w = static_cast<float>(w);
          dst.h = static_cast<float>(h);
        }
      }
    }
    // Colour and alpha belong to the texture, not the draw call, so quads sharing a texture must
    // each set them.
    SDL_SetTextureColorMod(texture, q.r, q.g, q.b);
    SDL_SetTextureAlphaMod(texture, q.a);
    if (q.angle == 0 && flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(renderer_, texture, part, &dst);
    } else {
      const SDL_FPoint center{q.pivotX, q.pivotY};
      SDL_RenderCopyExF(renderer_, texture, part, &dst, q.angle, q.angle == 0 ? nullptr : &center,
                        static_cast<SDL_RendererFlip>(flip));
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (software_) DropUnusedCopies();
  ++frame_;
  // Font pointers obtained from fonts_ must not be kept past this point.
  fonts_.CloseAllButRecent(kFontsKept);
}

}  // namespace engine::sdl
