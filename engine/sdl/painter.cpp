/*
 * Walks a scene's object tree once per frame and turns each visible image, text and caret into
 * textured quads for an SDL renderer. DrawObject gathers alpha and focus on the way down, Place
 * converts an object's rectangle to output pixels, and Emit issues the copy. Textures come from
 * two caches, one for sprites and one for laid-out texts, which fill on demand and are stamped
 * with the frame number so that EvictUnused can drop stale ones. Draw sets up the scene pointer,
 * frame number and canvas fit that the other steps read, so the drawing helpers work only inside
 * it.
 */
#include "engine/sdl/painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui/widgets.h"

namespace engine::sdl {
namespace {

// Textures not drawn for this many frames are let go (10 s at 60 frames a second).
constexpr long long kEvictAfterFrames = 600;
// The sweep runs only this often, so an unused texture lives somewhat longer than the limit above,
// up to about 720 frames.
constexpr long long kEvictEveryFrames = 120;
// Caps the pixel width an SVG is rasterized at; a larger drawing stretches the capped texture.
// Bitmaps are not limited by it.
constexpr int kMaxTextureSide = 4096;
constexpr float kPressedShade = 0.78f;

// Clamps before scaling, so colours outside 0..1 saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// SVG raster scales come in steps of 2^(1/4), rounded up: a sprite that grows through
// a tween is rasterized a few times, not every frame, and is never magnified by more
// than that step's inverse shrink (about 16%).
float BucketScale(float scale) {
  // Written as a negation so that NaN is caught along with zero and negatives, none of which have
  // a usable logarithm.
  if (!(scale > 0)) return 1.0f / 64;
  // Scale 1.1 has log2 of about 0.1375, times 4 is 0.55, which rounds up to 1 and gives 2^(1/4),
  // about 1.19. The small subtraction keeps a scale already on a step, such as 1.0, from being
  // pushed to the next one by rounding error.
  return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-3f) / 4);
}

