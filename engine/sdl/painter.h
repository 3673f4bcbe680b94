// Painter: draws a scene's UI onto an SDL renderer. The window and the offscreen
// renderer both draw through it, so a screenshot shows what the window shows.
//
// Drawing walks the tree depth-first in scene order (later draws on top), skipping
// inactive objects; canvas-group alpha multiplies down the tree. Sprites and texts are
// rasterized at the pixel size they are drawn at and cached, so a still screen only
// copies textures.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sdl/canvas_fit.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {
class Image;
class InputField;
class Object;
class Resources;
class Text;
}  // namespace engine

namespace engine::sdl {

class Painter {
 public:
  // `renderer` and `resources` must outlive the painter.
  Painter(SDL_Renderer* renderer, Resources& resources);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool fontsOk() const { return fonts_.ok(); }
  const std::string& fontError() const { return fonts_.error(); }

  // Clears the output, draws the scene letterboxed into outputWidth x outputHeight pixels.
  void Draw(Scene& scene, int outputWidth, int outputHeight);
  RenderStats stats() const;
  // The input field that was focused during the last Draw, if it still is.
  InputField* focusedField() const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long long lastUsed = 0;
  };
  // A sprite file and what has been rasterized from it.
  struct Sprite {
    bool ok = false;
    bool vector = false;  // SVG: rasterized per pixel size; otherwise one texture
    float nativeWidth = 0, nativeHeight = 0;
    std::string bytes;                // SVG source, kept to rasterize other sizes
    std::map<int, Texture> textures;  // by pixel width (0 for bitmaps)
  };
  struct TextTexture {
    Texture image;   // null texture for empty text
    int margin = 0;  // outline room around the glyphs
    int lineSkip = 0;
    int lines = 1;
    int fontHeight = 0;
    int lastLineX = 0, lastLineWidth = 0;  // where the caret goes
  };
  struct Quad {
    SDL_Texture* texture;
    const SDL_Rect* source;  // null: whole texture
    float x, y, w, h;        // destination, output pixels
  };
  struct Placement {  // an object's rectangle in output pixels, with rotation and flips
    float x, y, w, h;
    float pivotX, pivotY;
    double angle;  // degrees clockwise, as SDL turns
    int flip;
    Vec2 scale;  // absolute lossy scale
  };

  void DrawObject(Object& object, float groupAlpha);
  void DrawImage(Object& object, const Image& image, float alpha, float shade);
  void DrawText(Object& object, const Text& text, float alpha);
  void DrawCaret(const InputField& field, float alpha);
  bool Place(const Object& object, Placement& out) const;
  void Emit(const Quad& quad, const Placement& at, Color color);

  Sprite* FindSprite(const std::string& path);
  // The texture of `sprite` good for drawing at widthPx x heightPx, made if needed.
  Texture* SpriteTexture(const std::string& path, Sprite& sprite, float widthPx, float heightPx);
  TextTexture* FindText(const Text& text, int fontPixels, int wrapPixels);
  // Turns a surface into a texture (and frees it); the surface may be null.
  Texture MakeTexture(SDL_Surface* surface);
  void EvictUnused();
  void Warn(const std::string& what);

  SDL_Renderer* renderer_;
  Resources& resources_;
  Fonts fonts_;
  Scene* scene_ = nullptr;  // during Draw
  CanvasFit fit_;
  SDL_Texture* white_ = nullptr;  // plain rectangles are this, tinted
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::set<std::string> warned_;
  RenderStats stats_;
  long long frame_ = 0;
  Ref<InputField> focused_;
  // The caret of the focused field being drawn follows its text component.
  const Text* caretText_ = nullptr;
  bool caretKnown_ = false;
  float caretX_ = 0, caretY_ = 0, caretH_ = 0;
  Color caretColor_;
};

}  // namespace engine::sdl
