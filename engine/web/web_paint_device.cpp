/*
 * Turns the painter's requests into calls to the page, which does the rasterizing and drawing. A
 * sprite's bytes cross over only when it is opened, so that has to come before it is rasterized by
 * id. Sprites, text and the white texel all take their texture ids from one counter, and quads
 * name textures by those ids until they are freed. Text travels as a JSON layout, a frame as flat
 * arrays of floats and ints.
 */
#include "engine/web/web_paint_device.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/paint/image_size.h"
#include "engine/web/js_calls.h"

namespace engine::web {
namespace {

// Channels are clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
// Alpha is left out of the result.
std::string CssColour(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

bool WebPaintDevice::OpenSprite(const SpriteFile& sprite, Vec2& nativeSize, std::string& why) {
  const std::optional<Vec2> size = ImageFileSize(sprite.bytes, sprite.vector);
  // The size is read here, so a file without one is refused with a reason before the page is
  // called, and nativeSize stays as it was.
  if (!size) {
    why = sprite.vector ? "the <svg> element declares no size" : "not a PNG file";
    return false;
  }
  nativeSize = *size;
  hl_sprite_open(sprite.id, sprite.bytes.data(), static_cast<int>(sprite.bytes.size()), sprite.vector ? 1 : 0);
  return true;
}

// The requested size counts only for vector sprites. A 64x32 bitmap asked for at 128x64 still
// yields a 64x32 texture, so callers must use the size in the returned Texture.
Texture WebPaintDevice::RasterizeSprite(const SpriteFile& sprite, int width, int height) {
  if (!sprite.vector) {  // a bitmap is drawn from its own size
    const std::optional<Vec2> size = ImageFileSize(sprite.bytes, false);
    if (!size) return {};
    width = static_cast<int>(size->x);
    height = static_cast<int>(size->y);
  }
  // Returns the empty Texture before an id is used up or the page is called.
  if (width <= 0 || height <= 0) return {};
  const Texture t{nextId_++, width, height};
  hl_sprite_raster(t.id, sprite.id, width, height);
  return t;
}

std::optional<FontMetrics> WebPaintDevice::OpenFont(int pixels, bool bold) {
  FontMetrics m;
  hl_font_metrics(pixels, bold ? 1 : 0, &m.lineSkip, &m.height);
  return m;
}

int WebPaintDevice::MeasureText(int pixels, bool bold, std::string_view utf8) {
  return hl_text_measure(pixels, bold ? 1 : 0, utf8.data(), static_cast<int>(utf8.size()));
}

Texture WebPaintDevice::RasterizeText(const TextRaster& text) {
  using nlohmann::json;
  json lines = json::array();
  for (size_t i = 0; i < text.lines.size(); ++i) {
    json segments = json::array();
    for (const auto& seg : text.lines[i].segments)
      segments.push_back({{"x", seg.x}, {"text", seg.text}, {"color", CssColour(seg.color)}});
    // lineX runs parallel to lines and needs an entry for each. Line tops are lineSkip apart: with
    // a skip of 20 the third line has y = 40.
    lines.push_back({{"x", text.lineX[i]}, {"y", static_cast<int>(i) * text.lineSkip}, {"segments", segments}});
  }
  const json layout = {
      {"width", text.width},       {"height", text.height},
      {"pixels", text.fontPixels}, {"bold", text.bold},
      {"margin", text.margin},     {"outline", text.margin > 0 ? json(CssColour(text.outline)) : json(nullptr)},
      {"lines", std::move(lines)}};
  const Texture t{nextId_++, text.width, text.height};
  // With the replace handler, invalid UTF-8 becomes the replacement character; the default handler
  // would throw.
  hl_text_raster(t.id, layout.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
  return t;
}

Texture WebPaintDevice::White() {
  const Texture t{nextId_++, 1, 1};
  hl_white(t.id);
  return t;
}

void WebPaintDevice::FreeTexture(TextureId id) { hl_texture_free(id); }

void WebPaintDevice::Present(const DrawList& frame) {
  quads_.clear();
  quads_.reserve(frame.quads.size() * kQuadFloats);
  for (const DrawQuad& q : frame.quads) {
    const float flips = static_cast<float>((q.flipX ? 1 : 0) | (q.flipY ? 2 : 0));
    // The id goes as its own bits (read back as an int32), so every id stays exact.
    const int32_t id = q.texture;
    // Converting the number instead would lose ids above 2^24: 16777217 would become 16777216.
    float idBits = 0;
    std::memcpy(&idBits, &id, sizeof idBits);
    // The order is the one listed at hl_present and must change together with it and kQuadFloats.
    // A missing value would compile and be sent as 0.
    const float values[kQuadFloats] = {idBits,
                                       static_cast<float>(q.sx),
                                       static_cast<float>(q.sy),
                                       static_cast<float>(q.sw),
                                       static_cast<float>(q.sh),
                                       q.x,
                                       q.y,
                                       q.w,
                                       q.h,
                                       q.angle,
                                       q.pivotX,
                                       q.pivotY,
                                       flips,
                                       static_cast<float>(q.r),
                                       static_cast<float>(q.g),
                                       static_cast<float>(q.b),
                                       static_cast<float>(q.a),
                                       q.unclipped ? 1.0f : 0.0f};
    quads_.insert(quads_.end(), values, values + kQuadFloats);
  }
  area_.clear();
  for (const PixelRect& r : frame.area) area_.insert(area_.end(), {r.x, r.y, r.w, r.h});
  // Both counts are of items, not array elements: two changed rectangles fill eight ints but are
  // passed as 2.
  hl_present(quads_.data(), static_cast<int>(frame.quads.size()), frame.outputWidth, frame.outputHeight, frame.clipX,
             frame.clipY, frame.clipW, frame.clipH, area_.data(), static_cast<int>(frame.area.size()));
}

bool WebPaintDevice::TakeLateContent() { return hl_take_late() != 0; }

}  // namespace engine::web
