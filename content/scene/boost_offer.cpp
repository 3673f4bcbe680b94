// Boost content: the offer dialogs "AllPanel/advertisingPanel" (a boost's first offer) and
// "AllPanel/advertisingPanel2" (every later one), and the boost effects over the heroes.
#include <string>

#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/skills/advertising_panel.h"

namespace content {

using namespace kit;

namespace {

// A full-screen dialog laid out around wherever it is spawned (the centre of "Canvas"):
// a shade that swallows presses, the panel, the title ribbon "bgImg" with its "Text", and
// the close button "CloseBtn". Returns the offset helper's centre.
Vec2 BuildDialogFrame(engine::Object& root, Vec2 panelSize, const std::string& title) {
  root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  const Vec2 c = root.position();
  root.Add<engine::Image>()->color = colour::Shade;
  engine::Image* panel = MakeDecor(root, "Panel", c, panelSize, sprite::Panel);
  panel->type = engine::Image::Type::Sliced;
  panel->catchesPointer = true;
  const Vec2 top{c.x, c.y + panelSize.y / 2};
  engine::Object& ribbon = MakeDecor(root, "bgImg", top, {340, 74}, sprite::Ribbon)->object();
  MakeText(ribbon, "Text", {top.x, top.y + 6}, {300, 56}, title, 32, colour::Cream)->bold = true;
  return c;
}

void BuildOffer(engine::Object& root, bool firstOffer) {
  const Vec2 c = BuildDialogFrame(root, {580, 500}, "");
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };

  MakeText(root, "Text", at(0, 110), {500, 150}, "", 24, colour::DarkBrown);

  // The advertisement button: the long grant. Its text is the grant's duration.
  engine::Button* ad = MakeButton(root, game::templates::kOfferWatch, at(-130, -60), {220, 110}, sprite::ButtonGreen);
  MakeDecor(ad->object(), "Video", at(-196, -60), {52, 52}, sprite::Video);
  MakeText(ad->object(), "Text", at(-108, -60), {150, 90},
           "Duration\xEF\xBC\x9A\n"
           "30:00",
           24, colour::Cream)
      ->bold = true;

  // The free button, and in its place while the free use cools down, the cooldown.
  engine::Button* free = MakeButton(root, game::templates::kOfferFree, at(130, -60), {220, 110}, sprite::ButtonBlue);
  MakeText(free->object(), "Text", at(130, -60), {190, 90},
           "Free\n"
           "02:00",
           24, colour::Cream)
      ->bold = true;
  engine::Button* cooling = MakeButton(root, "CuttimeBut", at(130, -60), {220, 110}, sprite::ButtonGrey);
  MakeText(cooling->object(), "Text", at(130, -60), {190, 90}, "00:00:00", 26, colour::Cream)->bold = true;
  cooling->object().SetActive(false);

  MakeText(root, "TxtHint", at(0, -170), {520, 40},
           firstOffer ? "Watch a short video for the long boost, or take it free for 2 minutes."
                      : "Boosts stack: a new one adds to the time left.",
           20, {0.45f, 0.32f, 0.20f, 1});

  engine::Button* close =
      MakeButton(root, game::templates::kOfferClose, at(270, 230), {64, 64}, sprite::Close, Color::White());
  auto* panel = root.Add<game::advertisingPanel>();
  panel->trueBtn = ad;
  panel->falseBtn = free;
  panel->CuttimeBut = cooling;
  engine::Ref<game::advertisingPanel> ref(panel);
  close->onClick.AddListener([ref] {
    if (ref) ref->ClosePanelOnclick();
  });
}

void BuildBoostEffect(engine::Object& root, const std::string& sprite) {
  root.SetSize({110, 110});
  auto* image = root.Add<engine::Image>();
  image->SetSprite(sprite);
  image->catchesPointer = false;
}

}  // namespace

void RegisterBoostTemplates(engine::Resources& resources) {
  using namespace game::templates;
  resources.RegisterTemplate(kAdvertisingPanel, [](engine::Object& root) { BuildOffer(root, true); });
  resources.RegisterTemplate(kAdvertisingPanel2, [](engine::Object& root) { BuildOffer(root, false); });
  resources.RegisterTemplate(kViolentEffect, [](engine::Object& root) { BuildBoostEffect(root, "Sprite/fx/rage"); });
  resources.RegisterTemplate(kWildEffect, [](engine::Object& root) { BuildBoostEffect(root, "Sprite/fx/burst"); });
}

}  // namespace content