bool EndsWithSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char holding a UTF-8 byte may be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The stream reads straight from the string's memory without copying it, so `bytes` must stay
// alive and unchanged until the stream is closed.
SDL_RWops* ReadFrom(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Resources& resources) : renderer_(renderer), resources_(resources) {
  // One opaque white pixel serves every plain rectangle: it is stretched to size and tinted
  // through the colour modulation. If it cannot be made, white_ stays null and Emit skips those
  // quads.
  if (SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(pixel, nullptr, 0xFFFFFFFFu);
    white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
    SDL_FreeSurface(pixel);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

// SDL textures belong to their renderer, so this has to run while the renderer still exists.
Painter::~Painter() {
  for (auto& [path, sprite] : sprites_)
    for (auto& [width, t] : sprite.textures) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_)
    if (t.image.texture) SDL_DestroyTexture(t.image.texture);
  if (white_) SDL_DestroyTexture(white_);
}

// ---- Frame ----------------------------------------------------------------------------

void Painter::Draw(Scene& scene, int outputWidth, int outputHeight) {
  // Set for the length of the walk: Warn takes the log from it and DrawCaret the clock.
  scene_ = &scene;
  // Advanced before anything is drawn, so that each texture used in this walk is stamped with the
  // current frame.
  ++frame_;
  fit_ = FitCanvas(outputWidth, outputHeight);

  // Clear: the letterbox bars stay black.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  // Draw the tree, clipped to the canvas so off-screen objects stay off the bars.
  SDL_Rect canvas{static_cast<int>(std::floor(fit_.offsetX)), static_cast<int>(std::floor(fit_.offsetY)),
                  static_cast<int>(std::ceil(kCanvasWidth * fit_.scale)),
                  static_cast<int>(std::ceil(kCanvasHeight * fit_.scale))};
  SDL_RenderSetClipRect(renderer_, &canvas);
  // Focus is found anew by each walk; a field that has gone inactive or lost focus since the last
  // frame must not linger here.
  focused_.Reset();
  // Only the root's children are drawn; components on the root itself have no effect on the
  // picture.
  Object& root = scene.root();
  for (int i = 0; i < root.childCount(); ++i) DrawObject(*root.child(i), 1.0f);
  SDL_RenderSetClipRect(renderer_, nullptr);

  ++stats_.framesDrawn;
  // Eviction waits until the walk is over, when no pointer into the caches is still in use by a
  // drawing step.
  if (frame_ % kEvictEveryFrames == 0) EvictUnused();
  scene_ = nullptr;
}

RenderStats Painter::stats() const {
  // The drawing counters are running totals, while the cache sizes are counted here at the time of
  // the call. An empty text counts as cached too, although it has no texture.
  RenderStats s = stats_;
  s.texturesCached = 0;
  for (const auto& [path, sprite] : sprites_) s.texturesCached += static_cast<int>(sprite.textures.size());
  s.textsCached = static_cast<int>(texts_.size());
  return s;
}

InputField* Painter::focusedField() const {
  InputField* field = focused_.get();
  // Asked again because focus can move between the last Draw and this call.
  return field && field->focused() ? field : nullptr;
}

// Takes two passes over the components: the first collects what affects the whole subtree, the
// second draws. Children follow, over their parent, and the caret comes last. `groupAlpha` is the
// product of all canvas groups above.
void Painter::DrawObject(Object& object, float groupAlpha) {
  if (!object.activeInTree()) return;
  // What on this object changes how it and its subtree draw.
  const CanvasGroup* group = nullptr;
  const Button* button = nullptr;
  InputField* field = nullptr;
  for (const auto& c : object.components()) {
    // Disabled components count for nothing in either pass. Should several of one kind be enabled,
    // the last one wins.
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
      group = g;
    else if (auto* b = dynamic_cast<const Button*>(c.get()))
      button = b;
    else if (auto* f = dynamic_cast<InputField*>(c.get()); f && f->focused())
      field = f;
  }
  // A group at 0.5 inside another at 0.5 draws its content at 0.25.
  const float alpha = groupAlpha * (group ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f);
  // This also comes before the focus is recorded, so a field in a fully transparent group is not
  // reported by focusedField.
  if (alpha <= 0) return;                                                  // nothing below can show
  // The shade reaches images on the button's own object only; it is not handed down to children.
  const float shade = button && button->pressed() ? kPressedShade : 1.0f;  // a held button shows darker

  // A focused field's caret is drawn over its text, after the field's subtree.
  const Text* outerCaretText = caretText_;
  // DrawText recognizes the field's text by pointer and records where it ends. Clearing
  // caretKnown_ keeps an earlier position from being used when that text is not drawn this time,
  // and the outer pointer is put back afterwards so that nested fields do not disturb each other.
  if (field) {
    focused_.Reset(field);
    caretText_ = field->textComponent.get();
    caretKnown_ = false;
  }

  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()))
      DrawImage(object, *image, alpha, shade);
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      DrawText(object, *text, alpha);
  }
  for (int i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), alpha);

  if (field) {
    DrawCaret(*field, alpha);
    caretText_ = outerCaretText;
  }
}

// ---- Placement ----------------------------------------------------------------------

bool Painter::Place(const Object& object, Placement& out) const {
  // Mirroring is carried by the flip flags alone, so the rectangle is normalized to positive width
  // and height: x 100 with width -40 becomes x 60 with width 40.
  Rect r = object.worldRect();
  const Vec2 scale = object.worldScale();
  out.flip = SDL_FLIP_NONE;
  if (scale.x < 0) out.flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) out.flip |= SDL_FLIP_VERTICAL;
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  out.x = fit_.PixelX(r.x);
  // Canvas y grows upwards while SDL places a quad by its top-left corner, so the top edge, y plus
  // height, is the one converted.
  out.y = fit_.PixelY(r.y + r.h);
  out.w = r.w * fit_.scale;
  out.h = r.h * fit_.scale;
  const Vec2 pivot = object.position();
  out.pivotX = fit_.PixelX(pivot.x);
  out.pivotY = fit_.PixelY(pivot.y);
  out.angle = -object.worldRotation();  // canvas turns counter-clockwise, SDL clockwise
  out.scale = {std::fabs(scale.x), std::fabs(scale.y)};
  // A zero scale on either axis means there is nothing to draw, and callers stop on false.
  return out.scale.x > 0 && out.scale.y > 0;
}

