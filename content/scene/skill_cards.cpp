/*
 * Builds the draggable boost cards and the hero panel tray that shows three of them. One builder
 * serves both uses: the registered template runs it for boost 3 with the buy button showing, and
 * the tray runs it for boosts 1 to 3 with the button hidden. A card starts with its five faces
 * inactive and hands its boost number and buy button to SkillDrag. Its parts sit at local
 * positions, so a finished card can be moved and scaled as one.
 */
#include "content/scene/skill_cards.h"

#include <string>

#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/skills/skill_drag.h"

namespace content {

using namespace kit;

namespace {

constexpr const char* kTrayTag = "collection";
constexpr Vec2 kCardSize{120, 160};
constexpr float kTrayCardScale = 0.6f;

struct Face {
  const char* name;
  const char* icon;
  const char* caption;
};
const Face kFaces[5] = {
    {game::templates::kSpeedFace, "Sprite/icon/attack_speed", "SPEED"},
    {game::templates::kDamageFace, "Sprite/icon/attack", "DAMAGE"},
    {game::templates::kGoldFace, "Sprite/icon/more_gold", "GOLD"},
    {game::templates::kArcherFace, "Sprite/icon/skill_shoter", "ARCHER"},
    {game::templates::kWarriorFace, "Sprite/icon/skill_sword", "WARRIOR"},
};

}  // namespace

void BuildSkillCard(engine::Object& root, int skillIdex, bool buyButton) {
  root.SetSize(kCardSize);
  root.SetTag(kTrayTag);
  root.Add<engine::Image>()->SetSprite("Sprite/ui/card");
  root.Add<engine::CanvasGroup>();
  for (const Face& face : kFaces) {
    // The caption is a child of the icon, 66 below it, so it hides with its face. That puts it at
    // 12 - 66 = -54 on the card, where the buy button at -60 covers most of it.
    engine::Image* icon = MakePartImage(root, face.name, {0, 12}, {96, 96}, face.icon);
    icon->preserveAspect = true;
    engine::Object* o = &icon->object();
    auto* caption = MakePart(*o, "Text", {0, -66}, {116, 30})->Add<engine::Text>();
    caption->SetText(face.caption);
    caption->fontSize = 20;
    caption->bold = true;
    caption->color = colour::Gold;
    caption->outline = {0.15f, 0.05f, 0.2f, 0.95f};
    o->SetActive(false);
  }
  auto* card = root.Add<game::SkillDrag>();
  card->SkillIdex = skillIdex;

  // The buy button uncovers the Double Gold face.
  engine::Object* buy = MakePart(root, "buyBtn", {0, -60}, {100, 38});
  buy->SetTag(kTrayTag);
  auto* plate = buy->Add<engine::Image>();
  plate->SetSprite(sprite::ButtonGreen);
  plate->type = engine::Image::Type::Sliced;
  auto* label = MakePart(*buy, "Text", {0, 0}, {96, 34})->Add<engine::Text>();
  label->SetText("OPEN");
  label->fontSize = 20;
  label->bold = true;
  label->color = colour::Cream;
  // The listener keeps an engine::Ref and tests it first, so a click through an empty reference
  // does nothing.
  engine::Ref<game::SkillDrag> ref(card);
  buy->Add<engine::Button>()->onClick.AddListener([ref] {
    if (ref) ref->BuyOnClick();
  });
  card->buyBtn = buy;
  buy->SetActive(buyButton);
}

engine::Object* BuildSkillCardTray(engine::Object& parent, Vec2 center) {
  engine::Image* tray = MakeFrame(parent, "SkillCards", center, {320, 128}, sprite::PanelDark);
  engine::Object& o = tray->object();
  o.SetTag(kTrayTag);
  MakeText(o, "TxtCards", {center.x, center.y + 51}, {300, 22}, "BOOST CARDS", 16, colour::Gold)->bold = true;
  // ATK SPD X2, Double DMG and Double Gold, in the order of their boosts' unlock stages.
  const int boosts[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    engine::Object* card = o.CreateChild("SkillCard" + std::to_string(boosts[i]));
    BuildSkillCard(*card, boosts[i], false);
    // Centres fall at -100, 0 and +100. At scale 0.6 a card is 72 x 96, which leaves gaps of 28
    // and puts its top edge at -9 + 48 = 39, just below the title's box, which starts at 40.
    card->SetPosition({center.x - 100 + 100.0f * i, center.y - 9});
    card->SetScale({kTrayCardScale, kTrayCardScale});
  }
  return &o;
}

void RegisterSkillCardTemplate(engine::Resources& resources) {
  // A card the card refresher deals: Double Gold unless the refresher says otherwise.
  resources.RegisterTemplate(game::templates::kSkillCard, [](engine::Object& root) { BuildSkillCard(root, 3, true); });
}

}  // namespace content
