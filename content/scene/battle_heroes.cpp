// The field heroes and what flies in battle, as templates built in code.
//
// Sizes are canvas units: a field position is about 115 x 120, so a hero stands about
// 100 units wide and 115-130 tall (growing with its look bracket), feet on the position's
// ground mark. Every graphic here lets the pointer through except the hero's hit area
// "Body" (tagged "Player"), which card drops and the move drag need.
#include "content/scene/battle_heroes.h"

#include <string>

#include "content/scene/scene_kit.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"
#include "game/battle/bottlerun.h"
#include "game/battle/buttle_run.h"
#include "game/battle/fire_effect.h"
#include "game/battle/gold_drop.h"
#include "game/battle/hero.h"
#include "game/battle/wind_effect.h"
#include "game/core/names.h"
#include "game/progression/change_equip.h"
#include "game/skills/hero_skill.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- A look that pops in and fades ----------------------------------------------------------

// Impacts and strikes: each time it is shown, the image grows from `popFrom` to `popTo`
// of its size (turning by `sweep` degrees on the way) and then fades out, so an impact
// reads as a hit rather than a sticker that waits for its owner to go.
class PopAndFade : public engine::Component {
  ENGINE_COMPONENT(PopAndFade)
 public:
  float popFrom = 0.6f;
  float popTo = 1.1f;
  float sweep = 0;
  float popSeconds = 0.12f;
  float fadeDelay = 0.1f;
  float fadeSeconds = 0.35f;

  void OnCreate() override {
    restScale_ = object().scale();
    restRotation_ = object().rotation();
    if (auto* image = object().Get<engine::Image>()) restAlpha_ = image->alpha();
  }
  void OnActivate() override {
    Object& o = object();
    engine::Tween::KillAll(o);
    o.SetScale(restScale_ * popFrom);
    o.SetRotation(restRotation_ - sweep);
    engine::Tween::Scale(o, restScale_ * popTo, popSeconds).SetEasing(engine::Ease::OutBack);
    if (sweep != 0) engine::Tween::Rotate(o, restRotation_, popSeconds);
    if (auto* image = o.Get<engine::Image>()) {
      image->SetAlpha(restAlpha_);
      engine::Tween::Fade(*image, 0, fadeSeconds).SetDelay(popSeconds + fadeDelay).SetEasing(engine::Ease::InQuad);
    }
  }

 private:
  Vec2 restScale_{1, 1};
  float restRotation_ = 0;
  float restAlpha_ = 1;
};

// ---- The glow of a charged hero -------------------------------------------------------------

// Shows the hero's child "ready" (a glow at its feet) pulsing while its skill waits for the
// release drag, so the player sees which hero to drag from.
class ChargeGlow : public engine::Component {
  ENGINE_COMPONENT(ChargeGlow)
 public:
  // A copy of a live hero must not keep the parts of the one it was copied from.
  void OnFirstActive() override {
    hero_.Reset();
    glow_.Reset();
  }
  void OnFrame() override {
    // Found once and kept while they live: every hero asks every frame.
    if (!hero_) hero_ = object().Get<game::hero>();
    if (!glow_) glow_ = object().Find("ready");
    game::hero* h = hero_.get();
    engine::Object* glow = glow_.get();
    if (!h || !glow) return;
    const bool charged = h->IsSkillFree;
    if (charged == glow->ownActive()) return;
    glow->SetActive(charged);
    auto* image = glow->Get<engine::Image>();
    if (!image) return;
    engine::Tween::KillAll(*glow);
    if (charged) {
      image->SetAlpha(0.35f);
      engine::Tween::Fade(*image, 1.0f, 0.45f).SetRepeat(-1, engine::RepeatMode::BackAndForth);
    }
  }

 private:
  engine::Ref<game::hero> hero_;
  engine::Ref<engine::Object> glow_;
};

// ---- Small builders (local coordinates: templates are built at the origin) -----------------

// A template picture keeps its sprite's proportions inside its rectangle.
engine::Image* Picture(Object& parent, const std::string& name, Vec2 local, Vec2 size, const std::string& sprite,
                       Color color = Color::White()) {
  engine::Image* image = kit::MakePartImage(parent, name, local, size, sprite, color);
  image->preserveAspect = true;
  return image;
}

