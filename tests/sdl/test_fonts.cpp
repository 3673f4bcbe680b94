// The UI font's sizes: a size closed to save memory opens again when asked for and draws
// the very pixels it drew before, with its style and outline, while the sizes asked for
// last stay open.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/fonts.h"

using engine::sdl::Fonts;

namespace {

// The pixels of a line drawn in `font`, row by row without the padding.
std::string Drawn(TTF_Font* font) {
  if (!font) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Gold 金币 1234", SDL_Color{255, 200, 0, 255});
  if (!s) return {};
  std::string pixels = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
  for (int y = 0; y < s->h; ++y) pixels.append(static_cast<const char*>(s->pixels) + y * s->pitch, s->w * 4);
  SDL_FreeSurface(s);
  return pixels;
}

}  // namespace

TEST(SdlFonts, AClosedSizeOpensAgainAsItWasAndTheLastOnesStayOpen) {
  Fonts fonts;
  ASSERT_TRUE(fonts.ok()) << fonts.error();
  // Plain, bold, and bold with an outline: each must come back with what set it apart.
  const std::vector<std::tuple<int, bool, int>> sizes = {{18, false, 0}, {22, true, 0}, {22, true, 2}};
  std::vector<std::string> before;
  for (const auto& [pixels, bold, outline] : sizes) {
    before.push_back(Drawn(fonts.Get(pixels, bold, outline)));
    ASSERT_FALSE(before.back().empty());
  }
  EXPECT_TRUE(before[1] != before[2]) << "the outline changed nothing";

  TTF_Font* last = fonts.Get(30, false);
  fonts.CloseAllButRecent(1);
  const long long opened = fonts.opened();
  EXPECT_EQ(fonts.Get(30, false), last);
  EXPECT_EQ(fonts.opened(), opened) << "the size asked for last was closed";

  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& [pixels, bold, outline] = sizes[i];
    EXPECT_EQ(Drawn(fonts.Get(pixels, bold, outline)), before[i])
        << pixels << (bold ? " bold" : "") << " outline " << outline;
  }
  EXPECT_EQ(fonts.opened(), opened + static_cast<long long>(sizes.size()));
}
