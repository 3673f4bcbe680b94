/*
 * Works out an image's declared size from its raw bytes without rasterizing anything.
 * ImageFileSize trusts the caller's svg flag to pick the parser: SvgSize cuts out the root tag and
 * reads its attributes as text, while PngSize reads fixed offsets. The parsers keep no state, and
 * input they cannot read ends in nullopt.
 */
#include "engine/paint/image_size.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The value of `name="..."` (or '...') inside one tag; empty when absent.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  // The search goes on past partial matches: in a tag with stroke-width before width, the first
  // hit follows a '-' and is skipped.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: preceded by space, followed by optional spaces and '='.
    if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r')) continue;
    size_t i = at + name.size();
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// A length in pixels: a number, optionally followed by "px". Other units and percentages
// say nothing about pixels.
std::optional<float> Pixels(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.ends_with("px")) text.remove_suffix(2);
  const std::string number(text);
  char* end = nullptr;
  const float value = std::strtof(number.c_str(), &end);
  // The number has to use up the whole text, so "100%" and "2em" are refused. Writing !(value > 0)
  // also refuses NaN.
  if (number.empty() || end != number.c_str() + number.size() || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<Vec2> SvgSize(std::string_view text) {
  const size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(open, close - open);
  const auto w = Pixels(Attribute(tag, "width")), h = Pixels(Attribute(tag, "height"));
  if (w && h) return Vec2{*w, *h};
  // No pixel size: the viewBox's width and height, "min-x min-y width height".
  std::string box(Attribute(tag, "viewBox"));
  // strtof skips leading spaces but not commas, so "0,0,24,24" becomes readable as four numbers.
  for (char& c : box)
    if (c == ',') c = ' ';
  float v[4] = {};
  const char* p = box.c_str();
  for (float& x : v) {
    char* next = nullptr;
    x = std::strtof(p, &next);
    // An unmoved pointer means no number was left, so a viewBox with fewer than four is refused.
    if (next == p) return std::nullopt;
    p = next;
  }
  if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
  return Vec2{w ? *w : v[2], h ? *h : v[3]};
}

std::optional<Vec2> PngSize(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach exactly to the end of the height, which keeps the reads at 16 and 20 in range.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
  // Big-endian: bytes 0, 0, 1, 0 give 256. The unsigned cast stops bytes above 127 from
  // sign-extending.
  auto be32 = [&](size_t at) {
    unsigned long v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const unsigned long w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

std::optional<Vec2> ImageFileSize(std::string_view bytes, bool svg) { return svg ? SvgSize(bytes) : PngSize(bytes); }

}  // namespace engine
