// The renderer, through the offscreen path: a small scene saved as PNG and read back,
// pixel probes for placement, order, alpha, fill, slicing, rotation and presses, text colours,
// the letterbox, and caches that keep a still screen from rasterizing anything again.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"
#include "tests/engine/temp_folder.h"
#include "tests/sdl/stand_in_drivers.h"

using namespace engine;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

struct Rgb {
  int r, g, b;
};

// A PNG read back as plain RGB; y counts from the top, as in the file.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The pixel under a canvas point when the canvas fills the picture.
  Rgb AtCanvas(float x, float y) const {
    const float k = width() / kCanvasWidth;
    return At(static_cast<int>(x * k), static_cast<int>((kCanvasHeight - y) * k));
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb a, Rgb b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A probe sprite: top half red, bottom half green, so a flip or a wrong turn shows.
const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
    R"(<rect x="0" y="0" width="40" height="20" fill="#ff0000"/><rect x="0" y="20" width="40" height="20" fill="#00ff00"/></svg>)";
// A frame: 20 px white border around a blue centre.
const char* kFrameSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">)"
    R"(<rect x="0" y="0" width="60" height="60" fill="#ffffff"/><rect x="20" y="20" width="20" height="20" fill="#0000ff"/></svg>)";

constexpr Color kBackground{0, 0, 0.5f, 1};

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : scene_(Services{.log = &log_, .resources = &resources_}) {
    testing_support::UseStandInDrivers();
    PutFile(folder_ / "Sprite/Halves.svg", kHalvesSvg);
    PutFile(folder_ / "Sprite/Frame.svg", kFrameSvg);
    resources_.SetShippedFolder(folder_.path());
    Rectangle("background", nullptr, {360, 640}, {720, 1280}, kBackground);
  }

  Image* Rectangle(const std::string& name, Object* parent, Vec2 at, Vec2 size, Color color,
                   const std::string& sprite = "") {
    Object* o = scene_.CreateObject(name, parent);
    o->SetPosition(at);
    o->SetSize(size);
    auto* image = o->Add<Image>();
    image->color = color;
    image->SetSprite(sprite);
    return image;
  }

  Text* Label(const std::string& name, Vec2 at, Vec2 size, const std::string& text, Color color) {
    Object* o = scene_.CreateObject(name);
    o->SetPosition(at);
    o->SetSize(size);
    auto* t = o->Add<Text>();
    t->fontSize = 60;
    t->color = color;
    t->SetText(text);
    return t;
  }

  TempFolder folder_;
  Log log_;
  Resources resources_;
  Scene scene_;
};

}  // namespace

