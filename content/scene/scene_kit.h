// Small builders for scene content: objects, images, texts, buttons and sliders placed in
// canvas coordinates (720 x 1280, y up, origin bottom-left), plus the colours and sprite
// names the screens share.
//
//   engine::Object* bar = kit::MakeObject(canvas, "TopBar", {360, 1225}, {720, 110});
//   kit::MakeImage(*bar, "GoldImg", {44, 1236}, {56, 56}, kit::sprite::GoldIcon);
//   kit::MakeText(*bar, "GoldText", {170, 1236}, {200, 50}, "500", 34);
//
// Every position is the object's centre in canvas coordinates, whatever its parent: the
// builders convert to the parent's local space, so screens read as one coordinate system.
#pragma once
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/widgets.h"

namespace content::kit {

using engine::Color;
using engine::Vec2;

// ---- Palette ------------------------------------------------------------------------------
namespace colour {
inline constexpr Color Cream{1.0f, 0.96f, 0.86f, 1};
inline constexpr Color Gold{1.0f, 0.84f, 0.25f, 1};
inline constexpr Color DarkBrown{0.22f, 0.13f, 0.07f, 1};
inline constexpr Color PanelBrown{0.36f, 0.23f, 0.13f, 0.94f};
inline constexpr Color Shade{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr Color BarBack{0.12f, 0.08f, 0.05f, 0.75f};
inline constexpr Color Green{0.35f, 0.78f, 0.30f, 1};
inline constexpr Color Red{0.89f, 0.20f, 0.16f, 1};
inline constexpr Color Blue{0.25f, 0.55f, 0.90f, 1};
inline constexpr Color Lock{0.10f, 0.08f, 0.08f, 0.72f};
inline constexpr Color Clear{1, 1, 1, 0};
}  // namespace colour

// ---- Sprites ------------------------------------------------------------------------------
// Interface sprites by resource path (content/resources/ART.md). They are drawn in their
// final colours, so images show them with a white colour; only Button and BarFill are
// neutral pieces meant to be tinted.
namespace sprite {
inline const std::string GoldIcon = "Sprite/icon/gold";
inline const std::string StoneIcon = "Sprite/icon/stone";
inline const std::string Panel = "Sprite/ui/panel";
inline const std::string PanelDark = "Sprite/ui/panel_dark";
inline const std::string Slot = "Sprite/ui/slot";
inline const std::string Pill = "Sprite/ui/pill";
inline const std::string Ribbon = "Sprite/ui/ribbon";
inline const std::string Button = "Sprite/ui/button";
inline const std::string ButtonGreen = "Sprite/ui/button_green";
inline const std::string ButtonBlue = "Sprite/ui/button_blue";
inline const std::string ButtonOrange = "Sprite/ui/button_orange";
inline const std::string ButtonGrey = "Sprite/ui/button_grey";
inline const std::string Close = "Sprite/ui/close";
inline const std::string Bar = "Sprite/ui/bar";
inline const std::string BarFill = "Sprite/ui/bar_fill";
inline const std::string WaveFill = "Sprite/ui/exp_fill";
inline const std::string StageBadge = "Sprite/ui/stage_badge";
inline const std::string Menu = "Sprite/ui/menu";
inline const std::string RedDot = "Sprite/ui/red_dot";
inline const std::string Padlock = "Sprite/ui/lock";
inline const std::string PosHighlight = "Sprite/ui/pos_highlight";
inline const std::string WaveMark = "Sprite/ui/wave_mark";
inline const std::string WaveSlot = "Sprite/ui/wave_slot";
inline const std::string WaveBoss = "Sprite/ui/wave_boss";
inline const std::string TreasureBox = "Sprite/ui/treasure_box";
inline const std::string Banner = "Sprite/ui/banner";
inline const std::string MoreGold = "Sprite/icon/more_gold";
inline const std::string AtteckSpeed = "Sprite/icon/attack_speed";
inline const std::string Atteck = "Sprite/icon/attack";
inline const std::string Vip = "Sprite/icon/vip";
inline const std::string Achievement = "Sprite/icon/achievement";
inline const std::string Gift = "Sprite/icon/gift";
inline const std::string Video = "Sprite/icon/video";
inline const std::string Auto = "Sprite/icon/auto";
inline const std::string Up = "Sprite/icon/up";
}  // namespace sprite

// ---- Battle layers -------------------------------------------------------------------------
// The object that floating numbers and the dragged skill marker are drawn with
// (engine::DrawInLayer): after the field, the monsters and every effect, before the bars and
// panels of the interface.
inline constexpr const char* kFloatLayer = "FloatLayer";
// The object drawn after the whole canvas: the prompt banner is drawn with it
// (engine::DrawInLayer), over every dialog however late it was opened, and the simulated
// advertisement over the banner.
inline constexpr const char* kTopLayer = "TopLayer";
// The font of sprites that battle numbers are drawn with ("Sprite/font/7").
inline constexpr const char* kNumberFont = "Sprite/font/";

// ---- Builders -----------------------------------------------------------------------------
// An empty object centred at `center` with the rectangle `size`.
engine::Object* MakeObject(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size);
engine::Image* MakeImage(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath, Color color = Color::White());
engine::Text* MakeText(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text,
                       int fontSize, Color color = colour::Cream,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button: an image that takes clicks, with an optional centred label child "Text".
engine::Button* MakeButton(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& spritePath, const std::string& label = "", int fontSize = 26);
// The same with the image tinted (for the neutral sprite::Button).
engine::Button* MakeButton(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& spritePath, Color color, const std::string& label = "",
                           int fontSize = 26);
// A horizontal slider 0..1: background image, child "Fill" (the fill rectangle) and a child
// "Text" centred on it.
engine::Slider* MakeSlider(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& text);
// An image that lets the pointer through: decoration over or beside what takes presses.
engine::Image* MakeDecor(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath, Color color = Color::White());
// A nine-sliced frame (dialog panels, bars, slots).
engine::Image* MakeFrame(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath = sprite::Panel);

// ---- Template parts -----------------------------------------------------------------------
// Templates are built at the origin and spawned wherever the game wants them, so their parts
// sit at local positions relative to the template's root, not at canvas positions.

// An empty part at `local` with the rectangle `size`.
engine::Object* MakePart(engine::Object& parent, const std::string& name, Vec2 local, Vec2 size);
// A part showing `spritePath` that lets the pointer through.
engine::Image* MakePartImage(engine::Object& parent, const std::string& name, Vec2 local, Vec2 size,
                             const std::string& spritePath, Color color = Color::White());

}  // namespace content::kit
