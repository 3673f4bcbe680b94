/*
 * Builds the timed sprite effects of the hero skills, a cast and a strike for each class, and the
 * puff of a disappearing card. Each builder describes its sprites as Piece values; Add turns one
 * into an image with an FxPiece, which plays it as a set of tweens on activation. Nothing
 * coordinates the pieces while they run: a blow and its flash meet only because their delays are
 * worked out to match, so retiming one means retiming what follows it. The registration at the end
 * ties the builders to template names by class index.
 */
#include "content/scene/skill_effects.h"

#include <cmath>
#include <string>

#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/skills/skill_strikes.h"

namespace content {

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Vec2;

// ---- FxPiece ---------------------------------------------------------------------------------

void FxPiece::OnCreate() {
  // The transform the piece was built with is its rest state. OnActivate works from these values
  // and not from the current transform, so a piece left moved, scaled or turned by an earlier run
  // replays from the same place without drifting.
  restPosition_ = object().localPosition();
  restScale_ = object().scale();
  restRotation_ = object().rotation();
}

void FxPiece::OnActivate() {
  Object& o = object();
  // Old tweens go first: one still running from an earlier activation would pull against the
  // values set below.
  engine::Tween::KillAll(o);
  o.SetLocalPosition(restPosition_ + from);
  o.SetScale(restScale_ * scaleFrom);
  o.SetRotation(restRotation_);
  // `from` is an offset from the rest position, not a position of its own: {0, 460} starts the
  // piece 460 above its place and brings it down in `travel`. The delay postpones the move, but
  // the piece already waits at its starting point.
  if (from != Vec2{}) engine::Tween::LocalMove(o, restPosition_, travel).SetDelay(delay).SetEasing(travelEase);
  // With equal scales there is nothing to animate and the piece keeps the size set above. Both
  // factors multiply the rest scale.
  if (scaleFrom != scaleTo) engine::Tween::Scale(o, restScale_ * scaleTo, grow).SetDelay(delay).SetEasing(growEase);
  // The turn is stretched over the whole time the piece shows, so spin is a total angle and not a
  // speed: a longer hold makes the same piece turn more slowly.
  if (spin != 0)
    engine::Tween::Rotate(o, restRotation_ + spin, fadeIn + hold + fadeOut).SetDelay(delay).SetEasing(Ease::Linear);
  if (auto* image = o.Get<engine::Image>()) {
    // Starting at zero keeps a piece unseen while it waits out its delay. From here on the alpha
    // is driven by peak, so an alpha given in the tint has no effect.
    image->SetAlpha(0);
    engine::Tween::Fade(*image, peak, fadeIn).SetDelay(delay).SetEasing(Ease::Linear);
    // Begins where the fade in and the hold end. With Piece's default times and no delay that is
    // 0.05 + 0.3 = 0.35, and the piece is gone at 0.65. Both fades drive the same alpha, so they
    // must not overlap.
    engine::Tween::Fade(*image, 0, fadeOut).SetDelay(delay + fadeIn + hold).SetEasing(Ease::InQuad);
  }
}

namespace {

// ---- Building pieces -----------------------------------------------------------------------

struct Piece {
  // Doubles as the object's name in Add, so pieces with the same sprite under one root share a
  // name. The builders fill Piece with designated initializers, which C++ accepts only in
  // declaration order: reordering these fields breaks the calls below.
  const char* sprite;
  Vec2 at;    // rest position, from the effect's centre
  Vec2 size;  // before scaling
  float rotation = 0;
  Color tint = Color::White();
  float delay = 0;
  Vec2 from{};
  float travel = 0;
  Ease travelEase = Ease::Linear;
  // Equal scales by default, so a piece keeps its size unless a builder asks for growth.
  float scaleFrom = 1, scaleTo = 1, grow = 0;
  Ease growEase = Ease::OutQuad;
  float spin = 0;
  float fadeIn = 0.05f, hold = 0.3f, fadeOut = 0.3f;
  float peak = 1;
};

void Add(Object& root, const Piece& p) {
  engine::Image* image = kit::MakePartImage(root, p.sprite, p.at, p.size, p.sprite, p.tint);
  image->preserveAspect = true;
  Object* o = &image->object();
  o->SetOnlyLooks(true);  // a piece moves for the eye alone; the strike is timed
  // Turned before FxPiece is added, because OnCreate records the rotation it finds as the rest
  // rotation.
  o->SetRotation(p.rotation);
  auto* fx = o->Add<FxPiece>();
  fx->delay = p.delay;
  fx->from = p.from;
  fx->travel = p.travel;
  fx->travelEase = p.travelEase;
  fx->scaleFrom = p.scaleFrom;
  fx->scaleTo = p.scaleTo;
  fx->grow = p.grow;
  fx->growEase = p.growEase;
  fx->spin = p.spin;
  fx->fadeIn = p.fadeIn;
  fx->hold = p.hold;
  fx->fadeOut = p.fadeOut;
  fx->peak = p.peak;
}

// Spots spread evenly over an ellipse of radii (rx, ry): a sunflower spiral, so a volley
// covers the monsters' side of the field without bunching up.
Vec2 Spread(int i, int count, float rx, float ry) {
  // The golden angle in radians, about 137.5 degrees. Turning by it each step keeps the spots from
  // lining up in spokes.
  constexpr float kGoldenAngle = 2.39996323f;
  // The square root makes the covered area, not the radius, grow evenly with i; without it the
  // spots would crowd the centre. The half step keeps them off the exact centre and inside the
  // edge: for 22 spots r runs from sqrt(0.5 / 22) = 0.15 to sqrt(21.5 / 22) = 0.99. count must be
  // above zero.
  const float r = std::sqrt((i + 0.5f) / static_cast<float>(count));
  const float a = kGoldenAngle * static_cast<float>(i);
  return {rx * r * std::cos(a), ry * r * std::sin(a)};
}

constexpr const char* kRune = "Sprite/fx/rune";
constexpr const char* kRay = "Sprite/fx/ray";
constexpr const char* kSpark = "Sprite/fx/spark";

// ---- Casts -----------------------------------------------------------------------------------

struct CastLook {
  const char* icon;
  Color colour;
};
// Indexed by class number, so the order must agree with the strikes registered at the end: 0
// sword, 1 archer, 2 mage, 3 alchemist, 4 assassin.
const CastLook kCasts[5] = {
    {"Sprite/icon/skill_sword", {0.62f, 0.86f, 1.0f, 1}},   {"Sprite/icon/skill_shoter", {0.55f, 1.0f, 0.45f, 1}},
    {"Sprite/icon/skill_mage", {0.78f, 0.52f, 1.0f, 1}},    {"Sprite/icon/skill_alchemist", {0.78f, 1.0f, 0.3f, 1}},
    {"Sprite/icon/skill_assassin", {0.9f, 0.42f, 1.0f, 1}},
};
constexpr Color kEarlyCast{0.45f, 1.0f, 0.5f, 1};  // every class's cast below level 50

// A magic circle opening under the class's emblem; from level 50 a second circle turning the
// other way, rays of light and sparkles.
void BuildCast(Object& root, int heroClass, bool grand) {
  root.SetSize({720, 720});
  // The early colour is shared, so below level 50 only the emblem tells the classes apart.
  // heroClass must be 0 to 4 in both cases, since the emblem is looked up either way.
  const Color colour = grand ? kCasts[heroClass].colour : kEarlyCast;
  const float size = grand ? 340 : 260;
  if (grand) {
    // Each ray is 600 long and centred on the origin, so three of them at 0, 60 and 120 degrees
    // make a star with six arms.
    for (int k = 0; k < 3; ++k)
      Add(root, {.sprite = kRay,
                 .at = {0, 0},
                 .size = {56, 600},
                 .rotation = 60.0f * k,
                 .tint = colour,
                 .delay = 0.1f,
                 .scaleFrom = 0.2f,
                 .scaleTo = 1,
                 .grow = 0.3f,
                 .spin = 40,
                 .fadeIn = 0.1f,
                 .hold = 0.7f,
                 .fadeOut = 0.4f,
                 .peak = 0.7f});
    // The last piece of a grand cast to go, at 0.05 + 0.1 + 0.8 + 0.45 = 1.4. An early cast ends
    // with the inner circle at 1.35.
    Add(root, {.sprite = kRune,
               .at = {0, 0},
               .size = {480, 480},
               .tint = colour,
               .delay = 0.05f,
               .scaleFrom = 0.3f,
               .scaleTo = 1,
               .grow = 0.45f,
               .growEase = Ease::OutBack,
               .spin = -70,
               .fadeIn = 0.1f,
               .hold = 0.8f,
               .fadeOut = 0.45f,
               .peak = 0.55f});
  }
  Add(root, {.sprite = kRune,
             .at = {0, 0},
             .size = {size, size},
             .tint = colour,
             .scaleFrom = 0.2f,
             .scaleTo = 1,
             .grow = 0.35f,
             .growEase = Ease::OutBack,
             .spin = 90,
             .fadeIn = 0.1f,
             .hold = 0.85f,
             .fadeOut = 0.4f,
             .peak = 0.95f});
  // Added after the circles so that it lies over them, and left untinted so that the emblem keeps
  // its own colours.
  Add(root, {.sprite = kCasts[heroClass].icon,
             .at = {0, 0},
             .size = {grand ? 140.0f : 110.0f, grand ? 140.0f : 110.0f},
             .delay = 0.1f,
             .scaleFrom = 0,
             .scaleTo = 1,
             .grow = 0.3f,
             .growEase = Ease::OutBack,
             .fadeIn = 0.05f,
             .hold = 0.8f,
             .fadeOut = 0.35f});
  if (grand)
    for (int i = 0; i < 6; ++i) {
      // 1.0472 is 60 degrees, so six sparkles close a ring of radius 200. Their delays run from
      // 0.2 to 0.6, lighting them one after another.
      const float a = 1.0472f * i + 0.5f;
      Add(root, {.sprite = kSpark,
                 .at = {200 * std::cos(a), 200 * std::sin(a)},
                 .size = {60, 60},
                 .delay = 0.2f + 0.08f * i,
                 .scaleFrom = 0.2f,
                 .scaleTo = 1.2f,
                 .grow = 0.2f,
                 .spin = 90,
                 .hold = 0.3f,
                 .fadeOut = 0.3f});
    }
}

// ---- Strikes ---------------------------------------------------------------------------------

// Warrior: giant swords slam down one after another, each landing with a slash of light,
// over a pale blue circle.
void BuildSwordStorm(Object& root) {
  root.SetSize({360, 420});
  // Timed to outlast the swords: the circle is gone at 0.1 + 0.8 + 0.4 = 1.3, while the seventh
  // sword starts at 0.42 and is gone at 1.25. More swords or a wider step between them would need
  // a longer hold here.
  Add(root, {.sprite = kRune,
             .at = {0, -20},
             .size = {400, 400},
             .tint = {0.7f, 0.9f, 1.0f, 1},
             .scaleFrom = 0.4f,
             .scaleTo = 1.1f,
             .grow = 0.6f,
             .spin = 60,
             .fadeIn = 0.1f,
             .hold = 0.8f,
             .fadeOut = 0.4f,
             .peak = 0.6f});
  const Vec2 spots[7] = {{-120, 70}, {10, 150}, {130, 50}, {-50, -40}, {90, -110}, {-150, -140}, {160, -170}};
  for (int i = 0; i < 7; ++i) {
    const float d = 0.07f * i;
    // InQuad speeds the sword up towards the ground. It lands after 0.16 and stays put for 0.03 +
    // 0.5 - 0.16 = 0.37 before it starts to fade.
    Add(root, {.sprite = "Sprite/fx/skill_sword",
               .at = spots[i],
               .size = {110, 132},
               .rotation = (i % 2 ? 8.0f : -8.0f),
               .delay = d,
               .from = {0, 460},
               .travel = 0.16f,
               .travelEase = Ease::InQuad,
               .fadeIn = 0.03f,
               .hold = 0.5f,
               .fadeOut = 0.3f});
    // The 0.16 added to the delay is the sword's travel time, so the slash opens on landing.
    // Change the two together.
    Add(root, {.sprite = "Sprite/fx/slash",
               .at = spots[i] + Vec2{0, -30},
               .size = {170, 170},
               .rotation = 35.0f * i,
               .delay = d + 0.16f,
               .scaleFrom = 0.4f,
               .scaleTo = 1.2f,
               .grow = 0.12f,
               .fadeIn = 0.02f,
               .hold = 0.12f,
               .fadeOut = 0.3f});
  }
}

// Archer: a rain of arrows falling from the upper left, each landing with a spark, over a
// green circle.
void BuildArrowRain(Object& root) {
  root.SetSize({360, 420});
  // The long hold covers the whole volley: the 22nd arrow starts at 0.07 * 21 = 1.47 and is gone
  // at 2.31, the circle at 2.55.
  Add(root, {.sprite = kRune,
             .at = {0, -10},
             .size = {420, 420},
             .tint = {0.55f, 1.0f, 0.45f, 1},
             .scaleFrom = 0.5f,
             .scaleTo = 1,
             .grow = 0.5f,
             .spin = 30,
             .fadeIn = 0.15f,
             .hold = 1.9f,
             .fadeOut = 0.5f,
             .peak = 0.45f});
  constexpr int kArrows = 22;
  // Arrows point right; turned -62 degrees they fly down and to the right.
  const Vec2 from{-200, 376};
  for (int i = 0; i < kArrows; ++i) {
    const Vec2 spot = Spread(i, kArrows, 170, 200);
    const float d = 0.07f * i;
    // Rotation and path belong together: the arrow moves by {200, -376}, and atan(376 / 200) is 62
    // degrees below the horizontal. Changing only one would make the arrows slide sideways through
    // the air.
    Add(root, {.sprite = "Sprite/proj/arrow",
               .at = spot,
               .size = {110, 35},
               .rotation = -62,
               .delay = d,
               .from = from,
               .travel = 0.22f,
               .fadeIn = 0.04f,
               .hold = 0.45f,
               .fadeOut = 0.35f});
    // The spot is the arrow's centre, so the spark is shifted about 38 further along the line of
    // flight, towards the tip. Its extra 0.22 is the arrow's travel time.
    Add(root, {.sprite = kSpark,
               .at = spot + Vec2{18, -34},
               .size = {64, 64},
               .delay = d + 0.22f,
               .scaleFrom = 0.3f,
               .scaleTo = 1.1f,
               .grow = 0.12f,
               .fadeIn = 0.02f,
               .hold = 0.05f,
               .fadeOut = 0.25f});
  }
}

// Mage: a magic circle opens, a meteor crashes into its centre, then three beams of light
// strike one after another.
void BuildSpell(Object& root) {
  root.SetSize({380, 420});
  const Color violet{0.78f, 0.52f, 1.0f, 1};
  // Stays until 2.6, past the last beam's flash, which is gone at 2.35.
  Add(root, {.sprite = kRune,
             .at = {0, -20},
             .size = {420, 420},
             .tint = violet,
             .scaleFrom = 0.2f,
             .scaleTo = 1,
             .grow = 0.5f,
             .growEase = Ease::OutBack,
             .spin = 150,
             .fadeIn = 0.1f,
             .hold = 2.0f,
             .fadeOut = 0.5f,
             .peak = 0.85f});
  // Lands at 0.1 + 0.45 = 0.55. The fade out starts at that same moment, 0.1 + 0.05 + 0.4, and
  // takes only 0.08, so the meteor gives way to the burst instead of resting on the ground.
  Add(root, {.sprite = "Sprite/fx/skill_mage",
             .at = {-40, -40},
             .size = {220, 220},
             .delay = 0.1f,
             .from = {-320, 420},
             .travel = 0.45f,
             .travelEase = Ease::InQuad,
             .fadeIn = 0.05f,
             .hold = 0.4f,
             .fadeOut = 0.08f});
  // The delay is the meteor's landing time and has to follow any change to its delay or travel.
  Add(root, {.sprite = "Sprite/fx/burst",
             .at = {0, -20},
             .size = {280, 280},
             .delay = 0.55f,
             .scaleFrom = 0.3f,
             .scaleTo = 1.3f,
             .grow = 0.2f,
             .fadeIn = 0.02f,
             .hold = 0.15f,
             .fadeOut = 0.45f});
  const Vec2 beams[3] = {{-110, 50}, {120, -20}, {0, -140}};
  for (int i = 0; i < 3; ++i) {
    const float d = 0.75f + 0.5f * i;
    // The ray is 620 tall and centred 300 above its target, so at full scale its lower end reaches
    // 10 below the spot being struck. The three beams start at 0.75, 1.25 and 1.75, after the
    // meteor's impact.
    Add(root, {.sprite = kRay,
               .at = beams[i] + Vec2{0, 300},
               .size = {90, 620},
               .tint = violet,
               .delay = d,
               .scaleFrom = 0.3f,
               .scaleTo = 1,
               .grow = 0.1f,
               .fadeIn = 0.05f,
               .hold = 0.2f,
               .fadeOut = 0.3f});
    // Waits 0.08 so that the flash opens when the beam's growth, which takes 0.1, is nearly done.
    Add(root, {.sprite = "Sprite/fx/magic",
               .at = beams[i],
               .size = {190, 190},
               .delay = d + 0.08f,
               .scaleFrom = 0.3f,
               .scaleTo = 1.2f,
               .grow = 0.15f,
               .fadeIn = 0.02f,
               .hold = 0.15f,
               .fadeOut = 0.35f});
  }
  // These start between 0.6 and 1.6 and are tied to no blow; they fill the time around the beams.
  for (int i = 0; i < 6; ++i)
    Add(root, {.sprite = kSpark,
               .at = Spread(i, 6, 190, 210),
               .size = {50, 50},
               .delay = 0.6f + 0.2f * i,
               .scaleFrom = 0.2f,
               .scaleTo = 1,
               .grow = 0.2f,
               .spin = 120,
               .hold = 0.2f,
               .fadeOut = 0.3f});
}

// Alchemy: a big flask is lobbed in spinning, shatters in a splash and leaves a bubbling
// toxic cloud.
void BuildPotionBlast(Object& root) {
  root.SetSize({440, 380});
  // Fade in and hold add up to the travel time, 0.03 + 0.42 = 0.45, so the flask begins to vanish
  // as it arrives. The 540 degrees are spread over the full 0.48, fade out included, so it has
  // turned about 506 on landing.
  Add(root, {.sprite = "Sprite/proj/bottle",
             .at = {0, 0},
             .size = {110, 135},
             .from = {-300, 280},
             .travel = 0.45f,
             .travelEase = Ease::InQuad,
             .spin = 540,
             .fadeIn = 0.03f,
             .hold = 0.42f,
             .fadeOut = 0.03f});
  // The splash and the shards below both start at 0.45, the flask's arrival, and the cloud just
  // after at 0.5. Retiming the throw means moving all three.
  Add(root, {.sprite = "Sprite/fx/splash",
             .at = {0, -10},
             .size = {340, 280},
             .delay = 0.45f,
             .scaleFrom = 0.3f,
             .scaleTo = 1.1f,
             .grow = 0.18f,
             .fadeIn = 0.02f,
             .hold = 0.3f,
             .fadeOut = 0.4f});
  for (int i = 0; i < 7; ++i) {
    // Seven steps of 0.9 radians make 6.3, very nearly a full turn, so the shards form an even
    // ring.
    const float a = 0.9f * i + 0.3f;
    const Vec2 spot{170 * std::cos(a), 150 * std::sin(a)};
    // The offset is the negated rest position, which starts each shard at the effect's centre and
    // lets it fly out to its own spot.
    Add(root, {.sprite = "Sprite/fx/shard",
               .at = spot,
               .size = {30, 40},
               .delay = 0.45f,
               .from = Vec2{} - spot,
               .travel = 0.35f,
               .travelEase = Ease::OutQuad,
               .spin = 360,
               .fadeIn = 0.02f,
               .hold = 0.25f,
               .fadeOut = 0.3f});
  }
  // Visible from 0.5 to 2.7, as a backdrop for the bubbles, which start between 0.7 and 1.91.
  Add(root, {.sprite = "Sprite/fx/skill_alchemist",
             .at = {0, 10},
             .size = {440, 340},
             .delay = 0.5f,
             .scaleFrom = 0.3f,
             .scaleTo = 1,
             .grow = 0.6f,
             .fadeIn = 0.1f,
             .hold = 1.5f,
             .fadeOut = 0.6f,
             .peak = 0.92f});
  for (int i = 0; i < 12; ++i) {
    // Each spot is raised by 60 and its bubble starts 110 below that, so it rises from 50 under
    // the spread position to 60 over it. The travel of 0.9 equals fade in, hold and fade out
    // together, so a bubble is still rising as it disappears.
    const Vec2 spot = Spread(i, 12, 180, 120) + Vec2{0, 60};
    // Sizes cycle through 30, 36, 42 and 48.
    const float size = 30.0f + 6.0f * static_cast<float>(i % 4);
    Add(root, {.sprite = "Sprite/fx/bubble",
               .at = spot,
               .size = {size, size},
               .delay = 0.7f + 0.11f * i,
               .from = {0, -110},
               .travel = 0.9f,
               .travelEase = Ease::OutQuad,
               .fadeIn = 0.1f,
               .hold = 0.5f,
               .fadeOut = 0.3f});
  }
}

// Assassin: a shadow spins up and blades slash from every side, one after another.
void BuildBladeFlurry(Object& root) {
  root.SetSize({360, 400});
  // Starts to fade at 1.45, once the last blade has begun at 0.09 * 15 = 1.35, and is gone at
  // 1.95.
  Add(root, {.sprite = "Sprite/fx/skill_assassin",
             .at = {0, 0},
             .size = {300, 300},
             .scaleFrom = 0.6f,
             .scaleTo = 1.15f,
             .grow = 0.3f,
             .spin = 220,
             .fadeIn = 0.15f,
             .hold = 1.3f,
             .fadeOut = 0.5f,
             .peak = 0.85f});
  constexpr int kBlades = 16;
  for (int i = 0; i < kBlades; ++i) {
    // Two crosses, then one plain slash: indexes 2, 5, 8, 11 and 14 get the pink slash, the other
    // eleven the white cross.
    const bool cross = i % 3 != 2;
    // Turning by 47 degrees each time gives the sixteen blades sixteen different rotations.
    Add(root, {.sprite = cross ? "Sprite/fx/xslash" : "Sprite/fx/slash",
               .at = Spread(i, kBlades, 170, 190),
               .size = {170, 170},
               .rotation = 47.0f * i,
               .tint = cross ? Color::White() : Color{1, 0.55f, 1, 1},
               .delay = 0.09f * i,
               .scaleFrom = 0.3f,
               .scaleTo = 1.15f,
               .grow = 0.08f,
               .fadeIn = 0.02f,
               .hold = 0.12f,
               .fadeOut = 0.25f});
  }
  // The smoke starts at 1.4, 1.5 and 1.6, while the shadow and the last blades fade, so it covers
  // their going and ends the effect at 2.4.
  for (int i = 0; i < 3; ++i)
    Add(root, {.sprite = "Sprite/fx/smoke",
               .at = Spread(i, 3, 120, 100),
               .size = {180, 120},
               .tint = {0.55f, 0.4f, 0.7f, 1},
               .delay = 1.4f + 0.1f * i,
               .scaleFrom = 0.5f,
               .scaleTo = 1.2f,
               .grow = 0.4f,
               .fadeIn = 0.1f,
               .hold = 0.2f,
               .fadeOut = 0.5f,
               .peak = 0.8f});
}

void BuildCardPuff(Object& root) {
  root.SetSize({180, 180});
  // Gone at 0.02 + 0.2 + 0.45 = 0.67; the spark added after it is shorter and ends at 0.5, so the
  // puff sets the length of the effect.
  Add(root, {.sprite = "Sprite/fx/puff",
             .at = {0, 0},
             .size = {180, 180},
             .scaleFrom = 0.4f,
             .scaleTo = 1.2f,
             .grow = 0.25f,
             .fadeIn = 0.02f,
             .hold = 0.2f,
             .fadeOut = 0.45f});
  Add(root, {.sprite = kSpark,
             .at = {0, 0},
             .size = {90, 90},
             .delay = 0.05f,
             .scaleFrom = 0.3f,
             .scaleTo = 1.2f,
             .grow = 0.15f,
             .spin = 90,
             .hold = 0.1f,
             .fadeOut = 0.3f});
}

}  // namespace

void RegisterSkillEffectTemplates(engine::Resources& resources) {
  for (int c = 0; c < 5; ++c) {
    // The result is dereferenced at once, so SkillOf must have an entry for each class from 0 to
    // 4.
    const game::ClassSkill& skill = *game::SkillOf(c);
    const std::string folder = game::templates::kSkillEffectFolder;
    // c is captured by value, so the stored builder keeps its own class number after the loop has
    // moved on.
    resources.RegisterTemplate(folder + skill.preEffectLow, [c](Object& root) { BuildCast(root, c, false); });
    resources.RegisterTemplate(folder + skill.preEffectHigh, [c](Object& root) { BuildCast(root, c, true); });
  }
  const std::string folder = game::templates::kSkillEffectFolder;
  // The numbers must keep the order of kCasts. Swapping two builders would give a class another's
  // strike while its cast still showed its own emblem.
  resources.RegisterTemplate(folder + game::SkillOf(0)->strike, BuildSwordStorm);
  resources.RegisterTemplate(folder + game::SkillOf(1)->strike, BuildArrowRain);
  resources.RegisterTemplate(folder + game::SkillOf(2)->strike, BuildSpell);
  resources.RegisterTemplate(folder + game::SkillOf(3)->strike, BuildPotionBlast);
  resources.RegisterTemplate(folder + game::SkillOf(4)->strike, BuildBladeFlurry);
  // Registered under its name as it stands, without the skill effect folder in front.
  resources.RegisterTemplate(game::templates::kCardDisappear, BuildCardPuff);
}

}  // namespace content
