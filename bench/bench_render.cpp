// Drawing cost of the game on SDL's software renderer, its start-up time and its memory.
//
//   BM_BusyBattleFrame/game       a busy battle frame (heroes, monsters, floating numbers,
//                                 coins) drawn by the game's renderer (OffscreenRenderer)
//   BM_BusyBattleFrame/baseline   the same sprites and texts drawn by plain SDL: textures
//                                 prepared once, one SDL_RenderCopy per quad, texts as
//                                 pre-rasterized textures; same renderer, same pixel buffer
//   BM_BusyBattleFrame/ratio      both in turns in one loop; "ratio" = game / baseline
//   BM_StillFrameRedraw           the main screen drawn again with nothing changed: the
//                                 counters must show nothing rasterized after the first draw
//   BM_StartUpToFirstFrame        services, main scene, Load() and the first drawn frame
//   BM_ResidentMemory             VmRSS of a fresh process that runs the game and draws
//                                 ten seconds of battle (measured in a child process so
//                                 the other benchmarks' memory does not count)
//
//   ./build-x/bench/bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Targets: "ratio" <= 1.05, nothing re-rasterized on a still frame (redrawTextures and
// redrawTexts 0), start-up below 1 s, resident memory at most 35 MB after start and 40 MB after
// the battle.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_game.h"
#include "content/game_content.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"

// POSIX leaves this declaration to the program. BM_ResidentMemory passes it on so that the child
// runs with the same environment.
extern char** environ;