TEST_F(RenderTest, ScreenshotShowsTheSceneWhereItIs) {
  // Placement (y up) and draw order: the later sibling covers the earlier one.
  Rectangle("red", nullptr, {100, 100}, {100, 100}, {1, 0, 0, 1});
  Rectangle("under", nullptr, {300, 300}, {100, 100}, {1, 0, 0, 1});
  Rectangle("over", nullptr, {300, 300}, {100, 100}, {1, 1, 0, 1});
  // Canvas groups multiply down the tree: 0.5 x 0.5 of white over the background.
  Object* outer = scene_.CreateObject("outer");
  outer->Add<CanvasGroup>()->alpha = 0.5f;
  Object* inner = scene_.CreateObject("inner", outer);
  inner->Add<CanvasGroup>()->alpha = 0.5f;
  Rectangle("faded", inner, {300, 100}, {100, 100}, Color::White());
  // Filled: the left half only.
  Image* filled = Rectangle("filled", nullptr, {550, 100}, {200, 100}, {0, 1, 0, 1});
  filled->type = Image::Type::Filled;
  filled->fillAmount = 0.5f;
  // Inactive objects are not drawn.
  Rectangle("hidden", nullptr, {100, 300}, {100, 100}, {1, 0, 0, 1})->object().SetActive(false);
  // Sprites: upright, tinted, and turned a quarter counter-clockwise (top goes left).
  Rectangle("sprite", nullptr, {500, 500}, {200, 200}, Color::White(), "Sprite/Halves");
  Rectangle("tinted", nullptr, {100, 500}, {100, 100}, {0, 0, 1, 1}, "Sprite/Halves");
  Rectangle("turned", nullptr, {200, 800}, {160, 160}, Color::White(), "Sprite/Halves")->object().SetRotation(90);
  // Sliced: the 20-unit border stays 20 units on a 300-unit-wide frame.
  Image* frame = Rectangle("frame", nullptr, {360, 1100}, {300, 120}, Color::White(), "Sprite/Frame");
  frame->type = Image::Type::Sliced;
  frame->sliceBorder = 20;
  // A held button shows darker.
  auto* button = Rectangle("held", nullptr, {620, 300}, {100, 100}, Color::White())->object().Add<Button>();
  scene_.Load();
  PointerEventData press;
  button->OnPointerDown(press);

  const std::string png = folder_ / "shot.png";
  std::string error;
  ASSERT_TRUE(sdl::SaveScreenshot(scene_, resources_, png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok()) << IMG_GetError();
  EXPECT_EQ(picture.width(), sdl::kScreenshotWidth);
  EXPECT_EQ(picture.height(), sdl::kScreenshotHeight);

  const Rgb bg{0, 0, 128};
  struct Probe {
    const char* what;
    Vec2 at;
    Rgb expected;
  };
  const std::vector<Probe> probes = {
      {"red rectangle", {100, 100}, {255, 0, 0}},
      {"nothing at the y-mirrored place", {100, 1180}, bg},
      {"later sibling on top", {300, 300}, {255, 255, 0}},
      {"group alphas multiply", {300, 100}, {64, 64, 160}},
      {"filled part", {500, 100}, {0, 255, 0}},
      {"unfilled part", {620, 100}, bg},
      {"inactive object", {100, 300}, bg},
      {"sprite top", {500, 560}, {255, 0, 0}},
      {"sprite bottom", {500, 440}, {0, 255, 0}},
      {"tint multiplies (red x blue)", {100, 530}, {0, 0, 0}},
      {"turned: top half now left", {160, 800}, {255, 0, 0}},
      {"turned: bottom half now right", {240, 800}, {0, 255, 0}},
      {"held button darker", {620, 300}, {199, 199, 199}},
      {"slice border", {220, 1100}, {255, 255, 255}},
      {"slice centre starts after 20 units", {250, 1100}, {0, 0, 255}},
      {"slice centre stretches", {360, 1100}, {0, 0, 255}},
  };
  for (const auto& p : probes) {
    const Rgb seen = picture.AtCanvas(p.at.x, p.at.y);
    EXPECT_TRUE(Near(seen, p.expected)) << p.what << ": saw " << Show(seen) << ", expected " << Show(p.expected);
  }
}

TEST_F(RenderTest, TextShowsItsColouredRunsInsideItsRectangle) {
  // Red run on the left, the text's own green on the right, centred in 600 x 100.
  Label("label", {360, 700}, {600, 100}, "<color=#FF0000>WWWW</color>WWWW", {0, 1, 0, 1});
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(scene_);
  const std::string png = folder_ / "text.png";
  ASSERT_TRUE(renderer->SavePng(png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());

  // Counts strongly red and green pixels in canvas columns [x0, x1) and rows [y0, y1).
  auto count = [&](int x0, int x1, int y0, int y1) {
    int red = 0, green = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = picture.At(x, 1280 - 1 - y);
        if (c.r > 200 && c.g < 80) ++red;
        if (c.g > 200 && c.r < 80) ++green;
      }
    return std::pair{red, green};
  };
  const auto [leftRed, leftGreen] = count(60, 360, 650, 750);
  const auto [rightRed, rightGreen] = count(360, 660, 650, 750);
  EXPECT_GT(leftRed, 500);
  EXPECT_EQ(leftGreen, 0);
  EXPECT_GT(rightGreen, 500);
  EXPECT_EQ(rightRed, 0);
  // Nothing of it above or below its rectangle.
  const auto [aboveRed, aboveGreen] = count(0, 720, 760, 1280);
  const auto [belowRed, belowGreen] = count(0, 720, 0, 640);
  EXPECT_EQ(aboveRed + aboveGreen + belowRed + belowGreen, 0);
}

TEST_F(RenderTest, StillSceneRasterizesNothingTheSecondTime) {
  Rectangle("sprite", nullptr, {360, 900}, {200, 200}, Color::White(), "Sprite/Halves");
  Text* label = Label("label", {360, 500}, {600, 100}, "Gold 100", Color::White());
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error);
  ASSERT_TRUE(renderer) << error;

  renderer->Draw(scene_);
  const sdl::RenderStats first = renderer->stats();
  EXPECT_GE(first.texturesRasterized, 1);
  EXPECT_EQ(first.textsRasterized, 1);

  renderer->Draw(scene_);
  const sdl::RenderStats second = renderer->stats();
  EXPECT_EQ(second.framesDrawn, 2);
  EXPECT_EQ(second.texturesRasterized, first.texturesRasterized);
  EXPECT_EQ(second.textsRasterized, first.textsRasterized);

  // A changed text is rasterized once more; fading it is not a change of pixels.
  label->SetText("Gold 200");
  label->SetAlpha(0.5f);
  renderer->Draw(scene_);
  renderer->Draw(scene_);
  const sdl::RenderStats third = renderer->stats();
  EXPECT_EQ(third.textsRasterized, first.textsRasterized + 1);
  EXPECT_EQ(third.texturesRasterized, first.texturesRasterized);
}

