// Line breaking: Latin at spaces, CJK anywhere but before closing punctuation, hard
// newlines, over-long words, and coloured pieces placed along the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/paint/text_layout.h"

using namespace engine;

namespace {

// A monospace stand-in for the font: 10 px per ASCII character, 20 px per other one.
int Measure(std::string_view s) {
  int w = 0;
  for (unsigned char c : s) {
    if (c < 0x80)
      w += 10;
    else if ((c & 0xC0) != 0x80)
      w += 20;
  }
  return w;
}

std::vector<std::string> Lines(const std::string& text, int maxWidth) {
  std::vector<std::string> out;
  for (const auto& line : LayoutText({{text, Color::White()}}, maxWidth, Measure)) {
    std::string s;
    for (const auto& seg : line.segments) s += seg.text;
    out.push_back(s);
  }
  return out;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"fits", "hello world", 200, {"hello world"}},
      {"no wrap width", "hello world", 0, {"hello world"}},
      {"at spaces, spaces dropped", "hello big world", 60, {"hello", "big", "world"}},
      {"newline always", "ab\ncd", 200, {"ab", "cd"}},
      {"empty line kept", "ab\n\ncd", 200, {"ab", "", "cd"}},
      {"long word split", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"cjk between characters", "你好世界", 40, {"你好", "世界"}},
      {"closing punctuation stays", "你好，世界", 40, {"你", "好，", "世界"}},
      {"full-width brackets hold", "Gold：（0/5）", 80, {"Gold：", "（0/5）"}},
      {"latin after cjk may break", "金币gold", 50, {"金币", "gold"}},
      {"empty text", "", 100, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.name;
}

TEST(TextLayout, ColouredPiecesKeepTheirPlaceAcrossLines) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  // "ab" red, "cd ef" green: the first line holds two segments, the second one.
  auto lines = LayoutText({{"ab", red}, {"cd ef", green}}, 40, Measure);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[0].text, "ab");
  EXPECT_EQ(lines[0].segments[0].color, red);
  EXPECT_EQ(lines[0].segments[1].text, "cd");
  EXPECT_EQ(lines[0].segments[1].x, 20);
  EXPECT_EQ(lines[0].width, 40);
  ASSERT_EQ(lines[1].segments.size(), 1u);
  EXPECT_EQ(lines[1].segments[0].text, "ef");
  EXPECT_EQ(lines[1].segments[0].color, green);
  EXPECT_EQ(lines[1].segments[0].x, 0);
}

TEST(TextLayout, MalformedUtf8DoesNotBreakLayout) {
  // A lone lead byte and a stray continuation byte come through as bytes, nothing lost.
  const std::string text = std::string("a\xE4") + "b\x80" + "c";
  auto lines = LayoutText({{text, Color::White()}}, 0, Measure);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 1u);
  EXPECT_EQ(lines[0].segments[0].text, text);
}
