// The painter on a recording device: a frame that shows nothing new is not presented,
// anything that changes what is seen is, and texts and sprites are rasterized once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paint/painter.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "tests/engine/temp_folder.h"

using namespace engine;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

// Makes numbered textures of the asked size and keeps the frames it was given.
class RecordingDevice : public PaintDevice {
 public:
  bool OpenSprite(const SpriteFile&, Vec2& size, std::string&) override {
    // One fixed size for every sprite, so the tests need no real picture and the stub file is
    // never decoded here.
    size = {40, 20};
    return true;
  }
  Texture RasterizeSprite(const SpriteFile&, int width, int height) override { return Make(width, height); }
  std::optional<FontMetrics> OpenFont(int pixels, bool) override { return FontMetrics{pixels + 2, pixels}; }
  const std::string& fontError() const override { return error_; }
  int MeasureText(int pixels, bool, std::string_view utf8) override {
    // Half the pixel size for each byte, which makes widths independent of installed fonts: "Gold
    // 100" at 20 pixels measures 8 * 20 / 2 = 80.
    return static_cast<int>(utf8.size()) * pixels / 2;
  }
  Texture RasterizeText(const TextRaster& text) override {
    // Counts the calls, so a test can tell a reused text texture from one made again.
    ++textsMade;
    return Make(text.width, text.height);
  }
  Texture White() override { return Make(1, 1); }
  void FreeTexture(TextureId) override {}
  // Keeps a copy of each frame, since a test compares one with the next after both were drawn.
  void Present(const DrawList& frame) override { frames.push_back(frame); }
  // Reads the flag and clears it in one step, so late content forces one new frame and not every
  // frame after it.
  bool TakeLateContent() override { return std::exchange(late, false); }

  std::vector<DrawList> frames;
  int textsMade = 0;
  bool late = false;

 private:
  // Ids only go up and are not reused after FreeTexture, so a texture made again differs from the
  // first.
  Texture Make(int w, int h) { return {next_++, w, h}; }
  TextureId next_ = 1;
  std::string error_;
};

class PainterTest : public ::testing::Test {
 protected:
  // The scene and the painter are built from the log, resources and device, so those fields must
  // stay declared before them.
  PainterTest() : scene_(Services{.log = &log_, .resources = &resources_}), painter_(device_, resources_) {
    PutFile(folder_ / "Sprite/Box.svg", "<svg/>");
    resources_.SetShippedFolder(folder_.path());
    Object* box = scene_.CreateObject("box");
    box->SetPosition({200, 300});
    box->SetSize({100, 50});
    image_ = box->Add<Image>();
    image_->SetSprite("Sprite/Box");
    Object* label = scene_.CreateObject("label");
    label->SetPosition({360, 900});
    label->SetSize({400, 60});
    text_ = label->Add<Text>();
    text_->SetText("Gold 100");
    scene_.Load();
  }

  // True when the frame went to the device, false when it showed nothing new.
  bool Draw(int w = 720, int h = 1280) { return painter_.Draw(scene_, w, h); }

  TempFolder folder_;
  Log log_;
  Resources resources_;
  Scene scene_;
  RecordingDevice device_;
  Painter painter_;
  Image* image_ = nullptr;
  Text* text_ = nullptr;
};

TEST_F(PainterTest, StillFrameIsNotPresentedAgain) {
  ASSERT_TRUE(Draw());
  ASSERT_EQ(device_.frames.size(), 1u);
  EXPECT_EQ(device_.frames[0].quads.size(), 2u);  // the sprite and the text
  for (int i = 0; i < 5; ++i) {
    // The scene really advances between draws, so the painter has to compare what is seen and
    // cannot rely on the scene standing still.
    scene_.RunFrame(1.0f / 60);
    EXPECT_FALSE(Draw()) << "frame " << i;
  }
  const RenderStats stats = painter_.stats();
  // One draw before the loop and five in it make 6. The first alone was presented, and the
  // textures made for it served the others.
  EXPECT_EQ(stats.framesDrawn, 6);
  EXPECT_EQ(stats.framesPresented, 1);
  EXPECT_EQ(stats.textsRasterized, 1);
  EXPECT_EQ(stats.texturesRasterized, 1);
}

TEST_F(PainterTest, AnythingSeenThatChangesIsPresented) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool presented;
  };
  // The cases share one scene and build on each other, so their order matters. Each presented
  // change becomes the frame the next case is compared with, and "the same hidden object" relies
  // on the hiding just before it.
  const std::vector<Case> cases = {
      {"nothing", [] {}, false},
      {"a move",
       [&] {
         image_->object().SetPosition({201, 300});
       },
       true},
      {"a turn", [&] { image_->object().SetRotation(10); }, true},
      {"a fade", [&] { image_->SetAlpha(0.5f); }, true},
      {"a tint",
       [&] {
         image_->color = {1, 0, 0, 0.5f};
       },
       true},
      {"a new text", [&] { text_->SetText("Gold 200"); }, true},
      {"a hidden object", [&] { text_->object().SetActive(false); }, true},
      {"the same hidden object", [] {}, false},
      {"the screen lost", [&] { painter_.Invalidate(); }, true},
      {"a texture filled in late", [&] { device_.late = true; }, true},
  };
  // Gives the first case a frame to be compared with; without it "nothing" would be presented as
  // the very first frame.
  ASSERT_TRUE(Draw());
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(Draw(), c.presented) << c.what;
  }
  // Another output size is another frame.
  EXPECT_TRUE(Draw(360, 640));
  // The new size is now the last one presented, so drawing it again counts as a still frame.
  EXPECT_FALSE(Draw(360, 640));
}

