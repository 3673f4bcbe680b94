// The achievement panel "AllPanel/achievementPanel" and its row "Prefabs/achievementItem".
//
// The panel, laid out around wherever it is spawned (the middle of the screen):
//   a shade that swallows presses, the parchment panel, the title ribbon "bgImg", "CloseBtn",
//   the tabs under "Toggle" ("guanqia" stage, "zhuansheng" rebirths, "pinzhi" stars, one
//   exclusive group, each with its red dot), the list "List/ItemPos" (room for eleven rows
//   from the top down) and the notice "PromptImg" over everything.
// A row: the text and progress bar on the left, on the right either the reward with the
// claim and doubled-claim buttons ("weilingqu") or the claimed stamp ("yiilingqu").
#include <utility>

#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/rewards/achievement_panel.h"
#include "game/rewards/item_achievement.h"

namespace content {

using namespace kit;

namespace {

constexpr Vec2 kPanelSize{680, 1060};
constexpr Vec2 kRowSize{630, 74};
constexpr float kRowStep = 80;
constexpr Color kInk{0.27f, 0.16f, 0.08f, 1};

const std::string kTabOn = "Sprite/ui/tab_on";
const std::string kTabOff = "Sprite/ui/tab_off";
const std::string kBarFill = "Sprite/ui/gold_fill";

engine::Text* Ink(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text,
                  int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Color color = kInk) {
  engine::Text* t = MakeText(parent, name, center, size, text, fontSize, color, alignment);
  t->outline = {0, 0, 0, 0};
  return t;
}

// One tab: the wooden face, the gold face shown while selected, its label and its red dot.
engine::Toggle* MakeTab(engine::Object& parent, const char* name, Vec2 at, const char* label, const char* dotName,
                        engine::ToggleGroup& group) {
  const Vec2 size{196, 60};
  engine::Image* face = MakeImage(parent, name, at, size, kTabOff);
  engine::Object& o = face->object();
  engine::Object& on = MakeDecor(o, "On", at, size, kTabOn)->object();
  MakeText(o, "Text", {at.x, at.y + 2}, {180, 44}, label, 26, colour::Cream)->bold = true;
  MakeDecor(o, dotName, {at.x + 86, at.y + 24}, {26, 26}, sprite::RedDot)->object().SetActive(false);
  auto* toggle = o.Add<engine::Toggle>();
  toggle->graphic = &on;
  toggle->group = &group;
  on.SetActive(false);
  return toggle;
}

void BuildPanel(engine::Object& root) {
  root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  const Vec2 c = root.position();
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };
  root.Add<engine::Image>()->color = colour::Shade;

  const float top = kPanelSize.y / 2 - 15;  // the panel sits a little low, clear of the menu
  MakeFrame(root, "Panel", at(0, -15), kPanelSize)->catchesPointer = true;
  engine::Object& ribbon = MakeDecor(root, "bgImg", at(0, top), {340, 74}, sprite::Ribbon)->object();
  MakeText(ribbon, "Text", at(0, top + 6), {300, 56}, "Achievements", 32, colour::Cream)->bold = true;
  MakeButton(root, game::templates::kAchievementClose, at(310, top - 24), {60, 60}, sprite::Close, Color::White());

  // The tabs; the stage tab is the one shown when the panel opens.
  engine::Object& tabs = *MakeObject(root, game::templates::kAchievementTabs, at(0, top - 88), {620, 64});
  auto* group = tabs.Add<engine::ToggleGroup>();
  MakeTab(tabs, game::templates::kAchievementTabNames[0], at(-205, top - 88), "Stage",
          game::templates::kAchievementTabDots[0], *group)
      ->SetIsOnWithoutNotify(true);
  MakeTab(tabs, game::templates::kAchievementTabNames[1], at(0, top - 88), "Rebirth",
          game::templates::kAchievementTabDots[1], *group);
  MakeTab(tabs, game::templates::kAchievementTabNames[2], at(205, top - 88), "Stars",
          game::templates::kAchievementTabDots[2], *group);

