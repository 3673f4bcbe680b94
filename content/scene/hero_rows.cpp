// The hero panel rows, the attribute panels and the card templates.
#include "content/scene/hero_rows.h"

#include <string>

#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/battle/player_controller.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/progression/breakthrough.h"
#include "game/progression/hero_card.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"
#include "game/progression/ugui_drag.h"
#include "game/skills/skill_strikes.h"

namespace content {

using namespace kit;
namespace attr = game::objects::attribute;

namespace {

// ---- Looks ---------------------------------------------------------------------------------
constexpr Color kInk{0.27f, 0.16f, 0.08f, 1};
constexpr Color kSoftInk{0.45f, 0.32f, 0.2f, 1};
constexpr Color kGlow{0.55f, 0.8f, 1.0f, 0.25f};

const std::string kSlot = "Sprite/ui/slot";
const std::string kPanel = "Sprite/ui/panel";
const std::string kPanelDark = "Sprite/ui/panel_dark";
const std::string kGreen = "Sprite/ui/button_green";
const std::string kBlue = "Sprite/ui/button_blue";
const std::string kOrange = "Sprite/ui/button_orange";
const std::string kGrey = "Sprite/ui/button_grey";
const std::string kClose = "Sprite/ui/close";
const std::string kLock = "Sprite/ui/lock";
const std::string kRedDot = "Sprite/ui/red_dot";
const std::string kTabOn = "Sprite/ui/tab_on";
const std::string kTabOff = "Sprite/ui/tab_off";
const std::string kGlowSprite = "Sprite/ui/glow";
const std::string kCard = "Sprite/ui/card";
const std::string kGoldIcon = "Sprite/icon/gold";
const std::string kStoneIcon = "Sprite/Stone";

engine::Image* Frame(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& sprite,
                     Color color = Color::White()) {
  engine::Image* image = MakeImage(parent, name, center, size, sprite, color);
  image->type = engine::Image::Type::Sliced;
  return image;
}

engine::Button* Button(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                       const std::string& sprite, const std::string& label = "", int fontSize = 24) {
  engine::Image* image = Frame(parent, name, center, size, sprite);
  auto* button = image->object().Add<engine::Button>();
  if (!label.empty()) MakeText(image->object(), attr::kButtonLabel, center, size, label, fontSize)->bold = true;
  return button;
}

engine::Object* RedDot(engine::Object& parent, const std::string& name, Vec2 center) {
  engine::Image* dot = MakeDecor(parent, name, center, {24, 24}, kRedDot);
  dot->object().SetActive(false);
  return &dot->object();
}

// ---- Attribute panel -------------------------------------------------------------------------

// What each talent row is called on screen, in the rows' order.
const char* const kTalentTitles[game::kTalentCount] = {"Attack", "Attack %", "Crit Damage", "Crit %", "Skill %"};

constexpr Vec2 kPanelCentre{360, 755};
constexpr Vec2 kPanelSize{680, 620};

void BuildHeader(engine::Object& panel, int heroClass) {
  const game::HeroClassNames& names = game::NamesOf(heroClass);
  // Class icon, with the rebirth count badge and the glowing rebirth prompt over it.
  engine::Object& icon =
      MakeImage(panel, attr::kIcon, {96, 990}, {104, 104}, game::ClassIconSprite(heroClass, 1))->object();
  // Rebirth count under the icon.
  engine::Object& badge = Frame(icon, attr::kRebirthBadge, {96, 930}, {76, 30}, kPanelDark)->object();
  badge.Get<engine::Image>()->catchesPointer = false;
  MakeDecor(badge, "Rebirth", {74, 930}, {22, 22}, "Sprite/icon/rebirth");
  MakeText(badge, attr::kRebirthBadgeText, {106, 930}, {40, 28}, "0", 20, colour::Gold)->bold = true;
  engine::Object& prompt = Button(icon, attr::kRebirthPrompt, {96, 990}, {120, 120}, "")->object();
  prompt.Get<engine::Image>()->color = colour::Clear;
  MakeDecor(prompt, attr::kRebirthPromptGlow, {96, 990}, {124, 124}, kGlowSprite, {1, 0.85f, 0.3f, 0.3f});
  MakeText(prompt, "TxtRebirth", {96, 1050}, {140, 26}, "REBIRTH!", 18, colour::Gold)->bold = true;
  prompt.SetActive(false);

  MakeText(panel, "TxtName", {256, 1016}, {220, 40}, names.title, 32, colour::Gold, engine::TextAnchor::MiddleLeft)
      ->bold = true;
  MakeText(panel, attr::kLevel, {256, 972}, {220, 36}, "Lv 1", 26, colour::Cream, engine::TextAnchor::MiddleLeft);

  Frame(panel, "StatsBg", {520, 992}, {230, 92}, kPanelDark);
  MakeText(panel, "TxtAttack", {448, 1014}, {90, 30}, "ATK", 20, {0.95f, 0.85f, 0.6f, 1},
           engine::TextAnchor::MiddleLeft);
  MakeText(panel, attr::kBaseDamage, {560, 1014}, {130, 32}, "0", 24, colour::Cream, engine::TextAnchor::MiddleRight)
      ->bold = true;
  MakeText(panel, "TxtCrit", {448, 970}, {90, 30}, "CRIT", 20, {1.0f, 0.6f, 0.45f, 1}, engine::TextAnchor::MiddleLeft);
  MakeText(panel, attr::kCritDamage, {560, 970}, {130, 32}, "0", 24, colour::Cream, engine::TextAnchor::MiddleRight)
      ->bold = true;
}

void BuildTalents(engine::Object& panel) {
  engine::Object& talents = *MakeObject(panel, attr::kTalentPage, {360, 690}, {640, 400});
  for (int i = 0; i < game::kTalentCount; ++i) {
    const game::TalentRow& t = game::kTalentRows[i];
    const char* title = kTalentTitles[i];
    const float y = 850 - 82.0f * i;
    engine::Object& row = Button(talents, t.button, {360, y}, {636, 74}, kSlot)->object();
    MakeText(row, "name", {160, y + 10}, {190, 30}, title, 24, kInk, engine::TextAnchor::MiddleLeft)->bold = true;
    MakeText(row, t.valueText, {160, y - 18}, {190, 26}, "+0", 20, kSoftInk, engine::TextAnchor::MiddleLeft);
    MakeText(row, "LvLabel", {330, y}, {40, 26}, "Lv", 20, kSoftInk, engine::TextAnchor::MiddleRight);
    MakeText(row, attr::kTalentLevel, {376, y}, {50, 34}, "1", 28, kInk, engine::TextAnchor::MiddleLeft)->bold = true;
    // The price sits on a green buy plate.
    engine::Object& gold = Frame(row, attr::kTalentPricePlate, {560, y}, {170, 54}, kGreen)->object();
    gold.Get<engine::Image>()->catchesPointer = false;
    MakeDecor(gold, "Coin", {496, y}, {34, 34}, kGoldIcon);
    MakeText(gold, t.priceText, {575, y}, {120, 40}, "0", 24, colour::Cream)->bold = true;
    RedDot(row, attr::kTalentDot, {672, y + 30});
    // The cover over a talent the hero has not unlocked yet; presses go through to the
    // talent, which tells the player the unlock level.
    engine::Image* cover = Frame(row, attr::kTalentCover, {360, y}, {636, 74}, kSlot, {0.24f, 0.18f, 0.14f, 1.0f});
    cover->catchesPointer = false;
    MakeText(cover->object(), "name", {160, y}, {190, 30}, title, 24, {0.75f, 0.68f, 0.6f, 1},
             engine::TextAnchor::MiddleLeft)
        ->bold = true;
    MakeDecor(cover->object(), "Padlock", {390, y}, {40, 40}, kLock);
    MakeText(cover->object(), "TxtUnlock", {540, y}, {260, 34}, "Hero Lv." + std::to_string(t.unlockLevel), 24,
             colour::Cream);
  }
}

// A reward dialog's "advertisingTrue": twice the reward for a video, marked with the video
// icon as every doubling button is.
void DoublingButton(engine::Object& reward, Vec2 at) {
  engine::Object& button = Button(reward, attr::kRewardDouble, at, {200, 70}, kOrange)->object();
  MakeDecor(button, "Video", {at.x - 54, at.y}, {46, 46}, "Sprite/icon/video");
  MakeText(button, "Text", {at.x + 22, at.y}, {130, 60}, "Double", 26)->bold = true;
}

// A dialog over the attribute panel: a shade that swallows presses and a framed panel.
engine::Object& PanelDialog(engine::Object& parent, const std::string& name, Vec2 size) {
  engine::Object& dialog = *MakeObject(parent, name, kPanelCentre, kPanelSize);
  MakeImage(dialog, "Shade", kPanelCentre, kPanelSize, "", {0, 0, 0, 0.35f});
  Frame(dialog, "Bg", {kPanelCentre.x, 760}, size, kPanel);
  dialog.SetActive(false);
  return dialog;
}

// The star panel: the tier frame with the rank, five small stars, the stones held and
// needed, the upgrade button and its confirmation, the reward dialog, and the button to
// the rebirth-count dialog with its VIP cover.
void BuildStarPanel(engine::Object& attribute, int heroClass) {
  engine::Object& stars = Frame(attribute, attr::kStarPanel, {360, 800}, {636, 170}, kSlot)->object();
  auto* panel = stars.Add<game::breakthrough>();
  panel->ismen = heroClass + 5;

  engine::Image* kuang = MakeImage(stars, attr::kStarTier, {112, 800}, {124, 124}, "Sprite/green");
  kuang->catchesPointer = false;
  panel->kuang = kuang;
  MakeDecor(kuang->object(), "StarIcon", {112, 812}, {64, 64}, "Sprite/icon/star");
  MakeText(kuang->object(), attr::kStarTierRank, {112, 764}, {100, 26}, "Rank 0", 18, kInk)->bold = true;

  MakeText(stars, "TxtStars", {300, 862}, {220, 30}, "Star Rank", 24, kInk)->bold = true;
  for (int i = 0; i < 5; ++i) {
    const Vec2 at{222.0f + 40.0f * i, 828};
    MakeDecor(stars, "StarSlot" + std::to_string(i + 1), at, {36, 36}, "Sprite/star/empty");
    engine::Image* star = MakeDecor(stars, "Star" + std::to_string(i + 1), at, {36, 36}, "Sprite/star/green");
    star->object().SetActive(false);
    panel->starlist.emplace_back(star);
  }
  MakeDecor(stars, "StoneIcon", {194, 788}, {30, 30}, kStoneIcon);
  MakeSlider(stars, attr::kStarStones, {310, 788}, {190, 24}, "0/0");

  // The upgrade button opens the confirmation; the grey one stands in while it cannot be
  // bought.
  engine::Button* up = Button(stars, attr::kStarUpgrade, {300, 744}, {210, 50}, kGreen, "Star Upgrade", 22);
  up->object().SetActive(false);
  engine::Object* dot = RedDot(up->object(), attr::kStarUpgradeDot, {398, 766});
  panel->remind = dot;
  Button(stars, attr::kStarUpgradeGrey, {300, 744}, {210, 50}, kGrey, "Star Upgrade", 22);

  Button(stars, attr::kStarRebirth, {560, 790}, {190, 64}, kOrange, "Rebirth", 24);
  // Shown over the rebirth button for players without VIP status; it leads to the VIP panel.
  engine::Button* vipCover = Button(stars, attr::kStarRebirthForVip, {560, 790}, {190, 64}, kGrey, "VIP Rebirth", 22);
  vipCover->onClick.AddListener([cover = engine::Ref<engine::Object>(&vipCover->object())] {
    if (!cover) return;
    if (engine::Object* vip = cover->scene().Find(game::objects::kVipPanel)) vip->SetActive(true);
  });
  vipCover->object().SetActive(false);

  // Confirmation of an upgrade ("true" is the star panel's; "false" closes it).
  engine::Object& confirm = PanelDialog(stars, attr::kStarUpgradeDialog, {520, 280});
  // The star panel writes what the upgrade costs and pays back.
  MakeText(confirm, attr::kDialogText, {360, 810}, {470, 110}, "Spend Holy Stones to raise this hero's star rank?", 23,
           kInk);
  Button(confirm, attr::kDialogYes, {250, 690}, {190, 70}, kGreen, "Upgrade", 26);
  engine::Ref<engine::Object> confirmRef(&confirm);
  Button(confirm, attr::kDialogNo, {470, 690}, {190, 70}, kGrey, "Cancel", 26)->onClick.AddListener([confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
  up->onClick.AddListener([confirmRef] {
    if (confirmRef) confirmRef->SetActive(true);
  });

  // The stone reward of an upgrade.
  engine::Object& reward = PanelDialog(stars, attr::kReward, {520, 320});
  MakeText(reward, "TxtTitle", {360, 870}, {460, 40}, "Star Reward", 30, kInk)->bold = true;
  MakeDecor(reward, "Stone", {300, 790}, {80, 80}, kStoneIcon);
  MakeText(reward, attr::kRewardText, {400, 790}, {140, 50}, "x 0", 32, kInk)->bold = true;
  DoublingButton(reward, {250, 680});
  Button(reward, attr::kRewardTake, {470, 680}, {200, 70}, kGreen, "Claim", 26);
}

void BuildSkillsAndStars(engine::Object& panel, int heroClass) {
  engine::Object& attribute = *MakeObject(panel, attr::kSkillPage, {360, 690}, {640, 400});
  MakeText(attribute, "TxtSkills", {360, 680}, {600, 34}, "Skills", 26, kInk)->bold = true;
  const std::string skillIcon = std::string("Sprite/icon/skill_") + game::NamesOf(heroClass).sprite;
  for (int i = 0; i < attr::kSkillButtonCount; ++i) {
    const Vec2 at{104.0f + 128.0f * i, 590};
    engine::Object& button = Frame(attribute, attr::SkillButtonName(i), at, {108, 108}, kSlot)->object();
    button.Add<engine::Button>();
    MakeDecor(button, "Icon", at, {84, 84}, skillIcon);
    MakeText(button, "Text", {at.x, at.y - 70}, {120, 26}, "Skill " + std::to_string(i + 1), 20, kInk);
    engine::Image* lock = MakeDecor(button, attr::kSkillLock, at, {108, 108}, kSlot, {0.1f, 0.08f, 0.08f, 0.75f});
    lock->type = engine::Image::Type::Sliced;
    MakeDecor(lock->object(), "Padlock", at, {48, 48}, kLock);
  }
  // Last, so its confirmation and reward dialogs draw over the skill buttons.
  BuildStarPanel(attribute, heroClass);
}

void BuildDialogs(engine::Object& panel) {
  // Rebirth confirmation, opened by the glowing prompt on the icon.
  engine::Object& confirm = Frame(panel, attr::kRebirthDialog, kPanelCentre, {520, 300}, kPanel)->object();
  // The hero panel writes what the rebirth takes and pays when the prompt opens this.
  MakeText(confirm, attr::kDialogText, {360, 805}, {470, 150},
           "Rebirth this hero? Level and talents return to 1; growth rises for good.", 22, kInk);
  engine::Button* yes = Button(confirm, attr::kDialogYes, {250, 680}, {190, 70}, kGreen, "Rebirth", 26);
  engine::Button* no = Button(confirm, attr::kDialogNo, {470, 680}, {190, 70}, kGrey, "Cancel", 26);
  engine::Ref<engine::Object> confirmRef(&confirm);
  no->onClick.AddListener([confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
  (void)yes;
  confirm.SetActive(false);

  // Stone reward of a rebirth.
  engine::Object& reward = Frame(panel, attr::kReward, kPanelCentre, {520, 320}, kPanel)->object();
  MakeText(reward, "TxtTitle", {360, 860}, {460, 40}, "Rebirth Reward", 30, kInk)->bold = true;
  MakeDecor(reward, "Stone", {300, 780}, {80, 80}, kStoneIcon);
  MakeText(reward, attr::kRewardText, {400, 780}, {140, 50}, "x 0", 32, kInk)->bold = true;
  DoublingButton(reward, {250, 680});
  Button(reward, attr::kRewardTake, {470, 680}, {200, 70}, kGreen, "Claim", 26);
  reward.SetActive(false);
}

// Two tabs switch between the talents and the skills with the star area.
void BuildTabs(engine::Object& panel) {
  engine::Object& group = *MakeObject(panel, "Tabs", {360, 915}, {600, 56});
  auto* tabs = group.Add<engine::ToggleGroup>();
  struct Tab {
    const char* name;
    const char* label;
    const char* shows;
    float x;
  };
  const Tab list[2] = {{attr::kTalentTab, "Talents", attr::kTalentPage, 230},
                       {attr::kSkillTab, "Skills", attr::kSkillPage, 490}};
  engine::Ref<engine::Object> panelRef(&panel);
  for (const Tab& t : list) {
    engine::Image* face = MakeImage(panel, t.name, {t.x, 915}, {240, 56}, kTabOff);
    engine::Image* on = MakeDecor(face->object(), "Checkmark", {t.x, 915}, {240, 56}, kTabOn);
    MakeText(face->object(), "Text", {t.x, 915}, {220, 50}, t.label, 24, colour::Cream)->bold = true;
    auto* toggle = face->object().Add<engine::Toggle>();
    toggle->group = tabs;
    toggle->graphic = &on->object();
    const std::string shows = t.shows;
    toggle->onValueChanged.AddListener([panelRef, shows](bool isOn) {
      if (!panelRef) return;
      if (engine::Object* page = panelRef->Find(shows)) page->SetActive(isOn);
    });
  }
  // The talents show first.
  panel.Find(attr::kTalentTab)->Get<engine::Toggle>()->SetIsOnWithoutNotify(true);
  RedDot(*panel.Find(attr::kTalentTab), attr::kTalentTabDot, {340, 936});
}

}  // namespace

engine::Object* BuildAttributePanel(engine::Object& parent, int heroClass) {
  engine::Object& panel = *MakeObject(parent, game::objects::AttributePanelName(heroClass), kPanelCentre, kPanelSize);
  // Drawn first so the glow of a fully upgraded hero shines from behind the frame.
  engine::Image* glow =
      MakeDecor(panel, attr::kGlow, kPanelCentre, {kPanelSize.x + 40, kPanelSize.y + 40}, kGlowSprite, kGlow);
  glow->object().SetActive(false);
  // The frame takes presses, so taps on the panel do not fall through to the field.
  Frame(panel, "Bg", kPanelCentre, kPanelSize, kPanel);
  BuildHeader(panel, heroClass);
  BuildTabs(panel);
  BuildTalents(panel);
  BuildSkillsAndStars(panel, heroClass);
  panel.Find(attr::kSkillPage)->SetActive(false);
  engine::Ref<engine::Object> panelRef(&panel);
  Button(panel, attr::kClose, {678, 1046}, {60, 60}, kClose)->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  BuildDialogs(panel);
  // The glowing prompt leads to the rebirth confirmation.
  engine::Object* prompt = panel.Find(game::objects::Path({attr::kIcon, attr::kRebirthPrompt}));
  prompt->Get<engine::Button>()->onClick.AddListener([panelRef] {
    if (!panelRef) return;
    if (engine::Object* confirm = panelRef->Find(attr::kRebirthDialog)) confirm->SetActive(true);
  });
  panel.SetActive(false);
  return &panel;
}

engine::Object* BuildHeroRow(engine::Object& parent, int heroClass, Vec2 center, engine::Object& attributePanel) {
  engine::Image* portrait =
      MakeImage(parent, game::objects::HeroRowName(heroClass), center, {128, 128}, game::PortraitSprite(heroClass, 1));
  engine::Object& row = portrait->object();
  row.Add<engine::CanvasGroup>();
  auto* panel = row.Add<game::swordsmen>();
  panel->IsMen = heroClass;
  panel->messagePanel = &attributePanel;
  auto* drag = row.Add<game::UGUIDrag>();
  drag->isMen = heroClass;
  // A tap (no drag) opens the class's attribute panel and closes the others.
  engine::Ref<engine::Object> panelRef(&attributePanel);
  row.Add<engine::Button>()->onClick.AddListener([panelRef] {
    engine::Object* own = panelRef.get();
    if (!own) return;
    if (engine::Object* all = own->parent())
      for (int i = 0; i < all->childCount(); ++i)
        if (all->child(i)->name().rfind(game::objects::kAttributePanelPrefix, 0) == 0) all->child(i)->SetActive(false);
    own->SetActive(true);
  });

  // The class's level and star rank at a glance, on the portrait's name plate either side
  // of its star.
  // The level grows to the left ("Lv 100"), away from the plate's star.
  MakeText(row, game::objects::row::kCardLevel, {center.x - 37, center.y - 50}, {52, 22}, "Lv 1", 15, colour::Cream,
           engine::TextAnchor::MiddleRight)
      ->bold = true;
  engine::Object& cardStars =
      *MakeObject(row, game::objects::row::kCardStars, {center.x + 26, center.y - 50}, {30, 22});
  MakeText(cardStars, game::objects::row::kCardStarsText, {center.x + 26, center.y - 50}, {30, 22}, "0", 15,
           colour::Cream, engine::TextAnchor::MiddleLeft)
      ->bold = true;
  // The class is not on the field while no slot is free.
  engine::Image* lock = MakeDecor(row, game::objects::row::kLock, center, {128, 128}, "", {0.05f, 0.04f, 0.04f, 0.45f});
  MakeDecor(lock->object(), "Padlock", {center.x, center.y + 6}, {48, 48}, kLock);
  // The stage at which the next slot opens.
  engine::Image* levelicon =
      MakeDecor(row, game::objects::row::kNextSlot, {center.x, center.y + 4}, {76, 76}, "Sprite/level30");
  levelicon->object().SetActive(false);
  RedDot(row, game::objects::row::kDot, {center.x + 54, center.y + 54});
  // The price of the class's next level, under the portrait (on the card's price plate).
  MakeText(row, game::objects::row::kPrice, {center.x + 12, center.y - 90}, {100, 34}, "0", 22, colour::Gold)->bold =
      true;
  return &row;
}

void AttachHeroField(engine::Object& ui) {
  engine::Object* field = ui.Find("Player");
  if (!field) return;
  auto* controller = field->Get<game::PlayerController>();
  if (!controller) controller = field->Add<game::PlayerController>();
  controller->ShotPos.clear();
  for (int i = 0; i < field->childCount(); ++i)
    if (field->child(i)->tag() == "Pos") controller->ShotPos.emplace_back(field->child(i));
  engine::Object* shots = MakeObject(ui, "AllButtle", {360, 640}, {720, 1280});
  if (engine::Object* boss = ui.Find("Boss")) shots->SetIndexInParent(boss->indexInParent() + 1);
  controller->AllButtle = shots;
  // Over the shots: the skills' strikes, then the floating numbers and the dragged skill
  // marker, all under the interface that follows.
  engine::Object* strikes = MakeObject(ui, "skillPos", {360, 640}, {720, 1280});
  strikes->SetIndexInParent(shots->indexInParent() + 1);
  controller->skillPos = strikes;
  MakeObject(ui, kFloatLayer, {360, 640}, {720, 1280})->SetIndexInParent(strikes->indexInParent() + 1);
  if (!field->Get<game::SkillStrikes>()) field->Add<game::SkillStrikes>();
}

// ---- Templates -------------------------------------------------------------------------------

void RegisterHeroCardTemplates(engine::Resources& resources) {
  constexpr Vec2 kCardSize{120, 160};
  auto cardBase = [kCardSize](engine::Object& root) {
    root.SetSize(kCardSize);
    root.Add<engine::Image>()->SetSprite(kCard);
    root.Add<engine::CanvasGroup>();
  };
  // Card art is laid out around the card's own centre, (0, 0) in its parent.
  auto child = [](engine::Object& root, const std::string& name, Vec2 local, Vec2 size, const std::string& sprite) {
    return &MakePartImage(root, name, local, size, sprite)->object();
  };

  // "Prefabs/card/Skill" comes with the skill cards (skill_cards.h).
  resources.RegisterTemplate(game::templates::kHeroCard, [=](engine::Object& root) {
    cardBase(root);
    engine::Object* picture =
        child(root, game::templates::kHeroCardPicture, {0, 8}, {100, 100}, game::PortraitSprite(0, 1));
    root.Add<game::HeroCard>()->hero = picture->Get<engine::Image>();
    // The Archer's ribbon, shown on cards that were turned into an Archer.
    child(root, game::templates::kHeroCardArcherRibbon, {0, -60}, {100, 28}, "Sprite/ui/ribbon")->SetActive(false);
  });

  resources.RegisterTemplate(game::templates::kMedicineCard, [=](engine::Object& root) {
    cardBase(root);
    child(root, "Exp", {0, 10}, {90, 90}, "Sprite/icon/potion_exp")->SetActive(false);
    child(root, "power", {0, 10}, {90, 90}, "Sprite/icon/potion_power")->SetActive(false);
  });

  resources.RegisterTemplate(game::templates::kLevelup, [=](engine::Object& root) {
    root.SetSize({140, 160});
    auto* image = root.Add<engine::Image>();
    image->SetSprite("Sprite/fx/levelup");
    image->catchesPointer = false;
  });
}

}  // namespace content
