// The hero panel at the bottom: the purchase multiplier and auto-skill toggles in its
// header, the five hero portraits (the hero panel rows) with their prices, and under them
// a hint and the tray of boost cards.
#include "content/scene/hero_rows.h"
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "content/scene/skill_cards.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace content {

using namespace kit;

namespace {

// The price text field of each class, by class index.
struct HeroClassLook {
  engine::Ref<engine::Text> game::UIManager::*priceText;
};
const HeroClassLook kClasses[5] = {
    {&game::UIManager::SwordSpriceTxt}, {&game::UIManager::ShoterApriceTxt}, {&game::UIManager::MageSpriceTxt},
    {&game::UIManager::AlchemistTxt},   {&game::UIManager::AssassinTxt},
};

constexpr float kCardY = 250, kCardStep = 144, kFirstCardX = 72;

constexpr Vec2 kToggleSize{150, 52};

// The lock cover "bg" over a toggle, its last child so it draws on top.
void AddLockCover(engine::Button& button, Vec2 at) {
  engine::Image* cover = MakeFrame(button.object(), "bg", at, kToggleSize, sprite::ButtonGrey);
  MakeImage(cover->object(), "Padlock", at, {36, 36}, sprite::Padlock)->catchesPointer = false;
}

// The purchase multiplier: children 0, 1, 2 are the labels "x1", "x10", "x100", one shown.
engine::Button* MakeMultiplier(engine::Object& parent, Vec2 at) {
  engine::Button* button = MakeButton(parent, game::objects::kMultiplierButton, at, kToggleSize, sprite::ButtonOrange);
  const char* labels[3] = {"x1", "x10", "x100"};
  for (int i = 0; i < 3; ++i) {
    engine::Text* text = MakeText(button->object(), labels[i], at, kToggleSize, labels[i], 26, colour::Cream);
    text->bold = true;
    text->object().SetActive(i == 0);
  }
  AddLockCover(*button, at);
  return button;
}

// The automatic-skill toggle: child 0 its icon, 1 "AUTO", 2 the lit "ON" and 3 the dark
// "OFF" lamp, one of the two shown.
engine::Button* MakeAutoToggle(engine::Object& parent, Vec2 at) {
  engine::Button* button = MakeButton(parent, game::objects::kAutoSkillButton, at, kToggleSize, sprite::ButtonBlue);
  engine::Object& o = button->object();
  MakeImage(o, "Icon", {at.x - 52, at.y}, {36, 36}, sprite::Auto)->catchesPointer = false;
  MakeText(o, "Text", {at.x - 4, at.y}, {70, 40}, "AUTO", 22, colour::Cream)->bold = true;
  engine::Image* on = MakeFrame(o, "On", {at.x + 48, at.y}, {46, 30}, sprite::Pill);
  on->color = colour::Green;
  on->catchesPointer = false;
  MakeText(on->object(), "Text", {at.x + 48, at.y}, {44, 28}, "ON", 16, colour::Cream)->bold = true;
  on->object().SetActive(false);
  engine::Image* off = MakeFrame(o, "Off", {at.x + 48, at.y}, {46, 30}, sprite::Pill);
  off->catchesPointer = false;
  MakeText(off->object(), "Text", {at.x + 48, at.y}, {44, 28}, "OFF", 16, {0.7f, 0.7f, 0.75f, 1})->bold = true;
  AddLockCover(*button, at);
  return button;
}

}  // namespace

void BuildHeroPanel(engine::Object& ui, game::UIManager& manager) {
  // getcard's own children from index 1 on are the classes' attribute panels, so its
  // decoration lives on getcard itself and inside CardSlot_Up.
  engine::Object& panel = MakeFrame(ui, game::objects::kHeroPanel, {360, 210}, {720, 420})->object();

  engine::Object& slots = *MakeObject(panel, game::objects::kHeroSlots, {360, 210}, {720, 420});
  MakeImage(slots, "Header", {360, 388}, {300, 56}, sprite::Ribbon)->catchesPointer = false;
  MakeText(slots, "TxtHeroes", {360, 392}, {200, 40}, "HEROES", 26, colour::Cream)->bold = true;
  manager.upgradeBtn = MakeMultiplier(slots, {100, 388});
  manager.SkillsReleaseBtn = MakeAutoToggle(slots, {620, 388});

  manager.HeroAttribute.clear();
  for (int c = 0; c < 5; ++c) {
    Vec2 at{kFirstCardX + kCardStep * c, kCardY};
    engine::Object& frame =
        MakeFrame(slots, game::objects::HeroRowFrameName(c), at, {138, 138}, sprite::PanelDark)->object();
    // The price plate sits under the row, so the row's price text draws on it.
    MakeFrame(frame, "PricePill", {at.x, at.y - 90}, {128, 38}, sprite::Pill)->catchesPointer = false;
    MakeImage(frame, "PriceIcon", {at.x - 44, at.y - 90}, {28, 28}, sprite::GoldIcon)->catchesPointer = false;
    // The row: the class's draggable portrait (hero_rows.cpp), and its attribute panel,
    // one of getcard's children after CardSlot_Up.
    engine::Object* attributes = BuildAttributePanel(panel, c);
    engine::Object* row = BuildHeroRow(frame, c, at, *attributes);
    // One widget is both the row's "sprice" and the class's price text, so "MAX" and the
    // price never show side by side.
    manager.*kClasses[c].priceText = row->Find(game::objects::row::kPrice)->Get<engine::Text>();
    manager.HeroAttribute.emplace_back(row);
  }
  // Where the tutorial's pointing hand starts each move: the Warrior's portrait.
  MakeObject(slots, game::objects::kGuideStart, {kFirstCardX, kCardY}, {10, 10});

  MakeText(slots, "TxtHint", {195, 72}, {340, 120},
           "Drag a hero onto the field. Drag again onto the hero to level up. Drop a boost card on the field to "
           "use it.",
           19, colour::DarkBrown);
  BuildSkillCardTray(slots, {540, 72});
}

}  // namespace content