TEST_F(RenderTest, WideOutputIsLetterboxed) {
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error, 1000, 1000);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(scene_);
  const std::string png = folder_ / "wide.png";
  ASSERT_TRUE(renderer->SavePng(png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());
  // The canvas is 562.5 pixels wide, centred: bars on both sides.
  EXPECT_TRUE(Near(picture.At(100, 500), {0, 0, 0})) << Show(picture.At(100, 500));
  EXPECT_TRUE(Near(picture.At(900, 500), {0, 0, 0})) << Show(picture.At(900, 500));
  EXPECT_TRUE(Near(picture.At(500, 500), {0, 0, 128})) << Show(picture.At(500, 500));
  EXPECT_TRUE(Near(picture.At(230, 10), {0, 0, 128})) << Show(picture.At(230, 10));
}

TEST_F(RenderTest, MissingSpriteIsReportedOnceAndDrawsNothing) {
  Rectangle("ghost", nullptr, {360, 640}, {200, 200}, {1, 0, 0, 1}, "Sprite/NoSuchThing");
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(scene_);
  renderer->Draw(scene_);
  int mentions = 0;
  for (const auto& line : log_.Recent())
    if (line.level == LogLevel::Error && line.text.find("Sprite/NoSuchThing") != std::string::npos) ++mentions;
  EXPECT_EQ(mentions, 1);
  const std::string png = folder_ / "ghost.png";
  ASSERT_TRUE(renderer->SavePng(png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(Near(picture.AtCanvas(360, 640), {0, 0, 128}));
}

TEST_F(RenderTest, LayerMembersDrawOverLaterEffectsAndUnderWhatFollowsTheLayer) {
  // The red number belongs to the monster but shows over the yellow effect drawn after it,
  // and under the white dialog that follows the layer.
  Image* monster = Rectangle("monster", nullptr, {200, 600}, {200, 200}, {0, 1, 0, 1});
  Rectangle("number", &monster->object(), {200, 600}, {100, 100}, {1, 0, 0, 1})->object().Add<DrawInLayer>()->layer =
      "Numbers";
  Rectangle("effect", nullptr, {200, 600}, {200, 200}, {1, 1, 0, 1});
  scene_.CreateObject("Numbers");
  Rectangle("dialog", nullptr, {240, 600}, {20, 20}, Color::White());
  scene_.Load();
  const std::string png = folder_ / "layers.png";
  std::string error;
  ASSERT_TRUE(sdl::SaveScreenshot(scene_, resources_, png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(Near(picture.AtCanvas(180, 600), {255, 0, 0})) << Show(picture.AtCanvas(180, 600));
  EXPECT_TRUE(Near(picture.AtCanvas(240, 600), {255, 255, 255}));
  EXPECT_TRUE(Near(picture.AtCanvas(200, 680), {255, 255, 0}));
}

TEST_F(RenderTest, SpriteFontDrawsEachCharacterAsItsGlyph) {
  // "1" is a red bar half as wide as tall, "@" a green square; "x" has no glyph and is left out.
  PutFile(folder_ / "Sprite/font/1.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40" viewBox="0 0 20 40">)"
          R"(<rect width="20" height="40" fill="#ff0000"/></svg>)");
  PutFile(folder_ / "Sprite/font/at.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
          R"(<rect width="40" height="40" fill="#ffffff"/></svg>)");
  Text* label = Label("number", {360, 640}, {400, 100}, "1x@", {0, 1, 0, 1});
  label->fontSize = 80;
  label->spriteFont = "Sprite/font/";
  label->alignment = TextAnchor::MiddleLeft;
  scene_.Load();
  const std::string png = folder_ / "font.png";
  std::string error;
  ASSERT_TRUE(sdl::SaveScreenshot(scene_, resources_, png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());
  // From the left edge (x 160): "1" 40 wide, red tinted green is black; then "@" 80 wide, green.
  EXPECT_TRUE(Near(picture.AtCanvas(180, 640), {0, 0, 0})) << Show(picture.AtCanvas(180, 640));
  EXPECT_TRUE(Near(picture.AtCanvas(240, 640), {0, 255, 0})) << Show(picture.AtCanvas(240, 640));
  EXPECT_TRUE(Near(picture.AtCanvas(300, 640), {0, 0, 128})) << Show(picture.AtCanvas(300, 640));
  EXPECT_TRUE(Near(picture.AtCanvas(240, 700), {0, 0, 128})) << "glyphs are fontSize tall";
  EXPECT_EQ(label->text(), "1x@");

  // Centred on the right edge, a number that keeps on the canvas slides in whole.
  label->object().SetPosition({720, 400});
  label->alignment = TextAnchor::MiddleCenter;
  label->keepOnCanvas = true;
  ASSERT_TRUE(sdl::SaveScreenshot(scene_, resources_, png, error)) << error;
  Picture slid(png);
  ASSERT_TRUE(slid.ok());
  EXPECT_TRUE(Near(slid.AtCanvas(700, 400), {0, 255, 0}))
      << "the mark ends at the edge: " << Show(slid.AtCanvas(700, 400));
  EXPECT_TRUE(Near(slid.AtCanvas(620, 400), {0, 0, 0})) << "the 1 before it";
}

TEST_F(RenderTest, UnwritablePathIsAnErrorNotACrash) {
  scene_.Load();
  std::string error;
  EXPECT_FALSE(sdl::SaveScreenshot(scene_, resources_, folder_ / "no/such/folder/shot.png", error));
  EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(RenderTest, AScreenshotOnAFullDiskFailsAndAPlantedLinkIsNotFollowed) {
  scene_.Load();
  std::string error;
  const std::string png = folder_ / "shot.png";
  {
    testing_support::FileSizeLimit disk(512);
    EXPECT_FALSE(sdl::SaveScreenshot(scene_, resources_, png, error));
  }
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(png));

  testing_support::PutFile(folder_ / "victim", "precious");
  std::filesystem::create_symlink(folder_ / "victim", png);
  ASSERT_TRUE(sdl::SaveScreenshot(scene_, resources_, png, error)) << error;
  EXPECT_EQ(testing_support::GetFile(folder_ / "victim"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(png));
  EXPECT_TRUE(Picture(png).ok());

  EXPECT_FALSE(sdl::SaveScreenshot(scene_, resources_, folder_ / std::string("a\0b.png", 7), error));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "a"));
}

// A screenshot asked for at a device, a pipe or a folder says so and leaves the node as it
// was (one at /dev/full used to turn the device into a picture).
TEST_F(RenderTest, AScreenshotNeverReplacesWhatIsNotAFile) {
  scene_.Load();
  const std::string fifo = folder_ / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(folder_ / "folder.png");
  const std::pair<std::string, const char*> cases[] = {
      {fifo, "a named pipe"}, {folder_ / "folder.png", "a folder"}, {"/dev/full", "a device"}};
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error);
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(scene_);
  for (const auto& [path, what] : cases) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(renderer->SavePng(path, error));
    EXPECT_NE(error.find(std::string("it is ") + what), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder.png"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(RenderTest, SlicedPiecesMeetWithoutSeamsAtFractionalScale) {
  Image* frame = Rectangle("frame", nullptr, {360, 640}, {300, 120}, Color::White(), "Sprite/Frame");
  frame->type = Image::Type::Sliced;
  frame->sliceBorder = 20;
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error, 800, 600);  // 0.46875 pixels a unit
  ASSERT_TRUE(renderer) << error;
  renderer->Draw(scene_);
  const std::string png = folder_ / "seams.png";
  ASSERT_TRUE(renderer->SavePng(png, error)) << error;
  Picture picture(png);
  ASSERT_TRUE(picture.ok());
  // Across the middle row the frame is border or centre throughout: a pixel of the
  // background there is a gap between two pieces.
  const float scale = 600 / kCanvasHeight, left = (800 - kCanvasWidth * scale) / 2;
  const int y = 300;
  for (int x = static_cast<int>(std::ceil(left + 211 * scale)); x <= static_cast<int>(left + 509 * scale); ++x)
    ASSERT_FALSE(Near(picture.At(x, y), {0, 0, 128}, 30)) << "gap at x " << x;
  EXPECT_TRUE(Near(picture.At(400, y), {0, 0, 255}));
}

// The software renderer keeps a picture drawn at another size than its texture as a
// stretched copy from its second frame on: the frames after that show the very same pixels,
// tinted, faded, cut to a part of the texture and clipped at the letterbox as the first.
TEST_F(RenderTest, PicturesDrawnAgainAtTheSameSizeShowTheSamePixels) {
  Rectangle("stretched", nullptr, {300, 700}, {230, 170}, Color::White(), "Sprite/Halves");
  Rectangle("tinted", nullptr, {150, 300}, {90, 130}, {1, 0.5f, 0.25f, 0.6f}, "Sprite/Halves");
  Image* filled = Rectangle("filled", nullptr, {500, 300}, {170, 90}, Color::White(), "Sprite/Frame");
  filled->type = Image::Type::Filled;
  filled->fillAmount = 0.7f;
  Rectangle("past the edge", nullptr, {10, 1000}, {150, 150}, Color::White(), "Sprite/Halves");
  scene_.Load();
  std::string error;
  auto renderer = sdl::OffscreenRenderer::Create(resources_, error, 1000, 1000);  // letterboxed
  ASSERT_TRUE(renderer) << error;
  std::vector<std::string> shots;
  for (int frame = 1; frame <= 3; ++frame) {
    renderer->Draw(scene_);
    shots.push_back(folder_ / ("frame" + std::to_string(frame) + ".png"));
    ASSERT_TRUE(renderer->SavePng(shots.back(), error)) << error;
  }
  Picture first(shots[0]);
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(Near(first.At(100, 500), {0, 0, 0})) << "the bar stays black: " << Show(first.At(100, 500));
  for (size_t i = 1; i < shots.size(); ++i) {
    Picture later(shots[i]);
    ASSERT_TRUE(later.ok());
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) {
        const Rgb a = first.At(x, y), b = later.At(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0) << "frame " << i + 1;
  }
}