  // The list's origin is where its first row sits: listing a tab puts the rows back there
  // (local y 0) from the top down.
  engine::Object& list = *MakeObject(root, game::templates::kAchievementList, at(0, top - 160), {640, 10});
  engine::Object& itemPos = *MakeObject(list, game::templates::kAchievementRows, at(0, top - 160), {640, 10});

  // The notice, over everything of the panel.
  engine::Object& notice =
      MakeDecor(root, game::templates::kAchievementNotice, at(0, 0), {600, 90}, sprite::Banner)->object();
  MakeText(notice, game::templates::kAchievementNoticeText, at(0, 0), {560, 80}, game::achievement::kNotCompleted, 28,
           colour::Cream);
  notice.SetActive(false);

  auto* panel = root.Add<game::achievement>();
  panel->item = game::templates::kAchievementItem;
  panel->ItemPos = &itemPos;
  panel->rowStep = kRowStep;
}

void BuildRow(engine::Object& root) {
  root.SetSize(kRowSize);
  const Vec2 c = root.position();
  auto at = [c](float dx, float dy) { return Vec2{c.x + dx, c.y + dy}; };
  auto* back = root.Add<engine::Image>();
  back->SetSprite(sprite::Slot);
  back->type = engine::Image::Type::Sliced;

  // Left: what to do and how far the player has come.
  Ink(root, game::templates::kItemText, at(-135, 15), {330, 30}, "", 20, engine::TextAnchor::MiddleLeft)->wrap = false;
  engine::Object& bar =
      MakeDecor(root, game::templates::kItemProgress, at(-145, -17), {300, 22}, sprite::Bar)->object();
  engine::Object& fill = MakeDecor(bar, "Fill", at(-145, -17), {300, 22}, kBarFill)->object();
  MakeText(bar, game::templates::kItemProgressText, at(-145, -17), {300, 22}, "0/0", 17, colour::Cream)->bold = true;
  auto* scrollbar = bar.Add<engine::Scrollbar>();
  scrollbar->handleRect = &fill;
  scrollbar->size = 0;

  // Right, while unclaimed: the reward and the two ways to claim it.
  engine::Object& open = *MakeObject(root, game::templates::kItemUnclaimed, at(155, 0), {320, kRowSize.y});
  for (const auto& [name, icon] : {std::pair{game::templates::kItemGold, &sprite::GoldIcon},
                                   std::pair{game::templates::kItemStones, &sprite::StoneIcon}}) {
    engine::Object& reward = *MakeObject(open, name, at(85, 0), {100, 50});
    MakeDecor(reward, "Icon", at(52, 0), {28, 28}, *icon);
    Ink(reward, "Text", at(98, 0), {64, 30}, "", 19, engine::TextAnchor::MiddleLeft)->bold = true;
  }
  MakeButton(open, game::templates::kItemClaim, at(172, 0), {84, 52}, sprite::ButtonGreen, "Claim", 20);
  engine::Object& twice =
      MakeButton(open, game::templates::kItemClaimDouble, at(262, 0), {88, 52}, sprite::ButtonOrange)->object();
  MakeDecor(twice, "Video", at(242, 0), {30, 30}, sprite::Video);
  MakeText(twice, "Text", at(276, 0), {44, 40}, "x2", 22, colour::Cream)->bold = true;

  // Right, once claimed.
  engine::Object& done = MakeFrame(root, game::templates::kItemClaimed, at(200, 0), {200, 50}, sprite::Pill)->object();
  done.Get<engine::Image>()->catchesPointer = false;
  MakeText(done, "Text", at(200, 0), {190, 44}, "Claimed", 24, colour::Gold)->bold = true;
  done.SetActive(false);

  root.Add<game::itemAchievement>()->notReachedSprite = sprite::ButtonGrey;
}

}  // namespace

void RegisterAchievementTemplates(engine::Resources& resources) {
  resources.RegisterTemplate(game::templates::kAchievementPanel, BuildPanel);
  resources.RegisterTemplate(game::templates::kAchievementItem, BuildRow);
}

}  // namespace content
