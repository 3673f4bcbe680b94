/*
 * Walks a scene's object tree once per frame and turns its images and texts into a flat list of
 * quads, which goes to the device only when it differs from the frame last shown or when texture
 * pixels arrived late. Build fills building_ through DrawObject, whose drawing helpers place each
 * object in output pixels, fetch textures from the sprite and text caches, and hand every
 * rectangle to Emit. Present then swaps building_ with shown_, so the next frame has something to
 * compare against. Cache entries are stamped with frame_ when used, and the sweep at the end of
 * Build frees those left unstamped for long. Pointers to the scene and the layer walk are valid
 * only while Build runs.
 */
#include "engine/paint/painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are let go (10 s at 60 frames a second).
constexpr long long kEvictAfterFrames = 600;
// The sweep runs on every 120th frame, so a texture that is no longer drawn goes between 601 and
// 720 frames after its last use.
constexpr long long kEvictEveryFrames = 120;
// Limits each side of a rasterized SVG; bitmaps and texts do not pass through this clamp.
constexpr int kMaxTextureSide = 4096;
// Multiplies red, green and blue of the images on the button's own object; its texts and its child
// objects keep their colours.
constexpr float kPressedShade = 0.78f;

// Rounds to nearest, so 0.5 becomes 128. An alpha below about 0.002 becomes 0, which Emit takes as
// nothing to draw.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// SVG raster scales come in steps of 2^(1/4), rounded up: a sprite that grows through
// a tween is rasterized a few times, not every frame, and is never magnified by more
// than that step's inverse shrink (about 16%).
float BucketScale(float scale) {
  // Written as a negated test so that NaN is caught along with zero and negative scales, none of
  // which has a usable logarithm.
  if (!(scale > 0)) return 1.0f / 64;
  // A scale of 1.1 has log2 * 4 of about 0.55, which rounds up to 1 and gives 2^(1/4), about 1.19.
  // The small subtraction keeps a scale already on a step, such as exactly 1, from being pushed to
  // the next one by float error.
  return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-3f) / 4);
}

// Ignores case. The lambda takes unsigned char because std::tolower is undefined for negative
// values, which bytes of a non-ASCII name may be.
bool EndsWithSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// Returns false only when the file cannot be opened, leaving `out` as it was. An empty file counts
// as read, and it is then up to OpenSprite to refuse it. Binary mode keeps line-ending translation
// from altering image data.
bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

// Makes no textures yet: the white one is requested by the first Build.
Painter::Painter(PaintDevice& device, Resources& resources) : device_(device), resources_(resources) {}

// Gives every cached texture back through device_, which is why the device has to outlive the
// painter.
Painter::~Painter() {
  for (auto& [path, sprite] : sprites_)
    for (auto& [width, t] : sprite.textures) device_.FreeTexture(t.texture.id);
  // A text entry may hold id 0 (empty text, or rasterizing failed), hence the test. Sprite entries
  // are stored only after a texture was made, so the loop above needs none.
  for (auto& [key, t] : texts_)
    if (t.image.texture.id) device_.FreeTexture(t.image.texture.id);
  if (white_.id) device_.FreeTexture(white_.id);
}

// ---- Frame ----------------------------------------------------------------------------

bool Painter::Draw(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe) {
  Build(scene, outputWidth, outputHeight, safe);
  // Asked every frame, so a texture that filled in late is shown once it has.
  const bool lateContent = device_.TakeLateContent();
  // When this returns false, building_ and shown_ are equal, so leaving them unswapped loses
  // nothing.
  if (shownValid_ && !lateContent && building_ == shown_) return false;
  // Late pixels change the picture without changing any quad. Comparing the two lists could not
  // find where, so the whole frame is presented.
  Present(/*whole=*/lateContent);
  return true;
}

// The late-content flag is read only to clear it: this frame is presented whole anyway, and a flag
// left set would make the next Draw present again for nothing.
void Painter::DrawAlways(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe) {
  Build(scene, outputWidth, outputHeight, safe);
  device_.TakeLateContent();
  Present(/*whole=*/true);
}