void Painter::Emit(const Quad& quad, const Placement& at, Color color) {
  if (!quad.texture || !(quad.w > 0) || !(quad.h > 0)) return;
  const Uint8 a = ToByte(color.a);
  if (a == 0) return;
  // The modulation stays on the texture, and cached textures are shared between objects, so it has
  // to be set again for every quad.
  SDL_SetTextureColorMod(quad.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(quad.texture, a);
  if (at.angle == 0) {
    // Upright quads sit on whole pixels: pieces of a nine-slice that meet share the same
    // rounded edge (no seams), and text copied one to one stays crisp.
    const float x0 = std::round(quad.x), y0 = std::round(quad.y);
    // The size is the distance between two rounded edges, not a rounded size: a piece from 10.4 to
    // 15.7 covers 10 to 16, and its neighbour starting at 15.7 begins at 16.
    const SDL_FRect dst{x0, y0, std::round(quad.x + quad.w) - x0, std::round(quad.y + quad.h) - y0};
    // A quad thinner than a pixel can round away to nothing; it is then neither copied nor
    // counted.
    if (dst.w <= 0 || dst.h <= 0) return;
    if (at.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, quad.texture, quad.source, &dst);
    else
      SDL_RenderCopyExF(renderer_, quad.texture, quad.source, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(at.flip));
  } else {
    // Turned quads keep their fractional edges, since whole pixels mean nothing at an angle. SDL
    // measures the turning centre from the quad's own corner, hence the subtraction below.
    const SDL_FRect dst{quad.x, quad.y, quad.w, quad.h};
    // Every piece turns about the object's pivot, so a nine-slice turns as one.
    const SDL_FPoint center{at.pivotX - quad.x, at.pivotY - quad.y};
    SDL_RenderCopyExF(renderer_, quad.texture, quad.source, &dst, at.angle, &center,
                      static_cast<SDL_RendererFlip>(at.flip));
  }
  ++stats_.quadsDrawn;
}

// ---- Images -------------------------------------------------------------------------

void Painter::DrawImage(Object& object, const Image& image, float alpha, float shade) {
  Placement at;
  if (!Place(object, at) || !(at.w > 0) || !(at.h > 0)) return;
  Color color = image.color;
  color.r *= shade;
  color.g *= shade;
  color.b *= shade;
  color.a *= alpha;
  if (color.a <= 0) return;

  // Pieces are laid out in the unflipped rectangle, then mirrored with the flips.
  auto piece = [&](SDL_Texture* texture, const SDL_Rect* source, float x, float y, float w, float h) {
    if (!(w > 0) || !(h > 0)) return;
    // In a rectangle 100 wide, a piece at 0 with width 20 moves to 80. Emit mirrors the pixels
    // inside each piece, so position and content must both flip.
    if (at.flip & SDL_FLIP_HORIZONTAL) x = at.w - x - w;
    if (at.flip & SDL_FLIP_VERTICAL) y = at.h - y - h;
    Emit({texture, source, at.x + x, at.y + y, w, h}, at, color);
  };
  const float fill = image.type == Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;

  if (image.sprite().empty()) {
    // Without a sprite the image is a plain rectangle in its colour, and a partial fill simply
    // narrows it from the left.
    piece(white_, nullptr, 0, 0, at.w * fill, at.h);
    return;
  }
  Sprite* sprite = FindSprite(image.sprite());
  if (!sprite) return;

  if (image.type == Image::Type::Sliced && image.sliceBorder > 0) {
    // Corners keep their size in canvas units; edges and centre stretch.
    const float k = fit_.scale * std::max(at.scale.x, at.scale.y);
    // The size asked for is the native size times the scale, not the stretched rectangle, so that
    // the corners come out sharp at the size they are drawn.
    Texture* t = SpriteTexture(image.sprite(), *sprite, sprite->nativeWidth * k, sprite->nativeHeight * k);
    if (!t) return;
    // Texels per native pixel. A 64 wide SVG rasterized at 128 gives 2, so a border of 12 cuts 24
    // texels from the source.
    const float texelX = t->width / sprite->nativeWidth, texelY = t->height / sprite->nativeHeight;
    // Half the texture is the limit, so that opposite borders never overlap; the destination
    // borders are held to half the rectangle for the same reason.
    const int sbx = std::clamp(static_cast<int>(std::lround(image.sliceBorder * texelX)), 0, t->width / 2);
    const int sby = std::clamp(static_cast<int>(std::lround(image.sliceBorder * texelY)), 0, t->height / 2);
    const float dbx = std::min(image.sliceBorder * fit_.scale * at.scale.x, at.w / 2);
    const float dby = std::min(image.sliceBorder * fit_.scale * at.scale.y, at.h / 2);
    // Four edges bound three columns: with width 128 and border 24 they are 0, 24, 104 and 128.
    // The rows work alike.
    const int sx[4] = {0, sbx, t->width - sbx, t->width};
    const int sy[4] = {0, sby, t->height - sby, t->height};
    const float dx[4] = {0, dbx, at.w - dbx, at.w};
    const float dy[4] = {0, dby, at.h - dby, at.h};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        // Borders that meet in the middle leave an empty centre, and a border that rounds to zero
        // leaves empty corners.
        if (src.w <= 0 || src.h <= 0) continue;
        piece(t->texture, &src, dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
      }
    }
    return;
  }

  float x = 0, y = 0, w = at.w, h = at.h;
  if (image.preserveAspect) {
    const float aspect = sprite->nativeWidth / sprite->nativeHeight;
    // The box is wider than the sprite, so height decides: a square sprite in a 200 by 100 box is
    // drawn 100 wide, starting at 50.
    if (w / h > aspect) {
      const float fitted = h * aspect;
      x = (w - fitted) / 2;
      w = fitted;
    } else {
      const float fitted = w / aspect;
      y = (h - fitted) / 2;
      h = fitted;
    }
  }
  Texture* t = SpriteTexture(image.sprite(), *sprite, w, h);
  if (!t) return;
  if (fill < 1) {
    // Source and destination are cut by the same share, so a partial fill reveals the picture
    // instead of squeezing it. At 0.3, a texture 50 wide shows its first 15 columns.
    const SDL_Rect src{0, 0, static_cast<int>(std::lround(t->width * fill)), t->height};
    if (src.w > 0) piece(t->texture, &src, x, y, w * fill, h);
  } else {
    piece(t->texture, nullptr, x, y, w, h);
  }
}

