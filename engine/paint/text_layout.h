// Breaking coloured text runs into lines for the renderer.
//
// Latin text breaks at spaces; CJK and full-width characters may break on either side
// (closing punctuation such as "）" or "，" never starts a line); "\n" always breaks; a
// word wider than the line is split between characters. Widths come from `measure`
// (pixels of a UTF-8 string in the font being used), so the layout matches the glyphs.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TextPiece {
  std::string text;
  Color color;
};

struct LayoutSegment {
  std::string text;
  Color color;
  int x = 0;      // from the start of the line, pixels
  int width = 0;  // pixels
};

struct LayoutLine {
  std::vector<LayoutSegment> segments;
  int width = 0;
};

using MeasureFn = std::function<int(std::string_view utf8)>;

// Always at least one line (an empty one for empty text). maxWidth <= 0: no wrapping.
std::vector<LayoutLine> LayoutText(const std::vector<TextPiece>& pieces, int maxWidth, const MeasureFn& measure);

}  // namespace engine