// Leaves the finished frame in building_ without touching shown_, so the caller can still compare
// the two before it presents.
void Painter::Build(Scene& scene, int outputWidth, int outputHeight, SafeInsets safe) {
  scene_ = &scene;
  ++frame_;
  fit_ = FitCanvas(outputWidth, outputHeight, safe);
  // Asked again on each frame for as long as the device has given no white texture.
  if (!white_.id) white_ = device_.White();

  building_.quads.clear();
  building_.outputWidth = outputWidth;
  building_.outputHeight = outputHeight;
  // The tree is clipped to the canvas so off-screen objects stay off the bars.
  building_.clipX = static_cast<int>(std::floor(fit_.offsetX));
  building_.clipY = static_cast<int>(std::floor(fit_.offsetY));
  building_.clipW = static_cast<int>(std::ceil(kCanvasWidth * fit_.scale));
  building_.clipH = static_cast<int>(std::ceil(kCanvasHeight * fit_.scale));
  // Both are collected anew by the walk, so a field that is not reached this frame drops out of
  // them.
  focused_.Reset();
  fields_.clear();
  Object& root = scene.root();
  // Lives on this stack frame; layers_ has to be cleared before returning or it would dangle.
  LayerWalk layers(scene);
  layers_ = &layers;
  // Starts at the root's children, so components on the root itself are not drawn.
  for (int i = 0; i < root.childCount(); ++i) DrawObject(*root.child(i), 1.0f);
  // Members the walk did not release come last, on top of everything. `inLayer` keeps DrawObject
  // from postponing them once more.
  for (auto [member, alpha] : layers.Leftovers()) DrawObject(*member, alpha, /*inLayer=*/true);
  layers_ = nullptr;

  ++stats_.framesDrawn;
  // Runs after the walk, when each texture used by this frame carries the current frame number, so
  // no quad in building_ can lose its texture here.
  if (frame_ % kEvictEveryFrames == 0) EvictUnused();
  scene_ = nullptr;
}

void Painter::Present(bool whole) {
  ++stats_.framesPresented;
  // A partial update needs a valid previous frame and a device that kept its pixels. If Compare
  // returns false as well, the whole list is presented instead.
  if (!whole && shownValid_ && device_.KeepsPixels() &&
      changed_.Compare(shown_, building_, partial_.area, partial_.quads)) {
    // An empty area means the whole output to the device, so a partial list without any area must
    // not be handed over. The frame still counts as presented.
    if (!partial_.area.empty()) {  // else nothing that shows changed
      partial_.outputWidth = building_.outputWidth;
      partial_.outputHeight = building_.outputHeight;
      partial_.clipX = building_.clipX;
      partial_.clipY = building_.clipY;
      partial_.clipW = building_.clipW;
      partial_.clipH = building_.clipH;
      device_.Present(partial_);
      stats_.quadsDrawn += static_cast<long long>(partial_.quads.size());
    }
  } else {
    device_.Present(building_);
    stats_.quadsDrawn += static_cast<long long>(building_.quads.size());
  }
  // Swapped instead of copied: the old list becomes the buffer that the next Build clears and
  // refills. This has to come after the device has been given the frame.
  std::swap(shown_, building_);
  shownValid_ = true;
}

// Does nothing before the first presented frame or after Invalidate, and leaves the statistics
// alone.
void Painter::PresentWhole() {
  if (shownValid_) device_.Present(shown_);
}

// The cache sizes are counted on each call. textsCached includes entries that hold a layout but no
// texture.
RenderStats Painter::stats() const {
  RenderStats s = stats_;
  s.texturesCached = 0;
  for (const auto& [path, sprite] : sprites_) s.texturesCached += static_cast<int>(sprite.textures.size());
  s.textsCached = static_cast<int>(texts_.size());
  return s;
}

// Focus can move, or the reference go null, after the frame was built, so both are tested again at
// the time of asking.
InputField* Painter::focusedField() const {
  InputField* field = focused_.get();
  return field && field->focused() ? field : nullptr;
}

