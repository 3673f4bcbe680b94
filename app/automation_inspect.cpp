/*
 * Reads objects, shared fields, settings, the save file and the log, and turns them into JSON for
 * the driver's answers. Floats go through one conversion that keeps them short and replaces values
 * JSON cannot hold. One fixed frame mapping links pixels, which clients use, with canvas units,
 * which the scene uses. Missing objects and files are reported as ordinary answers, not as errors.
 */
#include "app/automation_inspect.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/component.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/paint/canvas_fit.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"

namespace app {

using nlohmann::json;

namespace {

// The frame the driver and the screenshots share: the canvas at one pixel per unit.
const engine::CanvasFit kFrame =
    engine::FitCanvas(static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));

json Number(float v) { return FloatJson(v); }
json Pair(engine::Vec2 v) { return json::array({Number(v.x), Number(v.y)}); }

json FieldToJson(const engine::FieldValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        // JSON has no NaN or infinity, so such a double becomes null. The other alternatives
        // convert directly.
        if constexpr (std::is_same_v<T, double>)
          return std::isfinite(x) ? json(x) : json(nullptr);
        else
          return json(x);
      },
      v);
}

template <class T>
T* First(const engine::Object& o) {
  // Null when the object has no such component, which DescribeObject relies on to choose its
  // fallbacks.
  return o.Get<T>();
}

// Whatever is neither int nor float is called a string. PrefsValue makes the same assumption, and
// its std::get would throw on a further alternative, so the two must change together.
const char* PrefsTypeName(const engine::Prefs::Value& v) {
  if (std::holds_alternative<int>(v)) return "int";
  if (std::holds_alternative<float>(v)) return "float";
  return "string";
}

json PrefsValue(const engine::Prefs::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return FloatJson(*f);
  return std::get<std::string>(v);
}

}  // namespace

json FloatJson(float v) {
  if (!std::isfinite(v)) return nullptr;
  // Tries 6, 7 and then 8 significant digits and keeps the first that reads back to the same
  // float. For 0.84 the first try already prints "0.84", as %g drops trailing zeros.
  for (int digits = 6; digits < 9; ++digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    const double shortest = std::strtod(text, nullptr);
    // Compared as float, because the parsed double nearly always differs from the widened value in
    // its last digits.
    if (static_cast<float>(shortest) == v) return shortest;
  }
  // Some floats need 9 digits. These are given as the exact double, which also reads back to the
  // same float.
  return static_cast<double>(v);
}

engine::Vec2 PixelToCanvas(double x, double y) { return kFrame.ToCanvas(static_cast<float>(x), static_cast<float>(y)); }

engine::Vec2 CanvasToPixel(engine::Vec2 c) { return {kFrame.PixelX(c.x), kFrame.PixelY(c.y)}; }

json ScreenRect(const engine::Object& o) {
  const engine::Rect r = o.worldRect();
  // The rectangle's top edge (canvas y + h) is its top-left pixel row.
  const engine::Vec2 topLeft = CanvasToPixel({r.x, r.y + r.h});
  return json::array({Number(topLeft.x), Number(topLeft.y), Number(r.w * kFrame.scale), Number(r.h * kFrame.scale)});
}

