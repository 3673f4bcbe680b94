// The guided first hunt's scene content: the object "NewbieGuide" under the game manager's
// object, switched off until a first start switches it on, drawn over everything but the
// prompt banner. Its children, back to front:
//   BlackBg     a dark full-screen image that takes every press while the Warrior talks
//   ChoseBlack  dark pieces around two holes, the Warrior's portrait and the field position
//               the hand points at, so that only the Warrior can be dragged and only there
//   Promt       the speech bubble: the Warrior's face and his words
//   halo_1      the target marker on that field position
//   halo        the pointing hand, with its "IsTrue" press
#include <algorithm>
#include <string>

#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/rewards/newbie_guide.h"

namespace content {

using namespace kit;

namespace {

constexpr Vec2 kScreenCentre{360, 640};
constexpr Vec2 kScreen{720, 1280};
constexpr Color kDark{0, 0, 0, 0.55f};
constexpr const char* kHandController = "guide/hand";
constexpr float kHoleMargin = 6;
constexpr float kHeroHeight = 80;  // how far a hero's head reaches above the point he stands on

// The press the hand makes before each move: a quick dip and back.
void RegisterHandController() {
  engine::AnimatorController hand;
  engine::AnimationClip press;
  press.duration = 0.35f;
  engine::AnimationKey rest, down;
  down.t = 0.45f;
  down.scale = {0.82f, 0.82f};
  down.rotation = 8;
  engine::AnimationKey back;
  back.t = 1;
  press.keys = {rest, down, back};
  hand.clips["IsTrue"] = press;
  engine::Animator::RegisterController(kHandController, hand);
}

engine::Rect Grown(engine::Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// A dark piece over the rectangle from (x0, y0) to (x1, y1), if it has any size.
void Piece(engine::Object& parent, const std::string& name, float x0, float y0, float x1, float y1) {
  if (x1 <= x0 || y1 <= y0) return;
  MakeImage(parent, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, "", kDark);
}

// The screen, dark but for two holes: one lower (the portrait), one above it (the position).
// Over the part of the upper hole above `takesDropsBelow` lies a clear piece that takes the
// pointer too: the hole shows the whole hero standing there, but only the position itself
// (and the hero's body on it) takes a drop, never the row above.
void BuildChoseBlack(engine::Object& chose, engine::Rect low, engine::Rect high, float takesDropsBelow) {
  const float w = kScreen.x, h = kScreen.y;
  Piece(chose, "Top", 0, high.y + high.h, w, h);
  Piece(chose, "BesideTarget", 0, high.y, high.x, high.y + high.h);
  Piece(chose, "RightOfTarget", high.x + high.w, high.y, w, high.y + high.h);
  Piece(chose, "Between", 0, low.y + low.h, w, high.y);
  Piece(chose, "BesidePortrait", 0, low.y, low.x, low.y + low.h);
  Piece(chose, "RightOfPortrait", low.x + low.w, low.y, w, low.y + low.h);
  Piece(chose, "Bottom", 0, 0, w, low.y);
  if (takesDropsBelow < high.y + high.h)
    MakeImage(chose, "AboveTarget", {high.x + high.w / 2, (takesDropsBelow + high.y + high.h) / 2},
              {high.w, high.y + high.h - takesDropsBelow}, "", {0, 0, 0, 0});
}

void BuildSpeech(engine::Object& guide) {
  engine::Object& promt = MakeFrame(guide, "Promt", {380, 760}, {620, 270}, "Sprite/ui/speech")->object();
  promt.Get<engine::Image>()->catchesPointer = false;
  MakeDecor(promt, "Tail", {150, 612}, {40, 40}, "Sprite/ui/speech_tail");
  engine::Text* words =
      MakeText(promt, "TxtWords", {430, 760}, {470, 240}, "", 24, colour::DarkBrown, engine::TextAnchor::MiddleLeft);
  words->outline = {0, 0, 0, 0};
  MakeDecor(promt, "Face", {130, 790}, {110, 110}, "Sprite/swordIcon_1");
  promt.SetActive(false);
}

}  // namespace

void BuildNewbieGuide(engine::Object& ui, game::UIManager& manager) {
  RegisterHandController();
  engine::Object& guideObject = *MakeObject(ui, game::objects::kNewbieGuide, kScreenCentre, kScreen);
  auto* guide = guideObject.Add<game::NewbieGuide>();

  engine::Image* black = MakeImage(guideObject, "BlackBg", kScreenCentre, kScreen, "", {0, 0, 0, 0});
  black->object().SetActive(false);
  guide->BlackBg = black;

  // The holes: the Warrior's portrait, and the position the hand points at with room for
  // the hero who will stand there.
  engine::Object* row = manager.HeroAttribute.empty() ? nullptr : manager.HeroAttribute[0].get();
  engine::Object* target = ui.Find(game::objects::Path(
      {game::objects::kField, game::objects::FieldPositionName(game::NewbieGuide::kTargetPosition)}));
  engine::Object& chose = *MakeObject(guideObject, game::objects::kGuideShade, kScreenCentre, kScreen);
  if (row && target) {
    const engine::Rect position = Grown(target->worldRect(), kHoleMargin);
    engine::Rect withHero = position;
    withHero.h = std::max(position.h, target->position().y + kHeroHeight - position.y);
    BuildChoseBlack(chose, Grown(row->worldRect(), kHoleMargin), withHero, position.y + position.h);
  } else {
    ui.scene().log().Error("NewbieGuide: no Warrior row or target position to leave open");
    Piece(chose, "All", 0, 0, kScreen.x, kScreen.y);
  }
  chose.SetActive(false);
  guide->ChoseBlack = &chose;

  BuildSpeech(guideObject);
  guide->Promt = guideObject.Find("Promt");

  // The marker on the target position's ground mark, and the hand that moves onto it.
  const engine::Rect spot = target ? target->worldRect() : engine::Rect{18, 440, 104, 104};
  engine::Image* marker = MakeImage(guideObject, game::objects::kGuideMarker,
                                    {spot.x + spot.w / 2, spot.y + spot.h / 2}, {96, 96}, "Sprite/ui/target");
  marker->catchesPointer = false;
  marker->object().SetActive(false);
  guide->halo_1 = &marker->object();
  engine::Image* hand = MakeImage(guideObject, "halo", {72, 250}, {100, 100}, "Sprite/ui/hand");
  hand->catchesPointer = false;
  hand->object().SetPivot({0.2f, 0.8f});  // the fingertip: where the hand is, it points
  hand->object().Add<engine::Animator>()->SetController(kHandController);
  hand->object().SetActive(false);
  guide->halo = &hand->object();

  guideObject.SetActive(false);
}

}  // namespace content
