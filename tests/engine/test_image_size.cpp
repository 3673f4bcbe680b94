// Image sizes read from file headers, as the browser build needs them before decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/paint/image_size.h"

namespace {

TEST(ImageSize, SvgRootDeclaresIt) {
  struct Case {
    const char* svg;
    float w, h;  // 0: no size
  };
  // Width and height win over the viewBox: the first case gives 80 by 40, not 8 by 4. The viewBox
  // serves when they are absent or percentages. A zero or a unit such as cm gives no size,
  // stroke-width must not be read as width, and the last tag is never closed.
  const std::vector<Case> cases = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40" viewBox="0 0 8 4">)", 80, 40},
      {R"(<?xml version="1.0"?><svg width='12.5px' height = "7px">)", 12.5f, 7},
      {R"(<svg viewBox="0,0 300 150">)", 300, 150},
      {R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", 64, 32},
      {R"(<svg stroke-width="3" height="5" width="9">)", 9, 5},
      {R"(<svg width="0" height="10">)", 0, 0},
      {R"(<svg width="2cm" height="1cm">)", 0, 0},
      {R"(<html width="10" height="10">)", 0, 0},
      {R"(<svg width="10" height="10")", 0, 0},
  };
  for (const auto& c : cases) {
    const auto size = engine::ImageFileSize(c.svg, true);
    if (c.w == 0) {
      EXPECT_FALSE(size) << c.svg;
    } else {
      ASSERT_TRUE(size) << c.svg;
      EXPECT_FLOAT_EQ(size->x, c.w) << c.svg;
      EXPECT_FLOAT_EQ(size->y, c.h) << c.svg;
    }
  }
}

TEST(ImageSize, PngHeader) {
  // The explicit length keeps the NUL bytes. The last eight bytes are width and height, highest
  // byte first: 0x012c is 300 and 0x64 is 100.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x64", 24);
  const auto size = engine::ImageFileSize(png, false);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 300);
  EXPECT_EQ(size->y, 100);
  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_FALSE(engine::ImageFileSize(png.substr(0, 20), false));
  png[1] = 'Q';
  EXPECT_FALSE(engine::ImageFileSize(png, false));
}

}  // namespace