namespace {

using engine::Vec2;

// ---- A game in a temporary data folder ------------------------------------------------------

struct Game : bench::Game {
  // The centre in the scene's own coordinates, as the pointer events take it. A path that finds
  // nothing gives (-1, -1), a point off the canvas.
  Vec2 Centre(const std::string& path) {
    engine::Object* o = scene->Find(path);
    if (!o) return {-1, -1};
    const engine::Rect r = o->worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A finger dragged from one object to another over ten frames.
  void Drag(const std::string& from, const std::string& to) {
    const Vec2 a = Centre(from), b = Centre(to);
    engine::Input& input = scene->input();
    input.QueuePointer(engine::PointerAction::Down, a);
    Frames(1);
    // A frame runs after each queued event, so the scene handles the press, the ten moves and the
    // release one at a time: 12 frames per drag. From x = 100 to x = 200 the third move lands on
    // 130, the tenth exactly on the target.
    for (int i = 1; i <= 10; ++i) {
      input.QueuePointer(engine::PointerAction::Move, a + (b - a) * (i / 10.0f));
      Frames(1);
    }
    input.QueuePointer(engine::PointerAction::Up, b);
    Frames(1);
  }
};

// Five heroes placed by dragging their portraits, then a few seconds of fighting: monsters,
// projectiles, floating numbers and coins in flight.
void MakeBusyBattle(Game& g) {
  g.Frames(2);
  g.state().UIManager.HeroUpnmber = 5;
  g.state().wallet.Gold = 1e7;
  const char* positions[] = {"Pos6", "Pos1", "Pos12", "Pos4", "Pos9"};
  for (int c = 0; c < 5; ++c) g.Drag("HeroAttribute" + std::to_string(c), positions[c]);
  g.Frames(4 * 60);
}

// ---- What is on screen ----------------------------------------------------------------------

struct Visible {
  // Reported beside the times so that runs can be compared by load. Images and texts are counted
  // from what would be drawn; monsters and heroes come from the game's state and the placement
  // objects, whether or not they can be seen.
  int images = 0, texts = 0, monsters = 0, heroes = 0;
};

// Walks the tree depth first, an object before its children and the children by index, and hands
// fn each enabled graphic with the product of the group alphas above it. This order is also the
// order in which Baseline paints. An inactive object or a group alpha of zero cuts off the whole
// subtree.
template <class Fn>
void VisitDrawn(engine::Object& o, float groupAlpha, const Fn& fn) {
  if (!o.activeInTree()) return;
  float alpha = groupAlpha;
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25 for what is below. A disabled group has no
  // effect.
  if (auto* g = o.Get<engine::CanvasGroup>(); g && g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  for (const auto& c : o.components())
    if (c->enabled())
      if (auto* graphic = dynamic_cast<const engine::Graphic*>(c.get())) fn(o, *graphic, alpha);
  for (int i = 0; i < o.childCount(); ++i) VisitDrawn(*o.child(i), alpha, fn);
}

Visible CountVisible(engine::Scene& scene) {
  Visible v;
  for (int i = 0; i < scene.root().childCount(); ++i)
    VisitDrawn(*scene.root().child(i), 1.0f, [&](engine::Object&, const engine::Graphic& g, float) {
      if (dynamic_cast<const engine::Image*>(&g)) ++v.images;
      if (auto* t = dynamic_cast<const engine::Text*>(&g); t && !t->text().empty()) ++v.texts;
    });
  v.monsters = static_cast<int>(game::StateOf(scene).BossController.AllMonster.size());
  for (engine::Object* pos : scene.FindAllWithTag("Pos")) v.heroes += pos->childCount() > 0;
  return v;
}

// ---- The plain SDL baseline ---------------------------------------------------------------------

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Every quad of a frame, prepared once: the textures are made up front, drawing is only
// SDL_RenderCopy with the colour and alpha of each quad.
class Baseline {
 public:
  // Takes a snapshot: the scene is walked once here and turned into quads, and Draw never looks at
  // it again. Changes in the game after this point do not reach the baseline.
  Baseline(engine::Scene& scene, engine::Resources& resources) : resources_(resources) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, engine::sdl::kScreenshotWidth, engine::sdl::kScreenshotHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // One white pixel serves every image without a sprite: it is stretched to the rectangle and
    // takes its colour from the colour modulation.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffff);
    white_ = SDL_CreateTextureFromSurface(renderer_, white);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(white);
    for (int i = 0; i < scene.root().childCount(); ++i)
      VisitDrawn(*scene.root().child(i), 1.0f, [&](engine::Object& o, const engine::Graphic& g, float alpha) {
        if (auto* image = dynamic_cast<const engine::Image*>(&g))
          AddImage(o, *image, alpha);
        else if (auto* text = dynamic_cast<const engine::Text*>(&g))
          AddText(o, *text, alpha);
      });
  }
  // Textures go before the renderer that made them, and the renderer before the surface it draws
  // into.
  ~Baseline() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : texts_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(white_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // The constructor does not report failure, so the benchmarks ask here before they time anything.
  bool ok() const { return renderer_ != nullptr && fonts_.ok(); }
  size_t quads() const { return quads_.size(); }

  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Quad& q : quads_) {
      // Colour and alpha stay on the texture after a copy. Quads share textures, so both are set
      // anew for each quad or one would inherit the tint of the last.
      SDL_SetTextureColorMod(q.texture, q.r, q.g, q.b);
      SDL_SetTextureAlphaMod(q.texture, q.a);
      const SDL_Rect* source = q.hasSource ? &q.source : nullptr;
      // Unrotated quads take the plain copy, which spares them the costlier rotation path.
      if (q.angle == 0)
        SDL_RenderCopyF(renderer_, q.texture, source, &q.dest);
      else
        SDL_RenderCopyExF(renderer_, q.texture, source, &q.dest, q.angle, nullptr, SDL_FLIP_NONE);
    }
    // SDL may queue the copies. The flush makes it carry them out now, so their cost falls inside
    // the timed call.
    SDL_RenderFlush(renderer_);
  }

 private:
  // The texture is borrowed from white_, textures_ or texts_, which must outlive the quad. The
  // source counts only when hasSource is set; without it the whole texture is drawn.
  struct Quad {
    SDL_Texture* texture;
    SDL_Rect source;
    bool hasSource;
    SDL_FRect dest;
    double angle;
    Uint8 r, g, b, a;
  };
  // A null texture means the file could not be loaded. The size is that of the loaded surface,
  // which for a bitmap is the file's own size and not the one asked for.
  struct Made {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  // The object's rectangle in pixels (720 x 1280, y down).
  static SDL_FRect PixelRect(const engine::Object& o) {
    engine::Rect r = o.worldRect();
    // A negative size means a mirrored rectangle and is turned into a positive one covering the
    // same area: x = 100, w = -40 becomes x = 60, w = 40.
    if (r.w < 0) {
      r.x += r.w;
      r.w = -r.w;
    }
    if (r.h < 0) {
      r.y += r.h;
      r.h = -r.h;
    }
    // The scene's y runs upwards and SDL's downwards, so the top edge is measured from the canvas
    // height: y = 100 with h = 50 on a canvas of 1280 starts at 1130.
    return {std::round(r.x), std::round(engine::kCanvasHeight - r.y - r.h), std::round(r.w), std::round(r.h)};
  }