// Draws in a fixed order: the object's own components, its children, the caret, then the members
// of its draw layer. A postponed object returns at once with its whole subtree and is drawn later,
// with the alpha it was postponed with.
void Painter::DrawObject(Object& object, float groupAlpha, bool inLayer) {
  if (!object.activeInTree()) return;
  if (!inLayer && layers_ && layers_->Postpone(object, groupAlpha)) return;  // drawn with its layer
  // What on this object changes how it and its subtree draw.
  const CanvasGroup* group = nullptr;
  const Button* button = nullptr;
  InputField* field = nullptr;
  // Disabled components have no effect. If an object carries several of one kind, the last enabled
  // one counts.
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* g = CastComponent<const CanvasGroup>(c.get()))
      group = g;
    else if (auto* b = CastComponent<const Button>(c.get()))
      button = b;
    else if (auto* f = CastComponent<InputField>(c.get()))
      field = f;
  }
  // Alphas multiply on the way down: a group of 0.5 inside a group of 0.8 draws at 0.4.
  const float alpha = groupAlpha * (group ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f);
  if (alpha <= 0) {
    if (layers_) layers_->Release(object);  // a hidden layer hides its members too
    return;                                 // nothing below can show
  }
  const float shade = button && button->pressed() ? kPressedShade : 1.0f;  // a held button shows darker

  // Recorded whether focused or not, but only for fields that can be seen: a fully transparent one
  // has returned above, and Place refuses one scaled to zero.
  if (field && field->interactable) {
    Placement at;
    if (Place(object, at)) fields_.push_back({at.x, at.y, at.w, at.h, field->text(), field->focused()});
  }
  // From here on `field` is non-null only for a focused field, which is what the two tests below
  // rely on.
  if (field && !field->focused()) field = nullptr;
  // A focused field's caret is drawn over its text, after the field's subtree.
  const Text* outerCaretText = caretText_;
  if (field) {
    focused_.Reset(field);
    // DrawText recognizes this component by its address and notes where its last line ends.
    // caretKnown_ stays false if that text is never drawn, and then no caret appears.
    caretText_ = field->textComponent.get();
    caretKnown_ = false;
  }

  // Component order is drawing order, so an image listed after a text covers it.
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = CastComponent<const Image>(c.get()))
      DrawImage(object, *image, alpha, shade);
    else if (auto* text = CastComponent<const Text>(c.get()))
      DrawText(object, *text, alpha);
  }
  for (int i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), alpha);

  if (field) {
    DrawCaret(alpha);
    caretText_ = outerCaretText;
  }
  if (layers_)
    for (auto [member, memberAlpha] : layers_->Release(object)) DrawObject(*member, memberAlpha, /*inLayer=*/true);
}

// ---- Placement ----------------------------------------------------------------------

bool Painter::Place(const Object& object, Placement& out) const {
  // A negative size is turned into a positive one over the same area: x = 100 with w = -40 becomes
  // x = 60 with w = 40. The mirroring survives only in the flip flags.
  Rect r = object.worldRect();
  const Vec2 scale = object.worldScale();
  out.flipX = scale.x < 0;
  out.flipY = scale.y < 0;
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  out.x = fit_.PixelX(r.x);
  // Canvas y grows upwards and output y downwards, so the rectangle's top edge, r.y + r.h, gives
  // the pixel y.
  out.y = fit_.PixelY(r.y + r.h);
  out.w = r.w * fit_.scale;
  out.h = r.h * fit_.scale;
  const Vec2 pivot = object.position();
  out.pivotX = fit_.PixelX(pivot.x);
  out.pivotY = fit_.PixelY(pivot.y);
  out.angle = -object.worldRotation();  // the canvas turns counter-clockwise, the screen clockwise
  out.scale = {std::fabs(scale.x), std::fabs(scale.y)};
  // False for an object scaled to zero on either axis, which has nothing to show; `out` is filled
  // in either case.
  return out.scale.x > 0 && out.scale.y > 0;
}

