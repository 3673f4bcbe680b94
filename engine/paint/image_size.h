// The pixel size an image file declares, read from its header without decoding it: the
// root element's width and height of an SVG (its viewBox when they are missing), a PNG's
// header. For backends that rasterize in the background and need the size at once.
#pragma once
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

// nullopt when the bytes are neither, or declare no positive size.
std::optional<Vec2> ImageFileSize(std::string_view bytes, bool svg);

}  // namespace engine
