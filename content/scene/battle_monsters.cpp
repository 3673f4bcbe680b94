// Monster and boss templates. Each one is built the same way, children in drawing order:
//
//   <n>             Moster (tag "Wall" on bosses)
//     Look          the sprite, with the Animator that plays "Death" and "ByAttack"
//     HPBg          the hit-point bar's trough (faded with the monster at death)
//     HpBar         Slider 0..1 with its red "Fill"
//     ReduceHp      switched-off number template of an ordinary hit (white)
//     CritReduceHp  switched-off number template of a critical hit (bold orange-red)
//     BossTomeTxt   bosses only: the countdown "00:15"
//
// "Look" comes first so that it is the first image the fade-out finds. Nothing of a monster
// catches the pointer: heroes are dropped on the field right next to them.
#include "content/scene/battle_monsters.h"

#include <string>
#include <utility>

#include "content/scene/scene_kit.h"
#include "engine/animator.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/draw_layers.h"
#include "engine/ui/widgets.h"
#include "game/battle/boss_controller.h"
#include "game/battle/moster.h"
#include "game/core/names.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr const char* kMonsterController = "battle/monster";
constexpr const char* kBossController = "battle/boss";

struct MonsterLook {
  Vec2 size;   // of the sprite
  float barY;  // centre of the hit-point bar, above the head
  Vec2 barSize;
  int numberSize;  // font size of an ordinary number; criticals are larger
};

const MonsterLook kMonsterLook{{120, 120}, 70, {96, 14}, 30};
const MonsterLook kBossLook{{240, 240}, 132, {180, 20}, 36};

// Numbers are drawn with the battle's own number font ("@" is its critical mark) and with
// the floating layer, so no hit effect, strike or other monster's bar covers them.
engine::Text* NumberTemplate(engine::Object& parent, const std::string& name, int fontSize, Color color, bool bold) {
  auto* text = kit::MakePart(parent, name, {0, 0}, {260, 60})->Add<engine::Text>();
  // Where a number floats is for the eye only; its copies keep the mark.
  text->object().SetOnlyLooks(true);
  text->SetText("-0");
  text->fontSize = fontSize;
  text->bold = bold;
  text->color = color;
  text->outline = {0.12f, 0.05f, 0.02f, 0.95f};
  text->wrap = false;
  text->spriteFont = kit::kNumberFont;
  text->keepOnCanvas = true;
  text->object().Add<engine::DrawInLayer>()->layer = kit::kFloatLayer;
  text->object().SetActive(false);
  return text;
}

void BuildMonster(engine::Object& root, const MonsterLook& look, const std::string& sprite, bool boss) {
  root.SetSize(look.size);
  if (boss) root.SetTag("Wall");
  auto* moster = root.Add<game::Moster>();

  engine::Image* body = kit::MakePartImage(root, "Look", {0, 0}, look.size, sprite);
  body->object().Add<engine::Animator>()->SetController(boss ? kBossController : kMonsterController);

  moster->HPBg = kit::MakePartImage(root, "HPBg", {0, look.barY}, look.barSize, "Sprite/ui/hp_back", {1, 1, 1, 0.95f});
  engine::Object* bar = kit::MakePart(root, "HpBar", {0, look.barY}, {look.barSize.x - 8, look.barSize.y - 6});
  engine::Image* fill = kit::MakePartImage(*bar, "Fill", {0, 0}, bar->size(), "Sprite/ui/hp_fill", kit::colour::Red);
  auto* slider = bar->Add<engine::Slider>();
  slider->fillRect = &fill->object();
  slider->interactable = false;
  slider->SetValue(1);
  moster->HpBar = bar;

  moster->ReduceHp = NumberTemplate(root, "ReduceHp", look.numberSize, Color::White(), false);
  moster->CritReduceHp = NumberTemplate(root, "CritReduceHp", look.numberSize + 8, {1.0f, 0.42f, 0.08f, 1}, true);

  if (boss) {
    auto* countdown = kit::MakePart(root, "BossTomeTxt", {0, look.barY + 30}, {160, 40})->Add<engine::Text>();
    countdown->SetText("00:15");
    countdown->fontSize = 30;
    countdown->bold = true;
    countdown->color = {1.0f, 0.86f, 0.3f, 1};
    countdown->outline = {0.25f, 0.02f, 0.02f, 0.95f};
    moster->BossTomeTxt = countdown;
  }
}

// ---- Animations ------------------------------------------------------------------------------

engine::AnimationKey Key(float t, Vec2 offset, Vec2 scale = {1, 1}, float rotation = 0, Color tint = Color::White()) {
  engine::AnimationKey k;
  k.t = t;
  k.offset = offset;
  k.scale = scale;
  k.rotation = rotation;
  k.tint = tint;
  return k;
}