  // Returns the cached texture for a file at a given size, or makes it. The size belongs to the
  // key because an SVG is rasterized for the size it is drawn at. A failed load is cached as well,
  // so the file is not tried again.
  Made Texture(const std::string& file, int w, int h) {
    auto key = std::make_tuple(file, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Surface* s = nullptr;
    if (file.ends_with(".svg")) {
      // The SVG loader leaves the stream open, so it is closed here; the comma keeps both steps
      // under the one condition.
      if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) s = IMG_LoadSizedSVG_RW(rw, w, h), SDL_RWclose(rw);
    } else {
      s = IMG_Load(file.c_str());
    }
    Made m;
    if (s) {
      // The pixel format of the target, so every copy takes SDL's plain blending path.
      if (SDL_Surface* native = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0))
        SDL_FreeSurface(s), s = native;
      m.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
      // Bitmaps are loaded at their own size and stretched when copied, so the scaling is
      // smoothed.
      SDL_SetTextureScaleMode(m.texture, SDL_ScaleModeLinear);
      m.w = s->w;
      m.h = s->h;
      SDL_FreeSurface(s);
    }
    return textures_[key] = m;
  }

  // Adds one quad and drops what would paint nothing: a missing texture, an empty rectangle or
  // zero alpha. Callers can therefore pass zero-sized pieces without a test of their own. The
  // source rectangle is copied into the quad, and the angle is negated because SDL turns
  // clockwise.
  void Push(SDL_Texture* t, const SDL_Rect* source, SDL_FRect dest, const engine::Object& o, engine::Color c,
            float alpha) {
    if (!t || dest.w <= 0 || dest.h <= 0) return;
    Quad q{t,
           source ? *source : SDL_Rect{},
           source != nullptr,
           dest,
           -o.worldRotation(),
           Byte(c.r),
           Byte(c.g),
           Byte(c.b),
           Byte(c.a * alpha)};
    // Alpha is tested after rounding to a byte: 0.5 under a group at 0.5 gives 64 and stays, while
    // anything that rounds to 0 is left out.
    if (q.a > 0) quads_.push_back(q);
  }

  // Picks one of four ways to draw: a tinted rectangle without a sprite, nine pieces for a sliced
  // sprite, a cut-off part for a filled one, and otherwise the whole texture over the rectangle. A
  // sprite whose file is not found adds nothing.
  void AddImage(const engine::Object& o, const engine::Image& image, float alpha) {
    const SDL_FRect at = PixelRect(o);
    if (image.sprite().empty()) return Push(white_, nullptr, at, o, image.color, alpha);
    const auto file = resources_.SpriteFile(image.sprite());
    if (!file) return;
    if (image.type == engine::Image::Type::Sliced && image.sliceBorder > 0) {
      // Nine pieces from a texture at the sprite's own size: corners keep their size.
      int nw = 0, nh = 0;
      // This load serves to learn the sprite's natural size, which Texture then takes as the size
      // to make. It happens during preparation, outside the timed loops.
      if (SDL_Surface* probe = IMG_Load(file->c_str())) nw = probe->w, nh = probe->h, SDL_FreeSurface(probe);
      const Made t = Texture(*file, nw, nh);
      if (!t.texture) return;
      // The border is capped at half the texture here and at half the rectangle below, so opposite
      // corners never overlap. A border of 20 on a rectangle 30 wide shrinks to 15, which leaves a
      // middle column of width 0 that Push drops.
      const int b = std::min({static_cast<int>(image.sliceBorder), t.w / 2, t.h / 2});
      const float db = std::min({image.sliceBorder, at.w / 2, at.h / 2});
      // The cut lines of the three columns and rows. A texture 64 wide with a border of 20 is cut
      // at 0, 20, 44 and 64; on a rectangle 200 wide the pieces go to 0, 20, 180 and 200, so the
      // middle stretches from 24 to 160.
      const int sx[4] = {0, b, t.w - b, t.w}, sy[4] = {0, b, t.h - b, t.h};
      const float dx[4] = {0, db, at.w - db, at.w}, dy[4] = {0, db, at.h - db, at.h};
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
          sources_.push_back(std::make_unique<SDL_Rect>(src));
          Push(t.texture, sources_.back().get(),
               {at.x + dx[col], at.y + dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, o, image.color, alpha);
        }
      return;
    }
    const Made t = Texture(*file, static_cast<int>(at.w), static_cast<int>(at.h));
    if (image.type == engine::Image::Type::Filled) {
      const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
      // Texture and rectangle are cut by the same fraction from the left, so the picture is
      // cropped and not squeezed: a fill of 0.25 takes 50 pixels of a texture 200 wide and a
      // quarter of the rectangle.
      const SDL_Rect src{0, 0, static_cast<int>(std::lround(t.w * fill)), t.h};
      sources_.push_back(std::make_unique<SDL_Rect>(src));
      return Push(t.texture, sources_.back().get(), {at.x, at.y, at.w * fill, at.h}, o, image.color, alpha);
    }
    Push(t.texture, nullptr, at, o, image.color, alpha);
  }

