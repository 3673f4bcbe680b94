// The hero panel at the bottom: the purchase multiplier and auto-skill toggles in its
// header, then the five hero portraits (the hero panel rows) with their prices.
#include "content/scene/hero_rows.h"
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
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

// A toggle button with its label and the lock cover "bg" on top.
engine::Button* MakeToggle(engine::Object& parent, const char* name, Vec2 at, const std::string& sprite,
                           const char* label) {
  engine::Button* button = MakeButton(parent, name, at, {150, 52}, sprite, label, 24);
  engine::Image* cover = MakeFrame(button->object(), "bg", at, {150, 52}, sprite::ButtonGrey);
  MakeImage(cover->object(), "Padlock", at, {36, 36}, sprite::Padlock)->catchesPointer = false;
  return button;
}

}  // namespace

void BuildHeroPanel(engine::Object& ui, game::UIManager& manager) {
  // getcard's own children from index 1 on are the classes' attribute panels, so its
  // decoration lives on getcard itself and inside CardSlot_Up.
  engine::Object& panel = MakeFrame(ui, "getcard", {360, 210}, {720, 420})->object();

  engine::Object& slots = *MakeObject(panel, "CardSlot_Up", {360, 210}, {720, 420});
  MakeImage(slots, "Header", {360, 388}, {300, 56}, sprite::Ribbon)->catchesPointer = false;
  MakeText(slots, "TxtHeroes", {360, 392}, {200, 40}, "HEROES", 26, colour::Cream)->bold = true;
  manager.upgradeBtn = MakeToggle(slots, "upgradeBtn", {100, 388}, sprite::ButtonOrange, "x1");
  manager.SkillsReleaseBtn = MakeToggle(slots, "SkillsReleaseBtn", {620, 388}, sprite::ButtonBlue, "AUTO");

  manager.HeroAttribute.clear();
  for (int c = 0; c < 5; ++c) {
    Vec2 at{kFirstCardX + kCardStep * c, kCardY};
    engine::Object& frame =
        MakeFrame(slots, "CardFrame" + std::to_string(c), at, {138, 138}, sprite::PanelDark)->object();
    // The price plate sits under the row, so the row's price text draws on it.
    MakeFrame(frame, "PricePill", {at.x, at.y - 90}, {128, 38}, sprite::Pill)->catchesPointer = false;
    MakeImage(frame, "PriceIcon", {at.x - 44, at.y - 90}, {28, 28}, sprite::GoldIcon)->catchesPointer = false;
    // The row: the class's draggable portrait (hero_rows.cpp), and its attribute panel,
    // one of getcard's children after CardSlot_Up.
    engine::Object* attributes = BuildAttributePanel(panel, c);
    engine::Object* row = BuildHeroRow(frame, c, at, *attributes);
    // One widget is both the row's "sprice" and the class's price text, so "MAX" and the
    // price never show side by side.
    manager.*kClasses[c].priceText = row->Find("sprice")->Get<engine::Text>();
    manager.HeroAttribute.emplace_back(row);
  }
  // Where the tutorial's pointing hand starts each move: the Warrior's portrait.
  MakeObject(slots, "card_3", {kFirstCardX, kCardY}, {10, 10});

  MakeText(slots, "TxtHint", {360, 80}, {680, 60}, "Drag a hero onto the field. Drag again onto the hero to level up.",
           20, colour::DarkBrown);
}

}  // namespace content
