#include "content/scene/setting_panel.h"

#include <string>

#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/platform/audio_manger.h"
#include "game/platform/setting_panel.h"

namespace content {

using namespace kit;

namespace {

// The synthesized effects are "Sound/0.wav".."Sound/14.wav"; clip n is effect n.
constexpr int kEffectClips = 15;

const std::string kMusicIcon = "Sprite/icon/music";
const std::string kMusicOffIcon = "Sprite/icon/music_off";

// Sprites with their own colours are drawn untinted.
engine::Image* MakeSprite(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                          const std::string& sprite, bool sliced = false) {
  engine::Image* image = MakeImage(parent, name, center, size, sprite, Color::White());
  image->catchesPointer = false;
  if (sliced) image->type = engine::Image::Type::Sliced;
  return image;
}

// One half of the On / Off pair: a grey button face, the coloured face shown while on
// (the toggle's graphic) and the label on top of both.
engine::Toggle* MakeChoice(engine::Object& parent, const std::string& name, Vec2 center, const std::string& label,
                           const std::string& onFace, const std::string& icon, engine::ToggleGroup& group) {
  const Vec2 size{170, 70};
  engine::Image* face = MakeImage(parent, name, center, size, sprite::ButtonGrey, Color::White());
  face->type = engine::Image::Type::Sliced;
  engine::Object& o = face->object();
  engine::Object& checkmark = MakeSprite(o, "Checkmark", center, size, onFace, true)->object();
  MakeSprite(o, "Icon", {center.x - 42, center.y + 2}, {40, 40}, icon);
  engine::Text* text = MakeText(o, "Text", {center.x + 20, center.y + 2}, {90, 56}, label, 30, colour::Cream);
  text->bold = true;
  auto* toggle = o.Add<engine::Toggle>();
  toggle->graphic = &checkmark;
  toggle->group = &group;
  checkmark.SetActive(false);  // the dialog switches the stored choice on when it opens
  return toggle;
}

void BuildSettingPanel(engine::Object& root) {
  // Laid out around wherever the dialog is spawned (the centre of "Canvas").
  root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  const Vec2 c = root.position();
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };

  auto* shade = root.Add<engine::Image>();
  shade->color = colour::Shade;  // catches the pointer: presses behind the dialog are swallowed

  engine::Object& panel = MakeSprite(root, "Panel", at(0, 20), {540, 360}, sprite::Panel, true)->object();
  engine::Object& ribbon = MakeSprite(panel, "Ribbon", at(0, 196), {340, 74}, sprite::Ribbon)->object();
  engine::Text* title = MakeText(ribbon, "TxtTitle", at(0, 202), {300, 56}, "Settings", 34, colour::Cream);
  title->bold = true;

  // The music row: icon, label, then the exclusive On / Off pair beneath.
  engine::Object& row = MakeSprite(panel, "MusicRow", at(0, 30), {460, 210}, sprite::Slot, true)->object();
  MakeSprite(row, "MusicIcon", at(-62, 90), {48, 48}, kMusicIcon);
  MakeText(row, "TxtMusic", at(40, 90), {140, 48}, "Music", 32, colour::DarkBrown, engine::TextAnchor::MiddleLeft)
      ->outline = Color{0, 0, 0, 0};
  auto* group = row.Add<engine::ToggleGroup>();
  engine::Toggle* on = MakeChoice(row, "musicTrueBtn", at(-95, 0), "On", sprite::ButtonGreen, kMusicIcon, *group);
  engine::Toggle* off = MakeChoice(row, "musicFlaseBtn", at(95, 0), "Off", sprite::ButtonOrange, kMusicOffIcon, *group);
  MakeText(panel, "TxtHint", at(0, -108), {420, 30}, "Sound effects always play.", 20, {0.45f, 0.32f, 0.20f, 1})
      ->outline = Color{0, 0, 0, 0};
  // Whether the browser keeps the saves; the dialog fills it in, or hides it on the desktop.
  MakeText(panel, "TxtStorage", at(0, -136), {480, 26}, "", 18, {0.45f, 0.32f, 0.20f, 1})->outline = Color{0, 0, 0, 0};

  // The dialog's own child, at the panel's top-right corner.
  MakeButton(root, "CloseBtn", at(248, 178), {64, 64}, sprite::Close, Color::White());

  auto* dialog = root.Add<game::settingPanel>();
  dialog->musicTrueBtn = on;
  dialog->musicFlaseBtn = off;
}

}  // namespace

void BuildAudioManger(engine::Scene& scene) {
  engine::Object* o = scene.CreateObject("AudioManger");
  o->Add<game::EffectSource>();
  auto* manager = o->Add<game::AudioManger>();
  manager->AudioSource = o->CreateChild("MusicSource")->Add<game::MusicSource>();
  manager->AudioSource_2 = o->CreateChild("MusicSource_2")->Add<game::MusicSource>();
  for (int i = 0; i < kEffectClips; ++i) manager->allSourse.push_back(i);
}

void RegisterSettingPanelTemplate(engine::Resources& resources) {
  resources.RegisterTemplate(game::templates::kSettingPanel, BuildSettingPanel);
}

}  // namespace content
