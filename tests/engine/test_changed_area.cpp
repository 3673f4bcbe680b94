// The changed area between two frames: what moved, appeared, went or changed order, where
// it was and where it is, and nothing else; and when a frame must be drawn whole.
#include <gtest/gtest.h>

#include <vector>

#include "engine/paint/changed_area.h"

using namespace engine;

namespace {

DrawQuad Quad(TextureId texture, float x, float y, float w, float h) {
  DrawQuad q;
  q.texture = texture;
  q.x = x;
  q.y = y;
  q.w = w;
  q.h = h;
  return q;
}

DrawList Frame(std::vector<DrawQuad> quads) {
  DrawList frame;
  frame.outputWidth = 640;
  frame.outputHeight = 640;
  frame.clipW = 640;
  frame.clipH = 560;  // the canvas ends 80 pixels above the bottom
  frame.quads = std::move(quads);
  return frame;
}

bool Covers(const std::vector<PixelRect>& area, int x, int y) {
  for (const PixelRect& r : area)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

const DrawQuad kBackground = Quad(1, 0, 0, 640, 560);
const DrawQuad kHero = Quad(2, 100, 100, 40, 40);
const DrawQuad kFar = Quad(3, 500, 400, 40, 40);

TEST(ChangedArea, CoversWhatChangedWhereItWasAndIsAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<DrawQuad> next;
    std::vector<std::pair<int, int>> changed, kept;  // pixels
  };
  DrawQuad moved = kHero;
  moved.x = 300;
  DrawQuad faded = kHero;
  faded.a = 128;
  DrawQuad turned = kHero;
  turned.angle = 45;
  turned.pivotX = turned.pivotY = 20;
  const Case cases[] = {
      {"nothing", {kBackground, kHero, kFar}, {}, {{120, 120}, {520, 420}}},
      {"a move", {kBackground, moved, kFar}, {{120, 120}, {320, 120}}, {{520, 420}, {200, 300}}},
      {"a fade", {kBackground, faded, kFar}, {{120, 120}}, {{520, 420}}},
      {"a turn reaching past its rectangle", {kBackground, turned, kFar}, {{120, 97}, {97, 120}}, {{520, 420}}},
      {"one gone", {kBackground, kFar}, {{120, 120}}, {{520, 420}}},
      {"one new", {kBackground, kHero, kFar, Quad(4, 200, 300, 20, 20)}, {{210, 310}}, {{120, 120}, {520, 420}}},
      // Of two swapped, the one that lost its place counts as moved (here it shows the same).
      {"two put in another order", {kBackground, kFar, kHero}, {{120, 120}}, {{300, 300}}},
  };
  ChangedArea changed;
  for (const Case& c : cases) {
    std::vector<PixelRect> area;
    std::vector<DrawQuad> touched;
    ASSERT_TRUE(changed.Compare(Frame({kBackground, kHero, kFar}), Frame(c.next), area, touched)) << c.what;
    for (auto [x, y] : c.changed) EXPECT_TRUE(Covers(area, x, y)) << c.what << ": " << x << "," << y;
    for (auto [x, y] : c.kept) EXPECT_FALSE(Covers(area, x, y)) << c.what << ": " << x << "," << y;
    // What is drawn again: every quad of the new frame that reaches the area, in order.
    std::vector<DrawQuad> reaching;
    for (const DrawQuad& q : c.next) {
      bool reaches = false;
      for (const PixelRect& r : area)
        reaches = reaches || (q.x < r.x + r.w && q.x + q.w > r.x && q.y < r.y + r.h && q.y + q.h > r.y);
      if (reaches || (q.angle != 0 && !area.empty())) reaching.push_back(q);
    }
    EXPECT_EQ(touched, reaching) << c.what;
  }
}

// The area is whole rows of the output, from its left edge: a rasterizer that steps along a
// row from where its visible run starts gives a run cut short other pixels. A turned quad a
// band touches is covered top to bottom (its edges are stepped down from its top).
TEST(ChangedArea, TheAreaIsBandsAsWideAsTheOutputOverTheTurnedQuadsTheyTouch) {
  DrawQuad moved = kHero;  // 100..140 down: tiles 3 and 4 with the smoothed edges
  moved.x = 300;
  DrawQuad tall = Quad(6, 300, 120, 10, 200);  // turned about its top left: 118..321 down
  tall.angle = 10;
  DrawQuad away = tall;  // the same, far below the move
  away.y = 420;
  DrawQuad below = kFar;
  below.y = 460;
  struct Case {
    const char* what;
    std::vector<DrawQuad> shown, next;
    std::vector<PixelRect> area;
  };
  const Case cases[] = {
      {"a move", {kBackground, kHero}, {kBackground, moved}, {{0, 96, 640, 64}}},
      {"two changes far apart",
       {kBackground, kHero, kFar},
       {kBackground, moved, below},
       {{0, 96, 640, 64}, {0, 384, 640, 128}}},
      {"a turned quad the band touches", {kBackground, kHero, tall}, {kBackground, moved, tall}, {{0, 96, 640, 256}}},
      {"a turned quad far from it", {kBackground, kHero, away}, {kBackground, moved, away}, {{0, 96, 640, 64}}},
  };
  ChangedArea changed;
  for (const Case& c : cases) {
    std::vector<PixelRect> area;
    std::vector<DrawQuad> touched;
    ASSERT_TRUE(changed.Compare(Frame(c.shown), Frame(c.next), area, touched)) << c.what;
    EXPECT_EQ(area, c.area) << c.what;
  }
}

TEST(ChangedArea, TheCanvasClipHidesChangesPastIt) {
  ChangedArea changed;
  std::vector<PixelRect> area;
  std::vector<DrawQuad> touched;
  // Below the canvas: a clipped quad changes nothing seen; an unclipped one does.
  DrawQuad below = Quad(5, 100, 600, 40, 20);
  ASSERT_TRUE(changed.Compare(Frame({kBackground}), Frame({kBackground, below}), area, touched));
  EXPECT_TRUE(area.empty());
  below.unclipped = true;
  ASSERT_TRUE(changed.Compare(Frame({kBackground}), Frame({kBackground, below}), area, touched));
  EXPECT_TRUE(Covers(area, 110, 610));
}

TEST(ChangedArea, AFrameIsDrawnWholeWhenTheOutputOrMostOfItChanged) {
  ChangedArea changed;
  std::vector<PixelRect> area;
  std::vector<DrawQuad> touched;
  DrawList resized = Frame({kBackground, kHero});
  resized.outputHeight = 700;
  EXPECT_FALSE(changed.Compare(Frame({kBackground, kHero}), resized, area, touched));
  DrawQuad tinted = kBackground;
  tinted.r = 200;
  EXPECT_FALSE(changed.Compare(Frame({kBackground, kHero}), Frame({tinted, kHero}), area, touched));
}

}  // namespace