  void AddText(const engine::Object& o, const engine::Text& text, float alpha) {
    if (text.text().empty()) return;
    TTF_Font* font = fonts_.Get(text.fontSize, text.bold);
    if (!font) return;
    const SDL_FRect at = PixelRect(o);
    // For SDL_ttf a wrap width of 0 means breaking at newlines only, so a wrapped text in a very
    // narrow rectangle keeps a width of at least 1.
    const Uint32 wrap = text.wrap ? static_cast<Uint32>(std::max(1.0f, at.w)) : 0;
    // Plain text, outline baked in: one texture per text, as a cache would hold it.
    std::string plain;
    // Only the text of the runs is used: the whole string is drawn in text.color.
    for (const auto& run : text.Runs()) plain += run.text;
    const engine::Color c = text.color, oc = text.outline;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(font, plain.c_str(), {Byte(c.r), Byte(c.g), Byte(c.b), 255}, wrap);
    if (!glyphs) return;
    // The outline grows with the font: size 28 gives 2 pixels, size 40 gives 3, and a small font
    // still gets 1. Without a visible outline there is no margin at all.
    const int margin = oc.a > 0 ? std::max(1, static_cast<int>(std::lround(text.fontSize / 14.0))) : 0;
    SDL_Surface* all =
        SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * margin, glyphs->h + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(all, nullptr, 0);
    if (margin > 0)
      if (TTF_Font* outline = fonts_.Get(text.fontSize, text.bold, margin))
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(outline, plain.c_str(),
                                                            {Byte(oc.r), Byte(oc.g), Byte(oc.b), 255}, wrap)) {
          // Copies the outline with its alpha unchanged onto the empty surface. The glyphs are
          // blended over it afterwards, so the order of the two blits matters.
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(s, nullptr, all, nullptr);
          SDL_FreeSurface(s);
        }
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    // The outlined text is larger by the margin on every side, so the glyphs move in by the same
    // amount to sit in its middle.
    SDL_Rect d{margin, margin, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, all, &d);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, all);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const float w = static_cast<float>(all->w), h = static_cast<float>(all->h);
    SDL_FreeSurface(glyphs);
    SDL_FreeSurface(all);
    // Kept here for the destructor; the quad made below merely points to it.
    texts_.push_back(t);
    // Placed by the alignment inside the rectangle.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    // Alignments are numbered row by row, so 5 gives column 2 and row 1: right, middle. In a
    // rectangle at x = 100 of width 200, a text 50 wide starts at 100, 175 or 250. A text wider
    // than the rectangle sticks out, on both sides when centred.
    const float x = column == 0 ? at.x : column == 1 ? at.x + (at.w - w) / 2 : at.x + at.w - w;
    const float y = row == 0 ? at.y : row == 1 ? at.y + (at.h - h) / 2 : at.y + at.h - h;
    // The colours are already in the pixels, so the quad is tinted white and carries just the
    // text's alpha. It has the texture's own size, so nothing is scaled.
    Push(t, nullptr, {std::round(x), std::round(y), w, h}, o, engine::Color{1, 1, 1, c.a}, alpha);
  }

  engine::Resources& resources_;
  engine::sdl::Fonts fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* white_ = nullptr;
  // Owns the image textures by file and size. Quads keep raw pointers to them, so no entry may be
  // destroyed while the quads are in use.
  std::map<std::tuple<std::string, int, int>, Made> textures_;
  std::vector<SDL_Texture*> texts_;
  std::vector<std::unique_ptr<SDL_Rect>> sources_;
  std::vector<Quad> quads_;
};

// ---- (a) a busy battle frame: the game's renderer against the plain baseline ----------------------

