// The treasure box's scene content: the box template "Prefabs/BtnTreasureBox", its path
// "TreasureBoxPosition" and the reward dialog "ImgPromptTreasureBox".
//
// The path runs along the top of the field, in the band between the boost row and the top
// row of hero positions: a box walking there never covers a position, a hero standing on
// one or a boost button, so it never takes a drop or a tap meant for them. It comes in from
// the right, paces the band twice to and fro so that it stays in view for over twenty
// seconds of game time, and vanishes at waypoint 1, just off-screen left.
#include <iterator>
#include <string>

#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/core/names.h"
#include "game/rewards/prompt_layer.h"
#include "game/rewards/treasure_box_controller.h"

namespace content {

using namespace kit;

namespace {

constexpr float kPathY = 1066;
constexpr Vec2 kBoxSize{70, 60};
// Waypoints in the order the path holds them: 0 ends the path, 1 is where the box vanishes,
// the last is where it appears; the box walks them from the last down (150 units a second).
constexpr float kWaypointX[] = {-120, -50, 670, 50, 670, 50, 780};

}  // namespace

void RegisterTreasureBoxTemplate(engine::Resources& resources) {
  resources.RegisterTemplate(game::templates::kTreasureBox, [](engine::Object& root) {
    root.SetSize(kBoxSize);
    root.Add<engine::Image>()->SetSprite(sprite::TreasureBox);
    root.Add<engine::Button>();
    root.Add<game::TreasureBoxController>();
  });
}

void BuildTreasureBox(engine::Object& canvas) {
  engine::Object& path = *MakeObject(canvas, game::objects::kTreasureBoxPath, {360, kPathY}, {720, 10});
  for (size_t i = 0; i < std::size(kWaypointX); ++i)
    MakeObject(path, "Point" + std::to_string(i), {kWaypointX[i], kPathY}, {1, 1});

  // The reward dialog over the whole screen.
  const Vec2 centre{360, 700};
  engine::Object& dialog = *MakeObject(canvas, game::objects::kTreasureBoxDialog, {360, 640}, {720, 1280});
  MakeImage(dialog, "Shade", {360, 640}, {720, 1280}, "", colour::Shade);
  MakeFrame(dialog, "Panel", centre, {520, 460});
  MakeDecor(dialog, "Ribbon", {360, 930}, {320, 70}, sprite::Ribbon);
  MakeText(dialog, "TxtTitle", {360, 934}, {280, 48}, "Treasure!", 30, colour::Cream)->bold = true;
  MakeDecor(dialog, game::objects::kBoxPicture, {360, 800}, {120, 120}, "Sprite/Gold");
  engine::Text* info = MakeText(dialog, game::objects::kBoxText, {360, 690}, {460, 60}, "", 32, colour::DarkBrown);
  info->bold = true;
  info->outline = {0, 0, 0, 0};
  MakeText(dialog, "TxtHint", {360, 640}, {460, 36}, "Watch a short video to take it home.", 20,
           {0.45f, 0.32f, 0.20f, 1})
      ->outline = {0, 0, 0, 0};
  // Wide: the breathing pulse shows it at 70 to 85 percent of its size.
  engine::Object& confirm =
      MakeButton(dialog, game::objects::kBoxConfirm, {360, 545}, {300, 100}, sprite::ButtonGreen)->object();
  MakeDecor(confirm, "Video", {270, 547}, {56, 56}, sprite::Video);
  MakeText(confirm, "Text", {390, 547}, {180, 70}, "Take it!", 32, colour::Cream)->bold = true;
  MakeButton(dialog, game::objects::kBoxClose, {596, 906}, {60, 60}, sprite::Close, Color::White());
  dialog.Add<game::PromptLayer>();
  dialog.SetActive(false);
}

}  // namespace content
