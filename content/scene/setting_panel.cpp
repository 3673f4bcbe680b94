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

// The save-code part of the dialog: Copy and Load, the field that shows a copied code and
// takes a pasted one, and (in a page) a file to save and one to open.
void BuildSaveCodeRows(engine::Object& panel, Vec2 c) {
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };
  const Color hint{0.45f, 0.32f, 0.20f, 1};
  engine::Object& row = MakeSprite(panel, "SaveCodeRow", at(0, -125), {500, 390}, sprite::Slot, true)->object();
  MakeText(row, "TxtSaveCode", at(0, 40), {440, 44}, "Save code", 30, colour::DarkBrown)->outline = Color{0, 0, 0, 0};
  MakeButton(row, "BtnCopyCode", at(-115, -25), {220, 66}, sprite::ButtonGreen, "Copy save code", 24);
  MakeButton(row, "BtnLoadCode", at(115, -25), {220, 66}, sprite::ButtonOrange, "Load save code", 24);

  engine::Image* box = MakeFrame(row, "InputSaveCode", at(0, -135), {460, 130}, sprite::PanelDark);
  auto* field = box->object().Add<engine::InputField>();
  field->textComponent = MakeText(box->object(), "Text", at(0, -135), {440, 120}, "", 16, colour::Cream);
  field->textComponent->richText = false;
  field->placeholder = MakeText(box->object(), "Placeholder", at(0, -135), {440, 110},
                                "Tap to paste a save code, or copy yours", 20, {0.85f, 0.8f, 0.7f, 0.8f});

  // A page offers files in this place; elsewhere the dialog shows the hint there instead.
  engine::Object& files = *MakeObject(row, game::templates::kSettingCodeFiles, at(0, -245), {460, 60});
  MakeButton(files, "BtnSaveCodeFile", at(-115, -245), {220, 56}, sprite::ButtonGrey, "Save as file", 22);
  MakeButton(files, "BtnOpenCodeFile", at(115, -245), {220, 56}, sprite::ButtonGrey, "Open file", 22);
  MakeText(row, game::templates::kSettingCodeHint, at(0, -245), {460, 40}, "Moves your game to another device.", 20,
           hint)
      ->outline = Color{0, 0, 0, 0};
}

void BuildSettingPanel(engine::Object& root) {
  // Laid out around wherever the dialog is spawned (the centre of "Canvas").
  root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  const Vec2 c = root.position();
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };

  auto* shade = root.Add<engine::Image>();
  shade->color = colour::Shade;  // catches the pointer: presses behind the dialog are swallowed

  engine::Object& panel = MakeSprite(root, "Panel", at(0, 35), {560, 750}, sprite::Panel, true)->object();
  engine::Object& ribbon = MakeSprite(panel, "Ribbon", at(0, 406), {340, 74}, sprite::Ribbon)->object();
  engine::Text* title = MakeText(ribbon, "TxtTitle", at(0, 412), {300, 56}, "Settings", 34, colour::Cream);
  title->bold = true;

  // The music row: icon, label, then the exclusive On / Off pair beneath.
  engine::Object& row = MakeSprite(panel, "MusicRow", at(0, 235), {460, 210}, sprite::Slot, true)->object();
  MakeSprite(row, "MusicIcon", at(-62, 295), {48, 48}, kMusicIcon);
  MakeText(row, "TxtMusic", at(40, 295), {140, 48}, "Music", 32, colour::DarkBrown, engine::TextAnchor::MiddleLeft)
      ->outline = Color{0, 0, 0, 0};
  auto* group = row.Add<engine::ToggleGroup>();
  engine::Toggle* on = MakeChoice(row, "musicTrueBtn", at(-95, 205), "On", sprite::ButtonGreen, kMusicIcon, *group);
  engine::Toggle* off =
      MakeChoice(row, "musicFlaseBtn", at(95, 205), "Off", sprite::ButtonOrange, kMusicOffIcon, *group);
  MakeText(panel, "TxtHint", at(0, 105), {420, 30}, "Sound effects always play.", 20, {0.45f, 0.32f, 0.20f, 1})
      ->outline = Color{0, 0, 0, 0};
  // Whether the browser keeps the saves; the dialog fills it in, or hides it on the desktop.
  MakeText(panel, game::templates::kSettingStorage, at(0, -136), {480, 26}, "", 18, {0.45f, 0.32f, 0.20f, 1})->outline =
      Color{0, 0, 0, 0};

  BuildSaveCodeRows(panel, c);

  // The dialog's own child, at the panel's top-right corner.
  MakeButton(root, game::templates::kSettingClose, at(258, 388), {64, 64}, sprite::Close, Color::White());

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