engine::Vec2 CanvasCentre(const engine::Object& o) {
  const engine::Rect r = o.worldRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The keys are the same for each object: where the component behind one is missing, its value is
// null, so clients need not test for the key.
json DescribeObject(const engine::Object& o) {
  json d = json::object();
  d["name"] = o.name();
  d["path"] = o.path();
  d["activeSelf"] = o.ownActive();
  d["activeInHierarchy"] = o.activeInTree();
  d["tag"] = o.tag();
  d["childCount"] = o.childCount();
  json children = json::array();
  for (int i = 0; i < o.childCount(); ++i) children.push_back(o.child(i)->name());
  d["children"] = std::move(children);
  json components = json::array();
  for (const auto& c : o.components()) components.push_back(c->typeName());
  d["components"] = std::move(components);
  d["world"] = Pair(o.position());
  d["local"] = Pair(o.localPosition());
  d["scale"] = Pair(o.scale());
  d["rotation"] = Number(o.rotation());
  d["size"] = Pair(o.size());
  d["screenRect"] = ScreenRect(o);

  const auto* text = First<engine::Text>(o);
  const auto* input = First<engine::InputField>(o);
  // A Text component on the object itself takes precedence over an input field.
  if (text)
    d["text"] = text->text();
  else if (input)
    d["text"] = input->text();
  else
    d["text"] = nullptr;

  const auto* image = First<engine::Image>(o);
  // An image without a sprite name reads as null, just like an object without an image.
  d["sprite"] = image && !image->sprite().empty() ? json(image->sprite()) : json(nullptr);

  const auto* graphic = First<engine::Graphic>(o);
  const auto* group = First<engine::CanvasGroup>(o);
  if (graphic) {
    const engine::Color c = graphic->color;
    d["color"] = json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
  } else {
    d["color"] = nullptr;
  }
  // A canvas group's alpha hides that of a graphic on the same object. Neither is multiplied with
  // the other or with that of a parent.
  if (group)
    d["alpha"] = Number(group->alpha);
  else if (graphic)
    d["alpha"] = Number(graphic->alpha());
  else
    d["alpha"] = nullptr;

  const auto* button = First<engine::Button>(o);
  const auto* toggle = First<engine::Toggle>(o);
  const auto* slider = First<engine::Slider>(o);
  const auto* scrollbar = First<engine::Scrollbar>(o);
  // The first component found in this order decides, so a button's flag is reported even when a
  // canvas group beside it holds another. A scrollbar alone gives null.
  if (button)
    d["interactable"] = button->interactable;
  else if (toggle)
    d["interactable"] = toggle->interactable;
  else if (slider)
    d["interactable"] = slider->interactable;
  else if (input)
    d["interactable"] = input->interactable;
  else if (group)
    d["interactable"] = group->interactable;
  else
    d["interactable"] = nullptr;
  d["isOn"] = toggle ? json(toggle->isOn()) : json(nullptr);
  // For a scrollbar "value" carries its size, not a position.
  if (slider)
    d["value"] = Number(slider->value());
  else if (scrollbar)
    d["value"] = Number(scrollbar->size);
  else
    d["value"] = nullptr;

  json fields = json::object();
  for (const auto& c : o.components()) {
    // A fresh list for each component, so that plain field names get the right component name in
    // front.
    engine::FieldList list;
    c->DescribeFields(list);
    for (auto& [name, value] : list.items) {
      // Components may name a field plainly or as "Component.field"; the answer always
      // carries the component's name in front.
      const std::string key = name.find('.') == std::string::npos ? std::string(c->typeName()) + "." + name : name;
      // Two components of the same type share their keys, and the later one overwrites the
      // earlier.
      fields[key] = FieldToJson(value);
    }
  }
  d["fields"] = std::move(fields);
  return d;
}

json SharedStateAnswer(engine::Scene& scene) {
  json fields = json::object();
  for (const auto& f : game::SharedFields()) fields[f.name] = f.get(scene);
  return {{"fields", std::move(fields)}, {"timeScale", scene.time().speed}, {"frameCount", scene.time().frameCount}};
}

// A missing object, or an empty path, is a normal answer with "found" false, so clients can ask
// whether something exists.
json FindAnswer(engine::Scene& scene, const std::string& path) {
  engine::Object* o = path.empty() ? nullptr : scene.Find(path);
  if (!o) return {{"found", false}};
  return {{"found", true}, {"object", DescribeObject(*o)}};
}

json PrefsAnswer(const engine::Prefs& prefs) {
  json all = json::object();
  // The type is sent beside the value because a JSON number alone would not show whether the
  // setting is an int or a float.
  for (const auto& [key, value] : prefs.all())
    all[key] = {{"type", PrefsTypeName(value)}, {"value", PrefsValue(value)}};
  return {{"prefs", std::move(all)}};
}

json SaveFileAnswer(const std::string& path) {
  const bool exists = engine::FileExists(path);
  // The text is null both for a missing file and for one that could not be read; "exists" tells
  // the two apart.
  const auto text = exists ? engine::ReadTextFile(path) : std::nullopt;
  return {{"path", path}, {"exists", exists}, {"text", text ? json(*text) : json(nullptr)}};
}

json LogAnswer(const engine::Log& log) {
  json lines = json::array();
  // Any level other than Error is reported as "info".
  for (const auto& l : log.Recent())
    lines.push_back({{"level", l.level == engine::LogLevel::Error ? "error" : "info"}, {"text", l.text}});
  return {{"lines", std::move(lines)}};
}

}  // namespace app
