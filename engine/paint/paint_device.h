// What the painter needs from a drawing backend (SDL's renderer, the browser's canvas):
// textures made from sprite files and from laid-out text, and a way to put one frame of
// textured quads on the screen. The painter decides what to draw and keeps the caches;
// a device only makes pixels.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/paint/text_layout.h"

namespace engine {

// A texture the device made; 0 is none. Ids are the device's own and never reused while
// the texture lives.
using TextureId = int;

struct Texture {
  TextureId id = 0;
  int width = 0, height = 0;  // pixels
};

// A sprite file as the painter read it, under an id the painter gives it for its lifetime.
struct SpriteFile {
  int id = 0;
  std::string file;   // where it came from (messages)
  std::string bytes;  // the file's content
  bool vector = false;
};

struct FontMetrics {
  int lineSkip = 0;  // pixels from one line's top to the next one's
  int height = 0;    // pixels of one line of glyphs
};

// A text laid out into lines, to be rasterized into a texture of width x height pixels.
struct TextRaster {
  int fontPixels = 0;
  bool bold = false;
  int width = 0, height = 0;
  int margin = 0;  // room for the outline around the glyphs (0: no outline)
  Color outline;   // drawn under the glyphs, `margin` pixels wide, when margin > 0
  int lineSkip = 0;
  std::vector<int> lineX;  // left of each line inside the glyph area (alignment)
  std::vector<LayoutLine> lines;
};

// One textured rectangle of a frame, in output pixels (origin top-left, y down).
struct DrawQuad {
  TextureId texture = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;  // part of the texture in texels; sw == 0: all of it
  float x = 0, y = 0, w = 0, h = 0;    // destination
  float angle = 0;                     // degrees clockwise, about (x + pivotX, y + pivotY)
  float pivotX = 0, pivotY = 0;
  bool flipX = false, flipY = false;
  uint8_t r = 255, g = 255, b = 255, a = 255;  // multiplies the texels
  // Not clipped to the canvas: a background carried on past the canvas to the output's edge.
  bool unclipped = false;
  bool operator==(const DrawQuad&) const = default;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Everything one frame shows: black, then the quads in order, clipped to `clip` (all but
// those marked unclipped). A frame with an `area` changes only those rectangles of the
// picture on screen: there it is black and then the quads, clipped to the area too.
struct DrawList {
  int outputWidth = 0, outputHeight = 0;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // the canvas inside the letterbox bars
  std::vector<DrawQuad> quads;
  std::vector<PixelRect> area;  // empty: the whole output
  bool operator==(const DrawList&) const = default;
};

class PaintDevice {
 public:
  virtual ~PaintDevice() = default;

  // ---- Sprites -------------------------------------------------------------------------
  // Reads a sprite file: its native size in pixels, or false with `why` when it cannot be
  // decoded. Called once per file; the painter keeps `sprite` alive while it is used.
  virtual bool OpenSprite(const SpriteFile& sprite, Vec2& nativeSize, std::string& why) = 0;
  // The sprite rasterized at width x height pixels (a bitmap: at its own size). {} on failure.
  virtual Texture RasterizeSprite(const SpriteFile& sprite, int width, int height) = 0;

  // ---- Text ----------------------------------------------------------------------------
  // The UI font at a pixel size, or nullopt (see fontError) when it cannot be opened.
  virtual std::optional<FontMetrics> OpenFont(int pixels, bool bold) = 0;
  virtual const std::string& fontError() const = 0;
  // Pixels of a UTF-8 string in that font, as it will be rasterized.
  virtual int MeasureText(int pixels, bool bold, std::string_view utf8) = 0;
  virtual Texture RasterizeText(const TextRaster& text) = 0;

  // ---- Textures and frames -------------------------------------------------------------
  // A white 1 x 1 texture: plain rectangles are this, tinted and stretched.
  virtual Texture White() = 0;
  virtual void FreeTexture(TextureId id) = 0;
  // Shows a frame.
  virtual void Present(const DrawList& frame) = 0;
  // Whether the output keeps the pixels of the last frame, so that a frame may change only
  // a part of it (DrawList::area). A swapped window buffer does not.
  virtual bool KeepsPixels() const { return false; }
  // True when a texture's pixels changed after it was handed out (the browser decodes
  // sprites in the background), so the screen needs drawing even if the list did not
  // change. Reading it clears it.
  virtual bool TakeLateContent() { return false; }
};

}  // namespace engine