// `reach` scales the movements: a boss is bigger and shakes less for its size.
engine::AnimatorController HitAndDeath(float reach) {
  const Color flash{1.0f, 0.55f, 0.5f, 1};
  engine::AnimatorController c;
  // A struck monster jerks back (monsters face left, so back is to the right) and flashes red.
  c.clips["ByAttack"] = {
      0.22f,
      {Key(0, {0, 0}), Key(0.2f, {9 * reach, 2 * reach}, {1.06f, 0.94f}, 0, flash),
       Key(0.5f, {-5 * reach, 0}, {0.97f, 1.03f}, 0, flash), Key(0.75f, {3 * reach, 0}), Key(1, {0, 0})},
      false};
  // It tips over backwards, sinks and greys; the pose holds while the monster fades out, and
  // the hits that still arrive (the killing one included) no longer jerk it back up.
  engine::AnimationClip death{0.45f,
                              {Key(0, {0, 0}), Key(0.3f, {4 * reach, 12 * reach}, {1.05f, 0.95f}, -10),
                               Key(1, {22 * reach, -28 * reach}, {1.0f, 0.8f}, -80, {0.55f, 0.55f, 0.6f, 0.85f})},
                              true};
  death.isFinal = true;
  c.clips["Death"] = death;
  return c;
}

void RegisterControllers() {
  engine::Animator::RegisterController(kMonsterController, HitAndDeath(1.0f));
  engine::Animator::RegisterController(kBossController, HitAndDeath(1.6f));
}

}  // namespace

const std::vector<int>& MonsterTemplateNumbers() {
  // 1..4 make the waves; 5 is the tutorial's monster.
  static const std::vector<int> numbers{1, 2, 3, 4, 5};
  return numbers;
}

void RegisterBattleMonsterTemplates(engine::Resources& resources) {
  RegisterControllers();

  for (int n : MonsterTemplateNumbers()) {
    const std::string sprite = "Sprite/monster/" + std::to_string(n);
    resources.RegisterTemplate(game::templates::MonsterTemplate(n),
                               [sprite](engine::Object& root) { BuildMonster(root, kMonsterLook, sprite, false); });
  }

  // Boss r, for the stages whose CheckPoint % 3 is r (0 werewolf, 1 tree spirit, 2 wild
  // boar), wears "Sprite/boss/<r + 1>".
  for (int r = 0; r < 3; ++r) {
    const std::string spritePath = "Sprite/boss/" + std::to_string(r + 1);
    resources.RegisterTemplate(game::templates::BossTemplate(r),
                               [spritePath](engine::Object& root) { BuildMonster(root, kBossLook, spritePath, true); });
  }

  // The warning band shown for 2 s when a boss lands.
  resources.RegisterTemplate(game::templates::kBossCome, [](engine::Object& root) {
    root.SetSize({300, 160});
    auto* image = root.Add<engine::Image>();
    image->SetSprite("Sprite/fx/bosscome");
    image->catchesPointer = false;
  });
}

// ---- The stage controller -----------------------------------------------------------------

game::BossController* AttachBossController(engine::Object& boss) {
  auto* controller = boss.Get<game::BossController>();
  if (!controller) controller = boss.Add<game::BossController>();

  controller->bossPos.clear();
  for (int i = 0; i < 9; ++i) {
    engine::Object* anchor = boss.Find("bossPos" + std::to_string(i));
    ENGINE_CHECK(boss.scene().log(), anchor, "Boss: no anchor \"bossPos" + std::to_string(i) + "\"");
    controller->bossPos.emplace_back(anchor);
  }

  // Postpone mode's controls: hidden until something calls BossGo.
  engine::Object* button = boss.Find("BossGet");
  if (!button) {
    button = &kit::MakeButton(boss, "BossGet", {660, 500}, {84, 84}, "Sprite/icon/boss", kit::colour::Red)->object();
    button->SetActive(false);
  }
  controller->BossGet = button->Get<engine::Button>();
  engine::Object* indicator = boss.Find("BossIdImg");
  if (!indicator) {
    engine::Image* pill =
        kit::MakeImage(boss, "BossIdImg", {560, 1050}, {220, 44}, "Sprite/ui/pill", kit::colour::Shade);
    pill->catchesPointer = false;
    kit::MakeText(pill->object(), "Text", {560, 1050}, {210, 40}, "Boss on hold", 24);
    indicator = &pill->object();
    indicator->SetActive(false);
  }
  controller->BossIdImg = indicator;
  return controller;
}

}  // namespace content
