// The top of the screen: the gold counter, the stage and its wave progress, then a row with
// the three boost buttons and their running timers. The function menu sits in the top
// bar's right corner but is built with the dialogs (function_menu.cpp), over its own.
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"

namespace content {

using namespace kit;

namespace {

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

// The boost row sits close under the top bar: the band between it and the field is the
// treasure box's path, clear of every hero position.
constexpr float kBoostRowY = 1128;

void BuildBoosts(engine::Object& ui, game::UIManager& manager) {
  // Boost buttons; each one's first child is the lock cover until its stage unlocks it.
  struct Boost {
    const char* name;
    const std::string* icon;
    float x;
  };
  const Boost buttons[] = {{game::objects::kMoreGoldButton, &sprite::MoreGold, 48},
                           {game::objects::kAttackSpeedButton, &sprite::AtteckSpeed, 122},
                           {game::objects::kAttackButton, &sprite::Atteck, 196}};
  engine::Object& bar = *MakeObject(ui, game::objects::kBoostBar, {122, kBoostRowY}, {230, 70});
  for (const Boost& b : buttons) {
    engine::Object& button = MakeButton(bar, b.name, {b.x, kBoostRowY}, {64, 64}, *b.icon)->object();
    button.Get<engine::Image>()->type = engine::Image::Type::Simple;
    // A small badge in the corner, so the icon's own "x2" stays readable while locked.
    MakeImage(button, "Lock", {b.x - 20, kBoostRowY + 20}, {30, 30}, sprite::Padlock)->catchesPointer = false;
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
  engine::Object& group = *MakeObject(ui, "BoostTimers", {455, kBoostRowY}, {400, 44});
  for (const Timer& t : timers) {
    engine::Object& slot = *MakeObject(group, t.group, {t.x, kBoostRowY}, {130, 40});
    engine::Image* icon = MakeImage(slot, game::objects::kBoostTimerIcon, {t.x - 45, kBoostRowY}, {36, 36}, *t.icon);
    icon->catchesPointer = false;
    icon->object().SetActive(false);
    engine::Text* text = MakeText(slot, t.text, {t.x + 18, kBoostRowY}, {96, 36}, "00:00:00", 22, colour::Cream,
                                  engine::TextAnchor::MiddleLeft);
    text->object().SetActive(false);
    manager.*t.field = text;
  }
}

}  // namespace

void BuildTopBar(engine::Object& ui, game::UIManager& manager) {
  BuildGoldAndStage(ui, manager);
  BuildBoosts(ui, manager);
}

}  // namespace content