Painter::Sprite* Painter::FindSprite(const std::string& path) {
  // Pointers handed out from here survive later insertions, because an unordered_map does not move
  // its elements when it grows.
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.ok ? &it->second : nullptr;
  Sprite& sprite = sprites_[path];  // a failure stays remembered: one warning, no retries
  const auto file = resources_.SpriteFile(path);
  if (!file) {
    Warn("sprite not found: " + path);
    return nullptr;
  }
  if (!ReadFile(*file, sprite.bytes)) {
    Warn("cannot read sprite file " + *file);
    return nullptr;
  }
  sprite.vector = EndsWithSvg(*file);
  // The first decode tells the native size; it is kept as that size's texture.
  SDL_RWops* rw = ReadFrom(sprite.bytes);
  // Neither loader closes the stream here, so one close below serves both.
  SDL_Surface* surface = sprite.vector ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    Warn("cannot decode sprite " + *file + ": " + IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  sprite.nativeWidth = static_cast<float>(surface->w);
  sprite.nativeHeight = static_cast<float>(surface->h);
  // Filed under its real width, so an SVG later drawn at scale 1 finds this texture instead of
  // rasterizing again. The size must be read before MakeTexture, which frees the surface.
  const int key = sprite.vector ? surface->w : 0;
  Texture t = MakeTexture(surface);
  ++stats_.texturesRasterized;
  if (!t.texture) {
    Warn("cannot make a texture for " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  t.lastUsed = frame_;
  sprite.textures[key] = t;
  sprite.ok = true;
  return &sprite;
}

Painter::Texture* Painter::SpriteTexture(const std::string& path, Sprite& sprite, float widthPx, float heightPx) {
  int key = 0;
  if (sprite.vector) {
    // The larger ratio decides, so that the texture is detailed enough along both axes.
    const float scale = BucketScale(std::max(widthPx / sprite.nativeWidth, heightPx / sprite.nativeHeight));
    // With a native width of 100 drawn at 110, the bucket of about 1.19 gives key 119. The 0.01
    // taken off keeps a product like 100.00001 from becoming 101 and missing the native texture.
    key = std::clamp(static_cast<int>(std::ceil(sprite.nativeWidth * scale - 0.01f)), 1, kMaxTextureSide);
  }
  if (auto it = sprite.textures.find(key); it != sprite.textures.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // Rasterized afresh: another size of an SVG, or a bitmap whose texture was let go.
  SDL_RWops* rw = ReadFrom(sprite.bytes);
  // A height of 0 lets SDL_image derive it from the width, which is why the width alone is enough
  // as a key.
  SDL_Surface* surface = sprite.vector ? IMG_LoadSizedSVG_RW(rw, key, 0) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  Texture t = MakeTexture(surface);
  ++stats_.texturesRasterized;
  if (!t.texture) {
    Warn("cannot rasterize sprite " + path);
    // Nothing is stored on failure, so the next draw tries again, though Warn reports it only
    // once.
    return nullptr;
  }
  t.lastUsed = frame_;
  return &(sprite.textures[key] = t);
}

Painter::Texture Painter::MakeTexture(SDL_Surface* surface) {
  Texture t;
  if (!surface) return t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.width = surface->w;
  t.height = surface->h;
  SDL_FreeSurface(surface);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  return t;
}

// ---- Texts --------------------------------------------------------------------------

void Painter::DrawText(Object& object, const Text& text, float alpha) {
  Placement at;
  // Unlike an image, a text is drawn even when its rectangle has no area, since words may overflow
  // it.
  if (!Place(object, at)) return;
  at.flip = SDL_FLIP_NONE;  // mirrored words help nobody: a flipped parent keeps them readable
  // Only the canvas fit enters the font size. The object's own scale stretches the finished
  // texture further down, so a scale tween does not rasterize the text on every frame.
  const int fontPixels = std::max(1, static_cast<int>(std::lround(text.fontSize * fit_.scale)));
  const int wrapPixels = text.wrap ? std::max(1, static_cast<int>(std::lround(object.size().x * fit_.scale))) : 0;
  TextTexture* t = FindText(text, fontPixels, wrapPixels);
  if (!t) return;

  const int anchor = static_cast<int>(text.alignment);
  // Anchor 5, for example, is column 2 and row 1: right-aligned, vertically centred.
  const int column = anchor % 3, row = anchor / 3;  // 0: left / upper, 1: centre, 2: right / lower
  const float w = t->image.width * at.scale.x, h = t->image.height * at.scale.y;
  const float mx = t->margin * at.scale.x, my = t->margin * at.scale.y;
  // The outline margin hangs outside the rectangle at the left and right edges, so that the
  // glyphs, not their outline, line up with it. Centring needs no correction, as the margins are
  // equal on both sides.
  const float x = column == 0 ? at.x - mx : column == 1 ? at.x + (at.w - w) / 2 : at.x + at.w - w + mx;
  const float y = row == 0 ? at.y - my : row == 1 ? at.y + (at.h - h) / 2 : at.y + at.h - h + my;
  Color color{1, 1, 1, text.color.a * alpha};  // the colours are in the texture
  if (t->image.texture && color.a > 0) Emit({t->image.texture, nullptr, x, y, w, h}, at, color);

  // Outside the texture check on purpose: an empty field has no texture but still needs a caret
  // position.
  if (&text == caretText_) {
    caretKnown_ = true;
    caretX_ = x + (t->margin + t->lastLineX + t->lastLineWidth) * at.scale.x;
    // With three lines and a line skip of 20, the caret starts 40 below the top of the first line.
    caretY_ = y + (t->margin + (t->lines - 1) * t->lineSkip) * at.scale.y;
    caretH_ = t->fontHeight * at.scale.y;
    caretColor_ = text.color;
  }
}

Painter::TextTexture* Painter::FindText(const Text& text, int fontPixels, int wrapPixels) {
  // Everything the pixels depend on; the alpha is applied when drawing.
  const Color c = text.color, o = text.outline;
  char head[96];
  // Only the horizontal part of the alignment shapes the pixels; the vertical part just moves the
  // finished texture.
  std::snprintf(head, sizeof head, "%d|%d|%d|%d|%d|%02x%02x%02x|%02x%02x%02x%02x|", fontPixels, text.bold ? 1 : 0,
                static_cast<int>(text.alignment) % 3, wrapPixels, text.richText ? 1 : 0, ToByte(c.r), ToByte(c.g),
                ToByte(c.b), ToByte(o.r), ToByte(o.g), ToByte(o.b), ToByte(o.a));
  std::string key = head;
  // The free text goes last, so a '|' inside it cannot be confused with the separators.
  key += text.text();
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.image.lastUsed = frame_;
    return &it->second;
  }

  TTF_Font* font = fonts_.Get(fontPixels, text.bold);
  if (!font) {
    Warn(fonts_.ok() ? "cannot open the font at size " + std::to_string(fontPixels) : fonts_.error());
    return nullptr;
  }
  std::vector<TextPiece> pieces;
  if (text.richText) {
    for (auto& run : text.Runs()) pieces.push_back({run.text, run.color});
  } else {
    pieces.push_back({text.text(), text.color});
  }
  // TTF needs a terminated string, which a string_view does not promise, hence the copy.
  auto measure = [font](std::string_view s) {
    int w = 0, h = 0;
    const std::string z(s);
    TTF_SizeUTF8(font, z.c_str(), &w, &h);
    return w;
  };
  const std::vector<LayoutLine> lines = LayoutText(pieces, wrapPixels, measure);

  // About a fourteenth of the font size and never under one pixel: 28 gives 2, 6 gives 1.
  const int margin = o.a > 0 ? std::max(1, static_cast<int>(std::lround(fontPixels / 14.0))) : 0;
  TTF_Font* outlineFont = margin ? fonts_.Get(fontPixels, text.bold, margin) : nullptr;
  TextTexture entry;
  // When the outlined font cannot be opened, the margin falls back to 0 and the text is drawn
  // plain.
  entry.margin = outlineFont ? margin : 0;
  entry.lineSkip = TTF_FontLineSkip(font);
  entry.fontHeight = TTF_FontHeight(font);
  entry.lines = static_cast<int>(lines.size());
  int widest = 0;
  for (const auto& line : lines) widest = std::max(widest, line.width);
  const int column = static_cast<int>(text.alignment) % 3;
  // In a block 100 wide, a line of 40 starts at 0, 30 or 60 for left, centre and right.
  auto lineX = [&](int width) { return column == 0 ? 0 : column == 1 ? (widest - width) / 2 : widest - width; };
  // Relies on the layout holding at least one line, even for empty text.
  entry.lastLineWidth = lines.back().width;
  entry.lastLineX = lineX(lines.back().width);
  const int width = widest + 2 * entry.margin;
  // Three lines with skip 20, font height 18 and margin 2 need 40 + 18 + 4 = 62 pixels.
  const int height = (entry.lines - 1) * entry.lineSkip + entry.fontHeight + 2 * entry.margin;
  entry.image.width = width;
  entry.image.height = height;
  entry.image.lastUsed = frame_;

  // Text without width gets no texture, but its metrics are still cached for the caret.
  if (widest > 0) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      SDL_FillRect(surface, nullptr, 0);
      for (int i = 0; i < entry.lines; ++i) {
        const LayoutLine& line = lines[i];
        if (line.segments.empty()) continue;
        const int x0 = lineX(line.width), y0 = i * entry.lineSkip;
        // The outline is one colour: the whole line at once, copied as it is, then
        // the glyphs blended over it. Without an outline the pieces sit side by side on
        // a clear surface and are copied, so their soft edges keep their colour.
        if (outlineFont) {
          std::string all;
          for (const auto& seg : line.segments) all += seg.text;
          if (SDL_Surface* s =
                  TTF_RenderUTF8_Blended(outlineFont, all.c_str(), {ToByte(o.r), ToByte(o.g), ToByte(o.b), 255})) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Placed without the margin, because the outlined rendering already extends that far
            // around its glyphs; the plain glyphs below add the margin to land in the middle of
            // it.
            SDL_Rect d{x0, y0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, surface, &d);
            SDL_FreeSurface(s);
          }
        }
        for (const auto& seg : line.segments) {
          const SDL_Color fg{ToByte(seg.color.r), ToByte(seg.color.g), ToByte(seg.color.b), 255};
          if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), fg)) {
            SDL_SetSurfaceBlendMode(s, outlineFont ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect d{entry.margin + x0 + seg.x, entry.margin + y0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, surface, &d);
            SDL_FreeSurface(s);
          }
        }
      }
      Texture made = MakeTexture(surface);
      entry.image.texture = made.texture;
      ++stats_.textsRasterized;
      if (!made.texture) Warn(std::string("cannot make a text texture: ") + SDL_GetError());
    }
  }
  // Stored even when no texture could be made, so the metrics stay available and the text is not
  // laid out again on each frame.
  return &(texts_[key] = entry);
}

