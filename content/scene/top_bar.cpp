// The top of the screen: the gold counter, the stage and its wave progress, the menu
// button, then a row with the three boost buttons and their running timers.
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "content/scene/setting_panel.h"
#include "game/core/ui_manager.h"

namespace content {

using namespace kit;

namespace {

const std::string kSettingsIcon = "Sprite/icon/settings";

void BuildGoldAndStage(engine::Object& ui, game::UIManager& manager) {
  engine::Object& bar = MakeFrame(ui, "TopBar", {360, 1225}, {720, 110}, sprite::PanelDark)->object();

  // No taller than the pill sprite: its nine-slice border is half its height, so a taller
  // frame would leave a see-through stripe across the middle.
  MakeFrame(bar, "GoldPill", {128, 1240}, {210, 48}, sprite::Pill);
  manager.GoldImg = &MakeImage(bar, "GoldImg", {44, 1240}, {56, 56}, sprite::GoldIcon)->object();
  engine::Text* gold =
      MakeText(bar, "GoldText", {150, 1240}, {160, 48}, "500", 32, colour::Gold, engine::TextAnchor::MiddleLeft);
  gold->bold = true;
  manager.GoldText = gold;

  // Stage: the current number large on its plaque, the next one small beside it.
  engine::Object& badge = MakeImage(bar, "StageBadge", {360, 1242}, {150, 60}, sprite::StageBadge)->object();
  MakeText(badge, "TxtStage", {318, 1242}, {60, 24}, "STAGE", 15, colour::Cream);
  engine::Text* stage = MakeText(badge, "monsterlevel", {384, 1242}, {80, 52}, "1", 38, colour::Gold);
  stage->bold = true;
  manager.monsterlevel = stage;
  engine::Object& next = MakeFrame(bar, "NextStage", {478, 1242}, {64, 40}, sprite::Pill)->object();
  manager.nextmosterlevel = MakeText(next, "nextmosterlevel", {478, 1242}, {60, 40}, "2", 22, {0.9f, 0.82f, 0.65f, 1});

  // Wave progress: the slider with its "n/10" text, and ten markers, one per wave cleared;
  // the tenth is the boss wave.
  engine::Slider* waves = MakeSlider(bar, "levelSlider", {360, 1196}, {300, 22}, "0/10");
  manager.levelSlider = &waves->object();
  engine::Object& marks = *MakeObject(bar, "WaveMarks", {360, 1176}, {300, 18});
  manager.levelimg.clear();
  for (int i = 0; i < 10; ++i) {
    bool boss = i == 9;
    Vec2 p{225.0f + 30.0f * i, 1176};
    Vec2 size = boss ? Vec2{22, 22} : Vec2{16, 16};
    engine::Image* slot = MakeImage(marks, "levelslot" + std::to_string(i), p, size, sprite::WaveSlot);
    slot->catchesPointer = false;
    engine::Image* mark =
        MakeImage(slot->object(), "levelimg" + std::to_string(i), p, size, boss ? sprite::WaveBoss : sprite::WaveMark);
    mark->catchesPointer = false;
    mark->object().SetActive(false);
    manager.levelimg.emplace_back(&mark->object());
  }
}

void BuildMenuButton(engine::Object& ui, game::UIManager& manager) {
  engine::Object& menu = MakeButton(ui, "BtnFunction", {670, 1240}, {64, 64}, sprite::Menu)->object();
  menu.Get<engine::Image>()->type = engine::Image::Type::Simple;
  engine::Image* dot = MakeImage(menu, "RedCode", {696, 1266}, {22, 22}, sprite::RedDot);
  dot->catchesPointer = false;
  dot->object().SetActive(false);
  manager.RedCode = &dot->object();
  // The drop-down of the menu; its "Image" is the red dot of the achievements entry.
  engine::Object& dropdown = *MakeObject(menu, "Dropdown", {670, 1240}, {64, 64});
  engine::Image* listDot = MakeImage(dropdown, "Image", {696, 1214}, {16, 16}, sprite::RedDot);
  listDot->catchesPointer = false;
  listDot->object().SetActive(false);

  // The menu's list, a column under the button: settings, achievements, VIP. The button
  // opens and closes it.
  engine::Object& list = *MakeObject(menu, "Template", {670, 1040}, {84, 340});
  MakeFrame(list, "Back", {670, 1040}, {84, 340}, sprite::PanelDark)->catchesPointer = true;
  engine::Object& viewport = *MakeObject(list, "Viewport", {670, 1040}, {84, 340});
  engine::Object& content = *MakeObject(viewport, "Content", {670, 1040}, {84, 340});
  struct Entry {
    const char* name;
    const std::string* icon;
    float y;
  };
  const Entry entries[] = {{"SettingBtn", &kSettingsIcon, 1150},
                           {"achievementBtn", &sprite::Achievement, 1050},
                           {"BtnVIP", &sprite::Vip, 950}};
  for (const Entry& e : entries) {
    engine::Object& entry = MakeButton(content, e.name, {670, e.y}, {68, 68}, *e.icon)->object();
    entry.Get<engine::Image>()->type = engine::Image::Type::Simple;
  }
  // Over the VIP entry while the player is not VIP.
  MakeImage(*content.Find("BtnVIP"), "ImgVIPMask", {670, 950}, {68, 68}, sprite::Padlock, {1, 1, 1, 0.85f})
      ->catchesPointer = false;
  list.SetActive(false);
  engine::Ref<engine::Object> listRef(&list);
  menu.Get<engine::Button>()->onClick.AddListener([listRef] {
    if (listRef) listRef->SetActive(!listRef->ownActive());
  });
  // The VIP entry opens the VIP panel; the list closes behind it.
  engine::Ref<game::UIManager> managerRef(&manager);
  content.Find("BtnVIP")->Get<engine::Button>()->onClick.AddListener([listRef, managerRef] {
    if (listRef) listRef->SetActive(false);
    if (managerRef)
      if (engine::Object* vip = managerRef->object().Find("ImgVIP")) vip->SetActive(true);
  });
  for (const char* name : {"SettingBtn", "achievementBtn"})
    content.Find(name)->Get<engine::Button>()->onClick.AddListener([listRef] {
      if (listRef) listRef->SetActive(false);
    });
}

void BuildBoosts(engine::Object& ui, game::UIManager& manager) {
  // Boost buttons; each one's first child is the lock cover until its stage unlocks it.
  struct Boost {
    const char* name;
    const std::string* icon;
    float x;
  };
  const Boost buttons[] = {{"MoreGold", &sprite::MoreGold, 48},
                           {"AtteckSpeed", &sprite::AtteckSpeed, 122},
                           {"Atteck", &sprite::Atteck, 196}};
  engine::Object& bar = *MakeObject(ui, "bg", {122, 1110}, {230, 70});
  for (const Boost& b : buttons) {
    engine::Object& button = MakeButton(bar, b.name, {b.x, 1110}, {64, 64}, *b.icon)->object();
    button.Get<engine::Image>()->type = engine::Image::Type::Simple;
    // A small badge in the corner, so the icon's own "x2" stays readable while locked.
    MakeImage(button, "Lock", {b.x - 20, 1130}, {30, 30}, sprite::Padlock)->catchesPointer = false;
  }

  // Running timers: icon "Image" and the time text, shown only while the boost runs.
  struct Timer {
    const char* group;
    const char* text;
    const std::string* icon;
    float x;
    engine::Ref<engine::Text> game::UIManager::*field;
  };
  const Timer timers[] = {
      {"MoreGoldTime", "MoreGoldTxt", &sprite::MoreGold, 320, &game::UIManager::MoreGoldTxt},
      {"AtteckSpeedTime", "AtteckSpeedTxt", &sprite::AtteckSpeed, 455, &game::UIManager::AtteckSpeedTxt},
      {"AtteckTime", "AtteckTxt", &sprite::Atteck, 590, &game::UIManager::AtteckTxt},
  };
  engine::Object& group = *MakeObject(ui, "BoostTimers", {455, 1110}, {400, 44});
  for (const Timer& t : timers) {
    engine::Object& slot = *MakeObject(group, t.group, {t.x, 1110}, {130, 40});
    engine::Image* icon = MakeImage(slot, "Image", {t.x - 45, 1110}, {36, 36}, *t.icon);
    icon->catchesPointer = false;
    icon->object().SetActive(false);
    engine::Text* text = MakeText(slot, t.text, {t.x + 18, 1110}, {96, 36}, "00:00:00", 22, colour::Cream,
                                  engine::TextAnchor::MiddleLeft);
    text->object().SetActive(false);
    manager.*t.field = text;
  }
}

}  // namespace

void BuildTopBar(engine::Object& ui, game::UIManager& manager) {
  BuildGoldAndStage(ui, manager);
  BuildBoosts(ui, manager);
  BuildMenuButton(ui, manager);
  // The settings and gift dialogs open from here until the function menu carries their
  // entries.
  MakeSettingsButton(ui, {598, 1238}, {56, 56});
  engine::Button* gift = MakeButton(ui, "BtnGift", {536, 1238}, {52, 52}, sprite::Gift);
  gift->object().Get<engine::Image>()->type = engine::Image::Type::Simple;
  gift->onClick.AddListener([uiRef = engine::Ref<engine::Object>(&ui)] {
    if (!uiRef) return;
    if (engine::Object* dialog = uiRef->Find("ImgGift")) dialog->SetActive(true);
  });
}

}  // namespace content