// ---- Hero looks --------------------------------------------------------------------------

// The field model's looks are "Sprite/hero/<sprite>_<bracket>", by the class's sprite family.
struct HeroClassContent {
  bool melee;  // swings at the target rather than shooting
  Color glow;  // the class colour of its skill marker
};

constexpr HeroClassContent kClasses[game::kHeroClassCount] = {
    {true, {0.55f, 0.80f, 1.0f, 1}},  {false, {0.45f, 0.90f, 0.45f, 1}}, {false, {0.70f, 0.55f, 1.0f, 1}},
    {false, {0.55f, 1.0f, 0.55f, 1}}, {true, {0.85f, 0.45f, 1.0f, 1}},
};

std::string HeroLookSprite(int heroClass, int bracket) {
  return std::string("Sprite/hero/") + game::NamesOf(heroClass).sprite + "_" + std::to_string(bracket);
}

// Look size of a bracket (child 0 repeats bracket 1: level 0 never shows a look).
constexpr Vec2 kLookSize[4] = {{96, 115}, {96, 115}, {102, 122}, {108, 130}};
constexpr float kFeetY = -44;  // the bottom of every look, on the position's ground mark

Vec2 LookPosition(int bracket) { return {0, kFeetY + kLookSize[bracket].y / 2}; }

std::string ControllerName(int heroClass, int bracket) {
  return std::string("hero/") + game::NamesOf(heroClass).sprite + "_" + std::to_string(bracket);
}

engine::AnimatorController LookController(int heroClass, int bracket) {
  const HeroClassContent& c = kClasses[heroClass];
  engine::AnimatorController controller;
  controller.idleFrames = {HeroLookSprite(heroClass, bracket)};

  engine::AnimationClip attack;
  if (c.melee) {
    // Wind up, then a forward lunge with the weapon arm swinging down.
    attack.duration = 0.28f;
    attack.keys = {{0.0f, {0, 0}, {1, 1}, 0},
                   {0.3f, {-6, 2}, {0.96f, 1.04f}, 7},
                   {0.55f, {20, -2}, {1.08f, 0.95f}, -12},
                   {1.0f, {0, 0}, {1, 1}, 0}};
  } else {
    // A recoil: lean back as the shot leaves, then settle.
    attack.duration = 0.24f;
    attack.keys = {{0.0f, {0, 0}, {1, 1}, 0}, {0.3f, {-8, 0}, {1.05f, 0.96f}, 5}, {1.0f, {0, 0}, {1, 1}, 0}};
  }
  controller.clips["Attack"] = attack;

  engine::AnimationClip hurt;
  hurt.duration = 0.25f;
  hurt.keys = {{0.0f, {0, 0}, {1, 1}, 0},
               {0.25f, {-5, 0}, {1, 1}, 0, {1.0f, 0.55f, 0.55f, 1}},
               {0.6f, {3, 0}, {1, 1}, 0, {1.0f, 0.8f, 0.8f, 1}},
               {1.0f, {0, 0}, {1, 1}, 0}};
  controller.clips["ByAttack"] = hurt;
  return controller;
}

void RegisterLookControllers() {
  for (int c = 0; c < game::kHeroClassCount; ++c)
    for (int bracket = 1; bracket <= 3; ++bracket)
      engine::Animator::RegisterController(ControllerName(c, bracket), LookController(c, bracket));
}

// ---- Hero models ---------------------------------------------------------------------------

