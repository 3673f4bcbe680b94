// The battle area: heroes stand on the left in a grid of 5 rows by 3 columns and face right;
// monsters slide in from the right onto their anchors.
#include "content/scene/battle_monsters.h"
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "game/core/names.h"

namespace content {

using namespace kit;

namespace {

constexpr int kRows = 5, kColumns = 3;
// The top row leaves the band under the boost row free for the treasure box's path.
constexpr float kTopRowY = 975, kRowStep = 113;
constexpr float kLeftColumnX = 70, kColumnStep = 115;
constexpr Vec2 kPosSize{104, 104};

Vec2 FieldPosition(int index) {
  int row = index / kColumns, column = index % kColumns;
  return {kLeftColumnX + kColumnStep * column, kTopRowY - kRowStep * row};
}

// Monster anchors 0..6 zig-zag down the right side; 7 is the boss, 8 the boss-entry effect
// (also used by skills and the tutorial). The boss stands far enough from the right edge
// that its hit and death animations never push it off the canvas.
constexpr Vec2 kBossAnchors[9] = {
    {470, 955}, {620, 895}, {470, 835}, {620, 765}, {470, 695}, {620, 625}, {470, 555}, {545, 755}, {540, 675},
};

}  // namespace

void BuildBattleField(engine::Object& ui) {
  // The stage background fills the screen; the game manager picks its sprite by stage.
  MakeImage(ui, "ImgBg", {360, 640}, {720, 1280}, "Sprite/imgbg1")->catchesPointer = false;

  // Faint ground marks so the player sees where a hero can stand; the positions' own
  // highlights stay invisible until a drag or the tutorial lights them.
  engine::Object* marks = MakeObject(ui, "PosMarks", {195, 770}, {360, 620});
  for (int i = 0; i < kRows * kColumns; ++i) {
    Vec2 p = FieldPosition(i);
    MakeImage(*marks, "PosMark" + std::to_string(i), {p.x, p.y - 30}, {100, 50}, sprite::PosHighlight,
              {0.15f, 0.1f, 0.05f, 0.35f})
        ->catchesPointer = false;
  }

  // The ground of the battle takes the pointer (it shows nothing), so that a boost card or
  // a hero dropped on open ground lands on the field rather than on nothing.
  MakeImage(ui, "BattleGround", {360, 750}, {720, 640}, "", colour::Clear);

  engine::Object* field = MakeObject(ui, game::objects::kField, {195, 770}, {360, 620});
  for (int i = 0; i < kRows * kColumns; ++i) {
    engine::Image* highlight = MakeImage(*field, game::objects::FieldPositionName(i), FieldPosition(i), kPosSize,
                                         sprite::PosHighlight, {1, 1, 1, 0});
    highlight->preserveAspect = true;
    highlight->object().SetTag("Pos");
    // Heroes stand on the position's point with their feet below it: the rectangle (the
    // highlight and the drop area) hangs lower, over the ground mark at the feet.
    highlight->object().SetPivot({0.5f, 0.8f});
  }

  engine::Object* boss = MakeObject(ui, game::objects::kBossAnchors, {560, 770}, {320, 620});
  for (int i = 0; i < 9; ++i) MakeObject(*boss, "bossPos" + std::to_string(i), kBossAnchors[i], {10, 10});
  AttachBossController(*boss);
}

}  // namespace content
