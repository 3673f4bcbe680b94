// What the automation driver reads off the scene: object descriptions, screen
// rectangles and the pixel <-> canvas mapping.
//
// Screen pixels are those of the 720 x 1280 rendered frame, origin top-left, y down;
// the canvas has its origin bottom-left, y up. One pixel is one canvas unit.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace engine {
class Log;
class Object;
class Prefs;
class Scene;
}  // namespace engine

namespace app {

// A float in the shortest form that reads back to the same float (0.84, not
// 0.8399999737739563). JSON has no NaN or infinity: those read as null, so one odd value
// cannot break an answer.
nlohmann::json FloatJson(float v);

engine::Vec2 PixelToCanvas(double x, double y);
engine::Vec2 CanvasToPixel(engine::Vec2 canvas);
// [x, y, w, h] in pixels, top-left origin, of the object's rectangle (rotation ignored).
nlohmann::json ScreenRect(const engine::Object& o);
// The centre of the object's rectangle, in canvas units.
engine::Vec2 CanvasCentre(const engine::Object& o);

// The object description of the driver's `find` answer.
nlohmann::json DescribeObject(const engine::Object& o);

// The answers of the driver's read-only questions, shared with the browser page's debug
// hook: `state`, `find` (by path), `prefs`, `save_file` and `log`.
nlohmann::json SharedStateAnswer(engine::Scene& scene);
nlohmann::json FindAnswer(engine::Scene& scene, const std::string& path);
nlohmann::json PrefsAnswer(const engine::Prefs& prefs);
nlohmann::json SaveFileAnswer(const std::string& path);
nlohmann::json LogAnswer(const engine::Log& log);

}  // namespace app