// The single place where quads are added, and so where empty or invisible ones are dropped. The
// negated comparisons also reject NaN sizes.
void Painter::Emit(const Source& source, float x, float y, float w, float h, const Placement& at, Color color) {
  if (!source.texture || !(w > 0) || !(h > 0)) return;
  const uint8_t a = ToByte(color.a);
  if (a == 0) return;
  DrawQuad q;
  q.texture = source.texture;
  q.sx = source.x;
  q.sy = source.y;
  q.sw = source.w;
  q.sh = source.h;
  q.r = ToByte(color.r);
  q.g = ToByte(color.g);
  q.b = ToByte(color.b);
  q.a = a;
  q.flipX = at.flipX;
  q.flipY = at.flipY;
  q.unclipped = unclipped_;
  if (at.angle == 0) {
    // Upright quads sit on whole pixels: pieces of a nine-slice that meet share the same
    // rounded edge (no seams), and text copied one to one stays crisp.
    q.x = std::round(x);
    q.y = std::round(y);
    // Both edges are rounded, not the size: x = 10.4 and w = 5.3 give edges 10 and 16, so w = 6,
    // and a neighbour starting at 15.7 starts at 16 too. A sliver from 10.1 to 10.4 rounds to
    // nothing and is dropped below.
    q.w = std::round(x + w) - q.x;
    q.h = std::round(y + h) - q.y;
    if (q.w <= 0 || q.h <= 0) return;
  } else {
    q.x = x;
    q.y = y;
    q.w = w;
    q.h = h;
    // Every piece turns about the object's pivot, so a nine-slice turns as one.
    q.angle = at.angle;
    // DrawQuad wants the pivot relative to the quad's own corner, while Placement holds it in
    // output pixels.
    q.pivotX = at.pivotX - x;
    q.pivotY = at.pivotY - y;
  }
  building_.quads.push_back(q);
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
  auto piece = [&](const Source& source, float x, float y, float w, float h) {
    if (!(w > 0) || !(h > 0)) return;
    // In a rectangle 100 wide, a piece 20 wide at 0 moves to 80. This moves the piece only; its
    // texels are mirrored by the flip flags that Emit copies.
    if (at.flipX) x = at.w - x - w;
    if (at.flipY) y = at.h - y - h;
    Emit(source, at.x + x, at.y + y, w, h, at, color);
  };
  const float fill = image.type == Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;

  // A background across the canvas's whole width, at its top or bottom edge, is carried on
  // to the output's edge (see Draw): `above` and `below` are the pixels it gains.
  float above = 0, below = 0;
  // Only an upright, unmirrored image that fills its rectangle completely can be carried on; the
  // edge rows added at the end rely on there being no flip.
  if (at.angle == 0 && !at.flipX && !at.flipY && fill >= 1 && !image.preserveAspect) {
    const Rect r = object.worldRect();
    constexpr float kEdge = 0.5f;  // canvas units
    if (r.x <= kEdge && r.x + r.w >= kCanvasWidth - kEdge) {
      // Only an edge that lies on the canvas's edge: one past it may be sliding in or out.
      if (std::fabs(r.y + r.h - kCanvasHeight) <= kEdge) above = std::max(0.0f, std::round(at.y));
      if (std::fabs(r.y) <= kEdge) below = std::max(0.0f, building_.outputHeight - std::round(at.y + at.h));
    }
  }
  // What this image emits is drawn past the canvas when it reaches the output's edges.
  struct Unclipped {
    // Resets the flag on whichever return ends this method, so later objects are clipped again.
    bool& flag;
    Unclipped(bool& f, bool on) : flag(f) { flag = on; }
    ~Unclipped() { flag = false; }
  } past(unclipped_, above > 0 || below > 0);

  // A plain rectangle or a nine-sliced frame grows to the edge.
  const bool grows = image.sprite().empty() || image.type == Image::Type::Sliced;
  // The rectangle itself takes in the extra pixels, so the gains are zeroed to keep the edge rows
  // at the end from being added as well. `past` was set before this and stays on.
  if (grows && (above > 0 || below > 0)) {
    at.y -= above;
    at.h += above + below;
    above = below = 0;
  }
  if (image.sprite().empty()) {
    // A partial fill keeps the left edge and shortens the width.
    piece({white_.id}, 0, 0, at.w * fill, at.h);
    return;
  }
  Sprite* sprite = FindSprite(image.sprite());
  if (!sprite) return;

  // A sliced image with no border falls through and is drawn as one stretched picture.
  if (image.type == Image::Type::Sliced && image.sliceBorder > 0) {
    // Corners keep their size in canvas units; edges and centre stretch.
    const float k = fit_.scale * std::max(at.scale.x, at.scale.y);
    const Texture* t = SpriteTexture(image.sprite(), *sprite, sprite->nativeWidth * k, sprite->nativeHeight * k);
    if (!t) return;
    // Texels per native pixel, since an SVG may be rasterized larger than its native size: a
    // border of 10 on a sprite 64 wide with a texture 128 wide covers 20 texels.
    const float texelX = t->width / sprite->nativeWidth, texelY = t->height / sprite->nativeHeight;
    const int sbx = std::clamp(static_cast<int>(std::lround(image.sliceBorder * texelX)), 0, t->width / 2);
    const int sby = std::clamp(static_cast<int>(std::lround(image.sliceBorder * texelY)), 0, t->height / 2);
    // The same border in output pixels. It is capped at half the rectangle, as the texel border is
    // at half the texture, so opposite corners meet but do not overlap.
    const float dbx = std::min(image.sliceBorder * fit_.scale * at.scale.x, at.w / 2);
    const float dby = std::min(image.sliceBorder * fit_.scale * at.scale.y, at.h / 2);
    const int sx[4] = {0, sbx, t->width - sbx, t->width};
    const int sy[4] = {0, sby, t->height - sby, t->height};
    const float dx[4] = {0, dbx, at.w - dbx, at.w};
    const float dy[4] = {0, dby, at.h - dby, at.h};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const Source src{t->id, sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        // A source width of 0 would mean the whole texture to the device. This happens when the
        // borders take up all of it, as with a border of 10 texels in a texture 20 wide.
        if (src.w <= 0 || src.h <= 0) continue;
        piece(src, dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
      }
    }
    return;
  }

  float x = 0, y = 0, w = at.w, h = at.h;
  if (image.preserveAspect) {
    const float aspect = sprite->nativeWidth / sprite->nativeHeight;
    // Shrinks the side that is too long and centres the picture: a square sprite in a 200 x 100
    // rectangle becomes 100 wide at x = 50.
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
  const Texture* t = SpriteTexture(image.sprite(), *sprite, w, h);
  if (!t) return;
  // Source and destination are cut by the same share, so the picture is uncovered from the left
  // and not squeezed. A source that rounds to 0 texels is skipped, because 0 would select the
  // whole texture.
  if (fill < 1) {
    const Source src{t->id, 0, 0, static_cast<int>(std::lround(t->width * fill)), t->height};
    if (src.w > 0) piece(src, x, y, w * fill, h);
  } else {
    piece({t->id}, x, y, w, h);
  }
  // A picture is not stretched: its edge rows are carried on to the output's edges.
  if (above > 0) piece({t->id, 0, 0, t->width, 1}, x, -above, w, above);
  // Starts just under the rectangle and stretches the texture's last row, one texel high, over the
  // gap.
  if (below > 0) piece({t->id, 0, t->height - 1, t->width, 1}, x, h, w, below);
}

// The returned pointer stays good while other sprites are added, since unordered_map does not move
// its elements; DrawSpriteText keeps several at once. Sprite entries are not erased while the
// painter lives.
Painter::Sprite* Painter::FindSprite(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.ok ? &it->second : nullptr;
  Sprite& sprite = sprites_[path];  // a failure stays remembered: one warning, no retries
  const auto file = resources_.SpriteFile(path);
  if (!file) {
    Warn("sprite not found: " + path);
    return nullptr;
  }
  sprite.file.id = nextSpriteId_++;
  sprite.file.file = *file;
  if (!ReadFile(*file, sprite.file.bytes)) {
    Warn("cannot read sprite file " + *file);
    return nullptr;
  }
  sprite.file.vector = EndsWithSvg(*file);
  Vec2 size;
  std::string why;
  // Sizes must be positive because later code divides by the native width and height.
  if (!device_.OpenSprite(sprite.file, size, why) || !(size.x > 0) || !(size.y > 0)) {
    Warn("cannot decode sprite " + *file + ": " + why);
    return nullptr;
  }
  sprite.nativeWidth = size.x;
  sprite.nativeHeight = size.y;
  sprite.ok = true;
  return &sprite;
}

// Bitmaps share key 0 and ask for size 0 x 0, since they come at their own size whatever is
// requested. Only SVGs get one texture per width step.
const Texture* Painter::SpriteTexture(const std::string& path, Sprite& sprite, float widthPx, float heightPx) {
  int key = 0, width = 0, height = 0;
  if (sprite.file.vector) {
    const float scale = BucketScale(std::max(widthPx / sprite.nativeWidth, heightPx / sprite.nativeHeight));
    // A 100 x 50 sprite drawn at 150 x 75 needs scale 1.5, which steps up to about 1.68 and gives
    // 169 x 85. The 0.01 keeps float error from adding a pixel, and the height follows from the
    // clamped width to hold the proportions.
    key = std::clamp(static_cast<int>(std::ceil(sprite.nativeWidth * scale - 0.01f)), 1, kMaxTextureSide);
    width = key;
    height = std::clamp(static_cast<int>(std::ceil(sprite.nativeHeight * key / sprite.nativeWidth - 0.01f)), 1,
                        kMaxTextureSide);
  }
  if (auto it = sprite.textures.find(key); it != sprite.textures.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  // Rasterized afresh: another size of an SVG, or a bitmap whose texture was let go.
  const Texture t = device_.RasterizeSprite(sprite.file, width, height);
  ++stats_.texturesRasterized;
  // Failures are counted but not cached, so the device is asked again the next time the sprite is
  // drawn.
  if (!t.id) {
    Warn("cannot rasterize sprite " + path);
    return nullptr;
  }
  CachedTexture& entry = sprite.textures[key];
  entry = {t, frame_};
  return &entry.texture;
}

// ---- Texts --------------------------------------------------------------------------

void Painter::DrawText(Object& object, const Text& text, float alpha) {
  if (!text.spriteFont.empty()) {
    DrawSpriteText(object, text, alpha);
    return;
  }
  Placement at;
  if (!Place(object, at)) return;
  at.flipX = at.flipY = false;  // mirrored words help nobody: a flipped parent keeps them readable
  // Uses the canvas scale but not the object's own, which stretches the finished texture below. A
  // text whose scale is animated therefore keeps one texture.
  const int fontPixels = std::max(1, static_cast<int>(std::lround(text.fontSize * fit_.scale)));
  // 0 stands for no wrapping, so a wrapped text gets at least 1 pixel even in an object without
  // width.
  const int wrapPixels = text.wrap ? std::max(1, static_cast<int>(std::lround(object.size().x * fit_.scale))) : 0;
  TextTexture* t = FindText(text, fontPixels, wrapPixels);
  if (!t) return;

  const int anchor = static_cast<int>(text.alignment);
  // Alignments are numbered row by row, three to a row: 5 is column 2, row 1, the middle of the
  // right edge.
  const int column = anchor % 3, row = anchor / 3;  // 0: left / upper, 1: centre, 2: right / lower
  const float w = t->image.texture.width * at.scale.x, h = t->image.texture.height * at.scale.y;
  const float mx = t->margin * at.scale.x, my = t->margin * at.scale.y;
  // The outline margin is pushed outside the rectangle so that the glyphs, not their outline, line
  // up with its edge. Centring needs no correction, as the margin is equal on both sides.
  float x = column == 0 ? at.x - mx : column == 1 ? at.x + (at.w - w) / 2 : at.x + at.w - w + mx;
  if (text.keepOnCanvas) x = OntoCanvas(x, w);
  const float y = row == 0 ? at.y - my : row == 1 ? at.y + (at.h - h) / 2 : at.y + at.h - h + my;
  const Color color{1, 1, 1, text.color.a * alpha};  // the colours are in the texture
  if (t->image.texture.id && color.a > 0) Emit({t->image.texture.id}, x, y, w, h, at, color);

  // Noted even when nothing was emitted, so an empty focused field still gets its caret.
  if (&text == caretText_) {
    caretKnown_ = true;
    caretX_ = x + (t->margin + t->lastLineX + t->lastLineWidth) * at.scale.x;
    caretY_ = y + (t->margin + (t->lines - 1) * t->lineSkip) * at.scale.y;
    caretH_ = t->fontHeight * at.scale.y;
    caretColor_ = text.color;
  }
}

// A run as wide as the canvas or wider starts at the left edge; this also keeps the clamp's bounds
// in order. On a canvas from 0 to 300, a run 50 wide at 280 moves to 250.
float Painter::OntoCanvas(float x, float width) const {
  const float left = fit_.offsetX, right = fit_.offsetX + kCanvasWidth * fit_.scale;
  return width >= right - left ? left : std::clamp(x, left, right - width);
}

void Painter::DrawSpriteText(Object& object, const Text& text, float alpha) {
  Placement at;
  if (!Place(object, at)) return;
  Color color = text.color;
  color.a *= alpha;
  if (color.a <= 0) return;
  // One line of glyphs, each `fontSize` tall and as wide as its sprite's proportions.
  struct Glyph {
    std::string path;
    Sprite* sprite;
    float width;
  };
  const float height = text.fontSize * fit_.scale * at.scale.y;
  // Glyphs are collected first because centring and right alignment need the total width before
  // the first one can be placed. Characters without a glyph name or a usable sprite take up no
  // room.
  std::vector<Glyph> glyphs;
  float total = 0;
  for (char c : text.text()) {
    const std::string name = Text::GlyphName(c);
    if (name.empty()) continue;
    std::string path = text.spriteFont + name;
    Sprite* sprite = FindSprite(path);
    if (!sprite) continue;
    const float width = height * sprite->nativeWidth / sprite->nativeHeight;
    glyphs.push_back({std::move(path), sprite, width});
    total += width;
  }
  const int anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3, row = anchor / 3;  // 0: left / upper, 1: centre, 2: right / lower
  float x = column == 0 ? at.x : column == 1 ? at.x + (at.w - total) / 2 : at.x + at.w - total;
  if (text.keepOnCanvas) x = OntoCanvas(x, total);
  const float y = row == 0 ? at.y : row == 1 ? at.y + (at.h - height) / 2 : at.y + at.h - height;
  for (const Glyph& g : glyphs) {
    if (const Texture* t = SpriteTexture(g.path, *g.sprite, g.width, height))
      Emit({t->id}, x, y, g.width, height, at, color);
    // Advances even if the texture could not be made, so the remaining glyphs stay where `total`
    // put them.
    x += g.width;
  }
}

Painter::TextTexture* Painter::FindText(const Text& text, int fontPixels, int wrapPixels) {
  // Everything the pixels depend on; the alpha is applied when drawing.
  const Color c = text.color, o = text.outline;
  // Only the alignment's column goes into the key, because the row moves the texture without
  // changing its pixels. The text is appended last, so a '|' inside it cannot be confused with a
  // separator.
  char head[96];
  std::snprintf(head, sizeof head, "%d|%d|%d|%d|%d|%02x%02x%02x|%02x%02x%02x%02x|", fontPixels, text.bold ? 1 : 0,
                static_cast<int>(text.alignment) % 3, wrapPixels, text.richText ? 1 : 0, ToByte(c.r), ToByte(c.g),
                ToByte(c.b), ToByte(o.r), ToByte(o.g), ToByte(o.b), ToByte(o.a));
  std::string key = head;
  key += text.text();
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.image.lastUsed = frame_;
    return &it->second;
  }

  const std::optional<FontMetrics> font = device_.OpenFont(fontPixels, text.bold);
  // Nothing is cached on this path, so opening the font is tried again on the next draw.
  if (!font) {
    Warn(device_.fontError());
    return nullptr;
  }
  std::vector<TextPiece> pieces;
  if (text.richText) {
    for (auto& run : text.Runs()) pieces.push_back({run.text, run.color});
  } else {
    pieces.push_back({text.text(), text.color});
  }
  const bool bold = text.bold;
  auto measure = [&](std::string_view s) { return device_.MeasureText(fontPixels, bold, s); };

  TextRaster raster;
  raster.fontPixels = fontPixels;
  raster.bold = bold;
  raster.lines = LayoutText(pieces, wrapPixels, measure);
  // A visible outline gets about a fourteenth of the font size, at least 1 pixel: 28 pixel glyphs
  // get a margin of 2.
  raster.margin = o.a > 0 ? std::max(1, static_cast<int>(std::lround(fontPixels / 14.0))) : 0;
  raster.outline = o;
  raster.lineSkip = font->lineSkip;

  TextTexture entry;
  entry.margin = raster.margin;
  entry.lineSkip = font->lineSkip;
  entry.fontHeight = font->height;
  entry.lines = static_cast<int>(raster.lines.size());
  int widest = 0;
  for (const auto& line : raster.lines) widest = std::max(widest, line.width);
  const int column = static_cast<int>(text.alignment) % 3;
  // Offsets within the widest line: with a widest line of 100, one of 60 starts at 0, 20 or 40 for
  // left, centre or right.
  auto lineX = [&](int width) { return column == 0 ? 0 : column == 1 ? (widest - width) / 2 : widest - width; };
  for (const auto& line : raster.lines) raster.lineX.push_back(lineX(line.width));
  // back() needs at least one line, so LayoutText has to return one even for an empty text.
  entry.lastLineWidth = raster.lines.back().width;
  entry.lastLineX = raster.lineX.back();
  raster.width = widest + 2 * entry.margin;
  // The last line counts with its glyph height instead of the line skip: three lines with skip 24,
  // height 20 and margin 2 make 48 + 20 + 4 = 72.
  raster.height = (entry.lines - 1) * entry.lineSkip + entry.fontHeight + 2 * entry.margin;
  // The size is stored whether or not a texture gets made, since DrawText needs it to place the
  // caret.
  entry.image.texture.width = raster.width;
  entry.image.texture.height = raster.height;
  entry.image.lastUsed = frame_;

  if (widest > 0) {
    const Texture made = device_.RasterizeText(raster);
    ++stats_.textsRasterized;
    // On failure the entry is still cached, with id 0, so this text stays invisible and is not
    // tried again until it is evicted.
    if (made.id)
      entry.image.texture.id = made.id;
    else
      Warn("cannot make a text texture");
  }
  return &(texts_[key] = entry);
}

void Painter::DrawCaret(float alpha) {
  if (!caretKnown_ || !scene_) return;
  // Blinks in real time, on for the first half of each second.
  if (std::fmod(scene_->time().realElapsed, 1.0) >= 0.5) return;
  // Two canvas units wide, in whole pixels and never thinner than one.
  const float width = std::max(1.0f, std::round(2 * fit_.scale));
  // Zeroed: no angle and no flips, so Emit snaps the caret to whole pixels.
  Placement upright{};
  Color color = caretColor_;
  color.a *= alpha;
  Emit({white_.id}, caretX_, caretY_, width, caretH_, upright, color);
}

// ---- Upkeep -------------------------------------------------------------------------

void Painter::EvictUnused() {
  const long long before = frame_ - kEvictAfterFrames;
  // Only the textures go. The sprite keeps its file bytes, so it can be rasterized again without
  // reading the file.
  for (auto& [path, sprite] : sprites_) {
    for (auto it = sprite.textures.begin(); it != sprite.textures.end();) {
      if (it->second.lastUsed < before) {
        device_.FreeTexture(it->second.texture.id);
        it = sprite.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Here the whole entry goes, layout included, and FindText lays the text out again if it
  // returns.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.image.lastUsed < before) {
      if (it->second.image.texture.id) device_.FreeTexture(it->second.image.texture.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::Warn(const std::string& what) {
  // Each distinct message is reported once, which matters because failing draws can repeat on
  // every frame.
  if (!warned_.First(what)) return;
  // scene_ is set only while a frame is being built; at other times, or without a log, the message
  // goes to stderr.
  if (scene_ && scene_->services().log)
    scene_->services().log->Error(what);
  else
    std::fprintf(stderr, "%s\n", what.c_str());
}

}  // namespace engine