void BuildHeroModel(Object& root, int heroClass) {
  const HeroClassContent& c = kClasses[heroClass];
  root.SetSize({104, 120});
  root.Add<game::hero>()->IsMen = heroClass;
  root.Add<engine::CanvasGroup>();
  root.Add<game::ChangeEquip>();

  // 0..3: the look of each bracket, never shown themselves.
  for (int i = 0; i < 4; ++i) {
    const int bracket = i == 0 ? 1 : i;
    Object* look = kit::MakePart(root, std::to_string(i), LookPosition(i), kLookSize[i]);
    look->Add<engine::Animator>()->SetController(ControllerName(heroClass, bracket));
    look->SetActive(false);
  }

  // The visible look; ChageAttack dresses it for the class level.
  engine::Image* body = Picture(root, "look", LookPosition(1), kLookSize[1], HeroLookSprite(heroClass, 1));
  body->object().Add<engine::Animator>()->SetController(ControllerName(heroClass, 1));

  // The glow under a charged hero (ChargeGlow), drawn behind the look.
  engine::Image* ready = Picture(root, "ready", {0, kFeetY + 30}, {170, 120}, "Sprite/ui/glow");
  ready->preserveAspect = false;
  ready->object().SetIndexInParent(4);
  ready->object().SetActive(false);
  root.Add<ChargeGlow>();

  // Skill charge bar over the head, shown from level 30.
  engine::Image* barBack = Picture(root, game::templates::kHeroChargeBar, {0, 74}, {84, 14}, "Sprite/ui/bar_back");
  barBack->preserveAspect = false;
  engine::Image* fill = Picture(barBack->object(), "Fill", {0, 0}, {80, 10}, "Sprite/ui/charge_fill");
  fill->preserveAspect = false;
  auto* slider = barBack->object().Add<engine::Slider>();
  slider->fillRect = &fill->object();
  slider->interactable = false;

  // Where a press starts the skill drag: the hero's upper body.
  kit::MakePart(root, game::templates::kHeroDragStart, {0, 10}, {80, 90});

  // What a card drop and the move drag hit.
  Object* hit = kit::MakePart(root, game::templates::kHeroBody, {0, 0}, {96, 118});
  hit->SetTag("Player");
  auto* hitImage = hit->Add<engine::Image>();
  hitImage->color = {1, 1, 1, 0};
  hitImage->catchesPointer = true;

  // The skill marker dragged to release a charged skill; drawn with the battle's floating
  // layer, over the monsters and the effects it is dragged across.
  engine::Image* marker =
      Picture(root, game::templates::kHeroDragMarker, {0, 10}, {110, 110}, "Sprite/ui/skill_marker", c.glow);
  marker->catchesPointer = true;
  marker->object().Add<engine::CanvasGroup>();
  marker->object().Add<engine::DrawInLayer>()->layer = kit::kFloatLayer;
  marker->object().SetScale({0, 0});
  marker->object().SetActive(false);

  root.Add<game::HeroSkill>();
}

// ---- Projectiles and strikes ------------------------------------------------------------------

struct ProjectileLook {
  const char* body;
  Vec2 bodySize;
  const char* impact;
  Vec2 impactSize;
};

// The flying body and the impact, as ButtleRun and bottlerun expect them.
template <class Flight>
void BuildProjectile(Object& root, const ProjectileLook& look) {
  root.SetSize(look.bodySize);
  engine::Image* body = Picture(root, "arrow", {0, 0}, look.bodySize, look.body);
  engine::Image* impact = Picture(root, "huo", {0, 0}, look.impactSize, look.impact);
  impact->object().SetOnlyLooks(true);  // the flight reads where the shot is, not its impact
  auto* pop = impact->object().Add<PopAndFade>();
  pop->popFrom = 0.4f;
  pop->popTo = 1.0f;
  impact->object().SetActive(false);
  auto* flight = root.Add<Flight>();
  flight->arrow = &body->object();
  flight->huo = &impact->object();
}

// A strike drawn on the target; the hero destroys it 2 s later.
void BuildStrike(Object& root, const char* sprite, Vec2 size, float sweep) {
  root.SetOnlyLooks(true);  // its pop and turn are for the eye; its time is the hero's
  root.SetSize(size);
  auto* image = root.Add<engine::Image>();
  image->SetSprite(sprite);
  image->catchesPointer = false;
  image->preserveAspect = true;
  auto* pop = root.Add<PopAndFade>();
  pop->popFrom = 0.5f;
  pop->popTo = 1.05f;
  pop->sweep = sweep;
  pop->popSeconds = 0.15f;
  pop->fadeDelay = 0.15f;
  pop->fadeSeconds = 0.4f;
}