void Painter::DrawCaret(const InputField& field, float alpha) {
  // The position is known only if the field's text component was drawn within the field's subtree
  // this frame.
  if (!caretKnown_ || !scene_) return;
  // Blinks in real time, on for the first half of each second.
  if (std::fmod(scene_->time().realElapsed, 1.0) >= 0.5) return;
  // Two canvas units wide, but at least one pixel, so the caret does not vanish in a small window.
  const float width = std::max(1.0f, std::round(2 * fit_.scale));
  // All zeros means no rotation and no flip, which sends Emit down its whole-pixel path.
  Placement upright{};
  Color color = caretColor_;
  color.a *= alpha;
  Emit({white_, nullptr, caretX_, caretY_, width, caretH_}, upright, color);
}

// ---- Upkeep -------------------------------------------------------------------------

void Painter::EvictUnused() {
  // A texture last drawn exactly 600 frames ago is still kept; one frame older and it goes.
  const long long before = frame_ - kEvictAfterFrames;
  for (auto& [path, sprite] : sprites_) {
    // Only the textures go. The sprite entry keeps its file bytes, so SpriteTexture can rebuild
    // them without touching the disk, and failed sprites stay remembered.
    for (auto it = sprite.textures.begin(); it != sprite.textures.end();) {
      if (it->second.lastUsed < before) {
        SDL_DestroyTexture(it->second.texture);
        it = sprite.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.image.lastUsed < before) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::Warn(const std::string& what) {
  // The whole message is the key, so a problem that recurs on each frame is reported once in the
  // painter's lifetime.
  if (!warned_.insert(what).second) return;
  if (scene_ && scene_->services().log)
    scene_->services().log->Error(what);
  else
    std::fprintf(stderr, "%s\n", what.c_str());
}

}  // namespace engine::sdl