struct BusyFrame {
  // Declared first so that it is destroyed last: the renderer and the baseline are both built on
  // its resources.
  Game game;
  std::unique_ptr<engine::sdl::OffscreenRenderer> renderer;
  std::unique_ptr<Baseline> baseline;
  Visible visible;
  std::string error;
  BusyFrame() {
    MakeBusyBattle(game);
    visible = CountVisible(*game.scene);
    renderer = engine::sdl::OffscreenRenderer::Create(game.resources, error);
    // Built from the same scene the renderer draws. The benchmarks using this frame never advance
    // the game, so the snapshot and the live scene keep showing the same battle.
    baseline = std::make_unique<Baseline>(*game.scene, game.resources);
    if (renderer) renderer->Draw(*game.scene);  // caches filled, as in any frame after the first
    baseline->Draw();
  }
};

// Built on the first call and shared by the baseline, game and ratio benchmarks, so the long
// set-up is paid once and all three measure the same battle. A benchmark that ran game frames here
// would change the picture for the others.
BusyFrame& Busy() {
  static BusyFrame frame;
  return frame;
}

void AddBusyCounters(benchmark::State& state, const BusyFrame& f) {
  state.counters["heroes"] = f.visible.heroes;
  state.counters["monsters"] = f.visible.monsters;
  state.counters["images"] = f.visible.images;
  state.counters["texts"] = f.visible.texts;
}

void BM_BusyBattleFrame_Baseline(benchmark::State& state) {
  BusyFrame& f = Busy();
  if (!f.baseline->ok()) return state.SkipWithError("baseline: no software renderer or font");
  for (auto _ : state) f.baseline->Draw();
  AddBusyCounters(state, f);
  state.counters["quads"] = static_cast<double>(f.baseline->quads());
}
BENCHMARK(BM_BusyBattleFrame_Baseline)->Name("BM_BusyBattleFrame/baseline")->Unit(benchmark::kMicrosecond);

void BM_BusyBattleFrame_Game(benchmark::State& state) {
  BusyFrame& f = Busy();
  if (!f.renderer) return state.SkipWithError(f.error.c_str());
  // The renderer's counts are running totals, and other benchmarks draw with the same renderer, so
  // the work of this run is the difference between two readings.
  const engine::sdl::RenderStats before = f.renderer->stats();
  for (auto _ : state) f.renderer->Draw(*f.game.scene);
  const engine::sdl::RenderStats after = f.renderer->stats();
  AddBusyCounters(state, f);
  const double frames = static_cast<double>(after.framesDrawn - before.framesDrawn);
  state.counters["quads"] = frames > 0 ? static_cast<double>(after.quadsDrawn - before.quadsDrawn) / frames : 0;
  // A total over the whole run, not a figure per frame like the quads above.
  state.counters["rasterized"] = static_cast<double>(after.texturesRasterized + after.textsRasterized -
                                                     before.texturesRasterized - before.textsRasterized);
}
BENCHMARK(BM_BusyBattleFrame_Game)->Name("BM_BusyBattleFrame/game")->Unit(benchmark::kMicrosecond);

// Both drawers in turns within one loop, so a busy machine slows them alike: the time is the
// game's frame, "ratio" is game time over baseline time summed over the same iterations.
void BM_BusyBattleFrame_Ratio(benchmark::State& state) {
  BusyFrame& f = Busy();
  if (!f.renderer || !f.baseline->ok()) return state.SkipWithError("no renderer");
  using Clock = std::chrono::steady_clock;
  double gameNs = 0, baselineNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The middle reading ends the baseline's time and starts the game's, so the two spans meet
    // without a gap.
    f.baseline->Draw();
    const auto t1 = Clock::now();
    f.renderer->Draw(*f.game.scene);
    const auto t2 = Clock::now();
    baselineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    gameNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    // The reported time covers the game's draw alone; the baseline's share shows up in the
    // counters.
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double n = static_cast<double>(state.iterations());
  // Nanoseconds summed over all iterations become microseconds per frame: 2,000,000,000 ns over
  // 1000 iterations are 2000.
  state.counters["gameUs"] = gameNs / n / 1000;
  state.counters["baselineUs"] = baselineNs / n / 1000;
  state.counters["ratio"] = baselineNs > 0 ? gameNs / baselineNs : 0;
}
BENCHMARK(BM_BusyBattleFrame_Ratio)->Name("BM_BusyBattleFrame/ratio")->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- (b) a still frame drawn again -----------------------------------------------------------------