TEST_F(PainterTest, DrawAlwaysPresentsEvenWhenNothingChanged) {
  painter_.DrawAlways(scene_, 720, 1280);
  painter_.DrawAlways(scene_, 720, 1280);
  EXPECT_EQ(device_.frames.size(), 2u);
  EXPECT_EQ(device_.frames[0], device_.frames[1]);
  // Presenting again does not mean rasterizing again: the second frame reuses the text made for
  // the first.
  EXPECT_EQ(device_.textsMade, 1);
}

// A screen taller than 9:16: backgrounds at the canvas's top and bottom edges reach the
// screen's edges, a picture by its edge rows; what hides past the canvas stays clipped.
TEST_F(PainterTest, ATallScreenCarriesTheEdgeBackgroundsOnAndKeepsTheRestClipped) {
  auto add = [&](const char* name, Vec2 at, Vec2 size, const char* sprite, Image::Type type = Image::Type::Simple) {
    Object* o = scene_.CreateObject(name);
    o->SetPosition(at);
    o->SetSize(size);
    Image* image = o->Add<Image>();
    image->SetSprite(sprite);
    image->type = type;
    return image;
  };
  add("Scenery", {360, 640}, {720, 1280}, "Sprite/Box");
  add("TopBar", {360, 1225}, {720, 110}, "");
  add("Panel", {360, 100}, {720, 200}, "Sprite/Box", Image::Type::Sliced)->sliceBorder = 10;
  add("Peeking", {360, 1300}, {100, 100}, "");  // above the canvas: hidden at any height
  add("Narrow", {300, 1250}, {200, 60}, "");    // at the top edge, not across the canvas

  // 9:21, the canvas 200 pixels down from the top.
  ASSERT_TRUE(Draw(720, 1680));
  const DrawList& tall = device_.frames.back();
  EXPECT_EQ(tall.clipY, 200);
  EXPECT_EQ(tall.clipH, 1280);
  auto find = [](const DrawList& frame, float x, float y, float w, float h) -> const DrawQuad* {
    for (const DrawQuad& q : frame.quads)
      if (q.x == x && q.y == y && q.w == w && q.h == h) return &q;
    return nullptr;
  };
  struct Expect {
    const char* what;
    float x, y, w, h;
    bool unclipped;
  };
  const Expect expected[] = {
      {"the scenery", 0, 200, 720, 1280, true},
      {"the top bar, grown to the top", 0, 0, 720, 310, true},
      {"the peeking square", 310, 130, 100, 100, false},
      {"the narrow bar", 200, 200, 200, 60, false},
      {"the box", 150, 1155, 100, 50, false},
  };
  for (const Expect& e : expected) {
    const DrawQuad* q = find(tall, e.x, e.y, e.w, e.h);
    ASSERT_NE(q, nullptr) << e.what;
    EXPECT_EQ(q->unclipped, e.unclipped) << e.what;
  }
  // The picture's edge rows, stretched over the bands.
  const DrawQuad* top = find(tall, 0, 0, 720, 200);
  const DrawQuad* bottom = find(tall, 0, 1480, 720, 200);
  ASSERT_TRUE(top && bottom);
  EXPECT_TRUE(top->unclipped && bottom->unclipped);
  EXPECT_EQ(top->sy, 0);
  EXPECT_EQ(top->sh, 1);
  EXPECT_EQ(bottom->sh, 1);
  EXPECT_GT(bottom->sy, 0);
  // The nine-sliced panel grows down to the bottom: its lowest pieces end there.
  float panelBottom = 0;
  for (const DrawQuad& q : tall.quads)
    if (q.unclipped && q.y >= 1480 - 200 && q.texture != top->texture) panelBottom = std::max(panelBottom, q.y + q.h);
  EXPECT_EQ(panelBottom, 1680);

  // At 9:16 nothing reaches past the canvas.
  ASSERT_TRUE(Draw(720, 1280));
  for (const DrawQuad& q : device_.frames.back().quads) EXPECT_FALSE(q.unclipped);
}

TEST(CanvasFit, FitsTheCanvasInsideTheSafeArea) {
  struct Case {
    int w, h;
    SafeInsets safe;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {720, 1280, {}, 1, 0, 0},
      {720, 1680, {}, 1, 0, 200},                              // taller: centred
      {1440, 1280, {}, 1, 360, 0},                             // wider: centred
      {720, 1680, {0, 300, 0, 0}, 1, 0, 350},                  // a notch: centred in what is left
      {720, 1380, {0, 100, 0, 100}, 0.921875f, 28.125f, 100},  // insets that leave less than 9:16
      {720, 1280, {0, 700, 0, 700}, 1, 0, 0},                  // insets that leave nothing count as none
  };
  for (const Case& c : cases) {
    const CanvasFit fit = FitCanvas(c.w, c.h, c.safe);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY) << c.w << "x" << c.h;
  }
}

}  // namespace
