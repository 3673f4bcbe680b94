/*
 * Spawns a bonus monster on a timer, lets the player tap it down, and sends it off when its time
 * runs out. The template builder combines a MiniMonster, its bar and number with one component
 * that turns presses into damage and one that counts down the stay. The spawner clones that
 * template under its own object and then writes damage, health and stay into the clone, so the
 * template must be registered before the first spawn.
 */
#include "content/scene/gold_critters.h"

#include <algorithm>

#include "content/scene/scene_kit.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "game/battle/hero.h"
#include "game/battle/mini_monster.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"

namespace content {

using engine::Object;
using engine::Vec2;

namespace {

constexpr const char* kTemplate = "Prefabs/monster/gold";
constexpr float kLeaveSeconds = 0.8f;

// A press on the critter hits it (at once, not on release: taps come fast).
class CritterTap : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(CritterTap)
 public:
  game::Money damage = 1;
  void OnPointerDown(engine::PointerEventData&) override {
    auto* critter = object().Get<game::MiniMonster>();
    if (!critter || critter->SurHp <= 0) return;
    critter->Damage(damage);
    if (Object* look = object().Find("Look")) {
      // Fast taps can overlap the 0.25 s punch; ending the running one and restoring unit scale
      // keeps the squashes from adding up.
      engine::Tween::KillAll(*look);
      look->SetScale({1, 1});
      engine::Tween::PunchScale(*look, {-0.25f, 0.2f}, 0.25f, 6, 0.6f);
    }
  }
};

// Leaves the field when it stayed its time and is still alive.
class CritterStay : public engine::Component {
  ENGINE_COMPONENT(CritterStay)
 public:
  float left = 12;
  void OnFrame() override {
    // Once the countdown has run out this returns at once, so the exit below starts a single time;
    // a stay set to 0 or less keeps the critter until it is killed.
    if (left <= 0) return;
    left -= time().delta;
    if (left > 0) return;
    auto* critter = object().Get<game::MiniMonster>();
    if (!critter || critter->SurHp <= 0) return;  // dead ones fade by themselves
    if (auto* tap = object().Get<CritterTap>()) tap->SetEnabled(false);
    engine::Ref<Object> self(&object());
    // Spawn x is 340 to 640 on a 720-wide canvas, so 800 more ends at 1140 or beyond, past the
    // right edge.
    engine::Tween::LocalMoveX(object(), object().localPosition().x + 800, kLeaveSeconds)
        .SetEasing(engine::Ease::InQuad)
        .WhenDone([self] {
          if (self) self->Destroy();
        });
  }
};

void BuildCritter(Object& root) {
  root.SetSize({84, 84});
  auto* critter = root.Add<game::MiniMonster>();
  root.Add<CritterTap>();
  root.Add<CritterStay>();

  // The look catches the presses; everything else lets them through.
  engine::Image* image = kit::MakePartImage(root, "Look", {0, 0}, {84, 84}, "Sprite/monster/gold");
  image->catchesPointer = true;
  image->preserveAspect = true;
  Object* look = &image->object();
  look->Add<engine::Animator>()->SetController("battle/monster");

  critter->HPBg = kit::MakePartImage(root, "HPBg", {0, 52}, {70, 12}, "Sprite/ui/hp_back");
  Object* bar = kit::MakePart(root, "HpBar", {0, 52}, {64, 8});
  engine::Image* fill = kit::MakePartImage(*bar, "Fill", {0, 0}, {64, 8}, "Sprite/ui/gold_fill");
  auto* slider = bar->Add<engine::Slider>();
  slider->fillRect = &fill->object();
  slider->interactable = false;
  slider->SetValue(1);
  critter->HpBar = bar;

  auto* number = kit::MakePart(root, "ReduceHp", {0, 0}, {200, 44})->Add<engine::Text>();
  number->SetText("-0");
  number->fontSize = 32;
  number->color = kit::colour::Gold;
  number->wrap = false;
  number->spriteFont = kit::kNumberFont;
  number->keepOnCanvas = true;
  number->object().Add<engine::DrawInLayer>()->layer = kit::kFloatLayer;
  number->object().SetActive(false);
  critter->ReduceHp = number;
}

}  // namespace

game::Money GoldCritters::TapDamage(Object& field) {
  int best = 1;
  // Empty slots, models without a hero and class numbers outside 0 to 4 are skipped; if none
  // remain the result stays 1.
  if (auto* controller = field.Get<game::PlayerController>())
    for (auto& model : controller->players)
      if (model)
        if (auto* h = model->Get<game::hero>(); h && h->IsMen >= 0 && h->IsMen < 5)
          best = std::max(best, game::StateOf(field.scene()).PlayerController.TopAttack(h->IsMen));
  return static_cast<game::Money>(best);
}

Object* GoldCritters::SpawnCritter() {
  Object* field = scene().Find("Player");
  Object* critter = scene().Spawn(kTemplate, &object());
  if (!critter) return nullptr;
  engine::Random& random = scene().random();
  critter->SetPosition({random.Range(340.0f, 640.0f), random.Range(475.0f, 545.0f)});
  const game::Money damage = field ? TapDamage(*field) : 1;
  if (auto* tap = critter->Get<CritterTap>()) tap->damage = damage;
  if (auto* stayer = critter->Get<CritterStay>()) stayer->left = stay;
  // Health is a multiple of the damage fixed at this spawn: a tap of 30 with taps at 5 gives 150,
  // and heroes growing stronger meanwhile do not change it.
  if (auto* m = critter->Get<game::MiniMonster>()) m->MosterHp = damage * taps;
  // It hops in from below and keeps bobbing so the eye finds it.
  if (Object* look = critter->Find("Look")) {
    look->SetLocalPosition({0, -40});
    engine::Tween::LocalMoveY(*look, 0, 0.3f).SetEasing(engine::Ease::OutBack);
    // The delay matches the hop's 0.3 s, so the bob takes over at height 0; both move only the
    // look, leaving the root's position to the exit run.
    engine::Tween::LocalMoveY(*look, 8, 0.45f).SetDelay(0.3f).SetRepeat(-1, engine::RepeatMode::BackAndForth);
  }
  return critter;
}

void GoldCritters::OnFrame() {
  if (game::StateOf(*this).UIManager.CheckPoint < kFirstStage) return;
  // The timer stands still while a critter is out, so the interval counts from when the last one
  // is gone.
  for (int i = 0; i < object().childCount(); ++i)
    if (!object().child(i)->destroyPending()) return;  // one at a time
  timer_ += time().delta;
  if (timer_ < interval) return;
  // Reset before spawning, so a failed spawn waits a full interval instead of retrying every
  // frame.
  timer_ = 0;
  SpawnCritter();
}

void RegisterGoldCritterTemplate(engine::Resources& resources) { resources.RegisterTemplate(kTemplate, BuildCritter); }

void BuildGoldCritters(Object& ui) {
  Object* critters = kit::MakeObject(ui, "Critters", {360, 640}, {720, 1280});
  // As the next sibling after "Boss", critters draw over the monsters.
  if (Object* boss = ui.Find("Boss")) critters->SetIndexInParent(boss->indexInParent() + 1);
  critters->Add<GoldCritters>();
}

}  // namespace content
