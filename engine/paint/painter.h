// Painter: turns a scene's UI into a frame of textured quads for a PaintDevice. The SDL
// window, the offscreen renderer and the browser page all draw through it, so they show
// the same thing.
//
// Drawing walks the tree depth-first in scene order (later draws on top), skipping
// inactive objects; canvas-group alpha multiplies down the tree. Members of a draw layer
// (engine/ui/draw_layers.h) are drawn at the end of their layer's subtree. Sprites and texts are
// rasterized at the pixel size they are drawn at and cached, so a still screen only
// copies textures. A frame whose quads are the same as the last one shown is not shown
// again (unless asked): a still screen costs the walk, not a redraw. A device that keeps
// its pixels between frames is handed only the part of the picture that changed
// (engine/paint/changed_area.h).
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/paint/canvas_fit.h"
#include "engine/paint/changed_area.h"
#include "engine/paint/paint_device.h"
#include "engine/ref.h"
#include "engine/report_once.h"

namespace engine {
class Image;
class InputField;
class LayerWalk;
class Object;
class Resources;
class Scene;
class Text;

// A text field as the last frame showed it: where, in output pixels, and what it holds.
struct FieldSpot {
  float x = 0, y = 0, w = 0, h = 0;
  std::string text;
  bool focused = false;
  bool operator==(const FieldSpot&) const = default;
};

// What a painter has done since it was made.
struct RenderStats {
  long long framesDrawn = 0;         // frames built (Draw calls)
  long long framesPresented = 0;     // of those, handed to the device; the rest were unchanged
  long long texturesRasterized = 0;  // sprite textures made
  long long textsRasterized = 0;     // text layouts rasterized into a texture
  long long quadsDrawn = 0;          // quads in the frames presented
  int texturesCached = 0;            // live entries in the caches now
  int textsCached = 0;
};

class Painter {
 public:
  // `device` and `resources` must outlive the painter.
  Painter(PaintDevice& device, Resources& resources);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Builds the frame of `scene` fitted into outputWidth x outputHeight pixels (inside `safe`)
  // and presents it, unless it is the frame presented last time and the device has nothing
  // new either. Returns whether it presented.
  //
  // An output taller than the canvas is filled above and below by the backgrounds that
  // reach the canvas's top or bottom edge across its whole width (a top bar, a bottom
  // panel, the scenery, a full-screen shade): a plain or nine-sliced image grows to the
  // output's edge, a picture carries its edge row on. Everything else stays clipped to the
  // canvas, so what hides past its edges stays hidden.
  bool Draw(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe = {});
  // Builds and presents whatever the last frame was (screenshots, benchmarks).
  void DrawAlways(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe = {});
  // Where the canvas sat in the output at the last Draw (for mapping the finger back).
  const CanvasFit& fit() const { return fit_; }
  // The screen lost what it showed (uncovered, resized): the next Draw presents, whole.
  void Invalidate() { shownValid_ = false; }
  // Presents the frame on screen again, whole (a check that drawing only what changed
  // left the very picture a whole redraw gives).
  void PresentWhole();

  RenderStats stats() const;
  // The input field that was focused during the last Draw, if it still is.
  InputField* focusedField() const;
  // The input fields that took typing in the last Draw, in drawing order (a page puts a
  // real text box over the one tapped, so a phone opens its keyboard).
  const std::vector<FieldSpot>& fields() const { return fields_; }

 private:
  struct CachedTexture {
    Texture texture;
    long long lastUsed = 0;
  };
  // A sprite file and what has been rasterized from it.
  struct Sprite {
    bool ok = false;
    SpriteFile file;
    float nativeWidth = 0, nativeHeight = 0;
    std::map<int, CachedTexture> textures;  // by pixel width (0 for bitmaps)
  };
  struct TextTexture {
    CachedTexture image;  // id 0 for empty text
    int margin = 0;       // outline room around the glyphs
    int lineSkip = 0;
    int lines = 1;
    int fontHeight = 0;
    int lastLineX = 0, lastLineWidth = 0;  // where the caret goes
  };
  struct Source {  // a texture, or a part of it in texels (w == 0: all of it)
    TextureId texture;
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Placement {  // an object's rectangle in output pixels, with rotation and flips
    float x, y, w, h;
    float pivotX, pivotY;
    float angle;  // degrees clockwise
    bool flipX, flipY;
    Vec2 scale;  // absolute lossy scale
  };

  void Build(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe);
  // A device that keeps its pixels is handed only what changed, unless `whole`.
  void Present(bool whole);
  // `inLayer`: a member of a draw layer drawn with its layer now (engine/ui/draw_layers.h).
  void DrawObject(Object& object, float groupAlpha, bool inLayer = false);
  void DrawImage(Object& object, const Image& image, float alpha, float shade);
  void DrawText(Object& object, const Text& text, float alpha);
  void DrawSpriteText(Object& object, const Text& text, float alpha);
  // The left edge of a run `width` pixels wide starting at `x`, slid onto the canvas.
  float OntoCanvas(float x, float width) const;
  void DrawCaret(float alpha);
  bool Place(const Object& object, Placement& out) const;
  void Emit(const Source& source, float x, float y, float w, float h, const Placement& at, Color color);

  Sprite* FindSprite(const std::string& path);
  // The texture of `sprite` good for drawing at widthPx x heightPx, made if needed.
  const Texture* SpriteTexture(const std::string& path, Sprite& sprite, float widthPx, float heightPx);
  TextTexture* FindText(const Text& text, int fontPixels, int wrapPixels);
  void EvictUnused();
  void Warn(const std::string& what);

  PaintDevice& device_;
  Resources& resources_;
  Scene* scene_ = nullptr;       // during Draw
  LayerWalk* layers_ = nullptr;  // during Draw
  CanvasFit fit_;
  Texture white_;
  int nextSpriteId_ = 1;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, TextTexture> texts_;
  ReportOnce warned_;
  RenderStats stats_;
  long long frame_ = 0;
  DrawList building_;
  DrawList shown_;  // the frame presented last
  bool shownValid_ = false;
  ChangedArea changed_;
  DrawList partial_;        // what of building_ is handed over when only a part changed
  bool unclipped_ = false;  // quads emitted now reach past the canvas
  std::vector<FieldSpot> fields_;
  Ref<InputField> focused_;
  // The caret of the focused field being drawn follows its text component.
  const Text* caretText_ = nullptr;
  bool caretKnown_ = false;
  float caretX_ = 0, caretY_ = 0, caretH_ = 0;
  Color caretColor_;
};

}  // namespace engine
