#include "game/platform/drop_down_layer.h"

#include "engine/object.h"
#include "engine/tween.h"
#include "game/core/names.h"

namespace game {

namespace {

constexpr const char* kSetBtn = "SetBtn";

engine::Object* Ancestor(engine::Object& o, int generations) {
  engine::Object* a = &o;
  for (int i = 0; i < generations && a; ++i) a = a->parent();
  return a;
}

}  // namespace

std::optional<float> DropDownLayer::OpenX(std::string_view name) {
  if (name == "achievementBtn") return 180.0f;
  if (name == "BtnGift") return 310.0f;
  if (name == "BtnVIP") return 440.0f;
  return std::nullopt;
}

void DropDownLayer::InvokeX() {
  engine::Object& entry = object();
  // Opening again right after a close keeps the list: the close's pending hide is dropped,
  // and a slide still running gives way to the new one.
  CancelCall(kSetBtn);
  engine::Tween::KillAll(entry);
  entry.SetLocalPosition({kClosedX, entry.localPosition().y});
  if (const auto x = OpenX(entry.name())) engine::Tween::LocalMoveX(entry, *x, kOpenSeconds);
}

void DropDownLayer::InvokeY() {
  engine::Tween::KillAll(object());
  engine::Tween::LocalMoveX(object(), kClosedX, kCloseSeconds);
  CallLater(kSetBtn, kHideAfter, [this] { SetBtn(); });
}

void DropDownLayer::SetBtn() {
  // entry -> Content -> Viewport -> Template -> BtnFunction
  if (engine::Object* menu = Ancestor(object(), 4)) {
    if (engine::Object* closed = menu->Find(objects::kMenuClosedFace)) closed->SetActive(true);
    if (engine::Object* open = menu->Find(objects::kMenuOpenFace)) open->SetActive(false);
  }
  if (engine::Object* list = Ancestor(object(), 3)) list->SetActive(false);
}

}  // namespace game