void BuildCoin(Object& root) {
  // A coin's hops and flight are for the eye: its arrival is timed, not placed.
  root.SetOnlyLooks(true);
  root.SetSize({36, 36});
  auto* image = root.Add<engine::Image>();
  image->SetSprite("Sprite/fx/coin");
  image->catchesPointer = false;
  root.Add<game::goldDrop>();
}

}  // namespace

// ---- Effects built onto a template root ------------------------------------------------------

void BuildFireEffect(Object& root) {
  root.SetSize({140, 200});
  engine::Image* down = Picture(root, "down", {0, 320}, {100, 160}, "Sprite/fx/meteor");
  engine::Image* flames = Picture(root, "huo", {0, 0}, {140, 140}, "Sprite/fx/burst");
  engine::Image* smoke = Picture(root, "yan", {0, 40}, {120, 80}, "Sprite/fx/smoke", {1, 1, 1, 0.85f});
  flames->object().Add<PopAndFade>()->fadeDelay = 0.4f;
  flames->object().SetActive(false);
  smoke->object().SetActive(false);
  auto* fire = root.Add<game::fireEffect>();
  fire->down = &down->object();
  fire->huo = &flames->object();
  fire->yan = &smoke->object();
}

void BuildWindEffect(Object& root) {
  root.SetSize({720, 320});
  engine::Image* bg = Picture(root, "bg", {0, 0}, {720, 320}, "", {0.05f, 0.12f, 0.14f, 0});
  bg->preserveAspect = false;
  engine::Image* gust = Picture(root, "Img", {-420, 20}, {400, 240}, "Sprite/fx/wind");
  engine::Image* swirl = Picture(root, "Img_1", {40, -30}, {300, 180}, "Sprite/fx/wind", {1, 1, 1, 0.8f});
  auto* wind = root.Add<game::windEffect>();
  wind->bg = bg;
  wind->Img = gust;
  wind->Img_1 = swirl;
}

// ---- Registration ------------------------------------------------------------------------------

void RegisterHeroTemplates(engine::Resources& resources) {
  RegisterLookControllers();

  for (int c = 0; c < game::kHeroClassCount; ++c)
    resources.RegisterTemplate(game::HeroModelTemplate(c), [c](Object& root) { BuildHeroModel(root, c); });

  using namespace game::templates;
  resources.RegisterTemplate(kArrow, [](Object& root) {
    BuildProjectile<game::ButtleRun>(root, {"Sprite/proj/arrow", {76, 24}, "Sprite/fx/spark", {64, 64}});
  });
  resources.RegisterTemplate(kMageBolt, [](Object& root) {
    BuildProjectile<game::ButtleRun>(root, {"Sprite/proj/mage", {64, 36}, "Sprite/fx/magic", {96, 96}});
  });
  resources.RegisterTemplate(kFireball, [](Object& root) {
    BuildProjectile<game::ButtleRun>(root, {"Sprite/proj/fireball", {70, 44}, "Sprite/fx/burst", {110, 110}});
  });
  resources.RegisterTemplate(kBottle, [](Object& root) {
    BuildProjectile<game::bottlerun>(root, {"Sprite/proj/bottle", {44, 54}, "Sprite/fx/splash", {110, 90}});
  });
  resources.RegisterTemplate(kSwordStrike, [](Object& root) { BuildStrike(root, "Sprite/fx/slash", {140, 140}, 40); });
  resources.RegisterTemplate(kAssassinStrike, [](Object& root) {
    BuildStrike(root, "Sprite/fx/xslash", {130, 130}, -25);
  });
  resources.RegisterTemplate(kGoldDrop, BuildCoin);

  resources.RegisterTemplate(kFireEffect, BuildFireEffect);
  resources.RegisterTemplate(kWindEffect, BuildWindEffect);
}

void BuildPoolManager(engine::Scene& scene) {
  for (int i = 0; i < scene.root().childCount(); ++i)
    if (scene.root().child(i)->name() == "PoolManager") return;
  scene.CreateObject("PoolManager");
}

}  // namespace content