void BM_StillFrameRedraw(benchmark::State& state) {
  // Uses a game of its own, not the shared battle. No frame is run after these ten, so each draw
  // sees the same scene.
  Game g;
  g.Frames(10);
  std::string error;
  auto renderer = engine::sdl::OffscreenRenderer::Create(g.resources, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  // Fills the caches outside the timed loop; the reading taken next separates this first work from
  // that of the redraws.
  renderer->Draw(*g.scene);
  const engine::sdl::RenderStats first = renderer->stats();
  for (auto _ : state) renderer->Draw(*g.scene);
  const engine::sdl::RenderStats later = renderer->stats();
  state.counters["firstDrawTextures"] = static_cast<double>(first.texturesRasterized);
  state.counters["firstDrawTexts"] = static_cast<double>(first.textsRasterized);
  // What every draw after the first rasterized, in total: both must be 0.
  state.counters["redrawTextures"] = static_cast<double>(later.texturesRasterized - first.texturesRasterized);
  state.counters["redrawTexts"] = static_cast<double>(later.textsRasterized - first.textsRasterized);
}
BENCHMARK(BM_StillFrameRedraw)->Unit(benchmark::kMicrosecond);

// ---- (c) start-up to the first drawn frame ------------------------------------------------------------

void BM_StartUpToFirstFrame(benchmark::State& state) {
  // Game and renderer are made afresh in each iteration, so no cache of theirs carries over from
  // one start to the next.
  for (auto _ : state) {
    auto g = std::make_unique<Game>();
    std::string error;
    auto renderer = engine::sdl::OffscreenRenderer::Create(g->resources, error);
    if (!renderer) return state.SkipWithError(error.c_str());
    renderer->Draw(*g->scene);
    state.PauseTiming();
    // Tearing down is kept out of the time. The renderer goes first, since it was created on the
    // game's resources.
    renderer.reset();
    g.reset();
    state.ResumeTiming();
  }
}
// Measured in real time, so waiting for files counts as part of the start.
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// ---- Resident memory --------------------------------------------------------------------------------

long ResidentKb() {
  // Linux gives the value as text in kB. Skipping the six characters of the label leaves strtol to
  // pass the blanks and stop at the unit: "VmRSS:  123456 kB" gives 123456. Without such a line
  // the result is -1.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The child: start-up and first frame, then ten seconds of a busy battle drawn every frame.
int RssChild() {
  std::string error;
  Game g;
  auto renderer = engine::sdl::OffscreenRenderer::Create(g.resources, error);
  if (!renderer) {
    // Goes to standard error because standard output is the pipe on which the parent expects two
    // numbers.
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  renderer->Draw(*g.scene);
  const long afterStart = ResidentKb();
  MakeBusyBattle(g);
  // 600 frames at 60 a second make the ten seconds, each one drawn so that the renderer's caches
  // grow as in play.
  for (int i = 0; i < 600; ++i) {
    g.scene->RunFrame(1.0f / 60);
    renderer->Draw(*g.scene);
  }
  // The parent reads exactly this form: two numbers in kB, after the start and after the battle.
  std::printf("%ld %ld\n", afterStart, ResidentKb());
  return 0;
}

void BM_ResidentMemory(benchmark::State& state) {
  long afterStart = -1, afterBattle = -1;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) return state.SkipWithError("pipe failed");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's standard output becomes the write end of the pipe, so its printf reaches the
    // parent.
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    // Names the running binary itself, so the child is the same build wherever it was started
    // from.
    char self[] = "/proc/self/exe";
    char flag[] = "--rss-child";
    char* argv[] = {self, flag, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    // The parent has to give up its own write end, or the read below would never see the end of
    // the output and would wait for ever.
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return state.SkipWithError("cannot start the measuring process");
    }
    std::string text;
    char buffer[256];
    // Reads until the child closes its end, which may take several reads, and only then waits for
    // it, so the child cannot get stuck on a full pipe.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream(text) >> afterStart >> afterBattle;
    // A child that failed has printed no numbers, so the value is not above zero and the run is
    // reported as an error.
    if (afterBattle <= 0) return state.SkipWithError("the measuring process reported nothing");
  }
  state.counters["rssAfterStartMB"] = afterStart / 1024.0;
  state.counters["rssAfterBattleMB"] = afterBattle / 1024.0;
}
// One run is enough, since the result is the counters and each child plays a whole battle. Real
// time is used because the work happens in another process, whose CPU time is not counted here.
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Tested before the library sees the arguments: it does not know this flag and would end the
  // child with an error. The child also has to leave standard output free of benchmark reports.
  if (argc > 1 && std::string(argv[1]) == "--rss-child") return RssChild();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
