// The function menu "BtnFunction" in the top bar's right corner: its two faces and the list
// of entries that slides out to the left over the top bar.
//
// The list's "Content" is mirrored (x scale -1) so that the entries' local x, which grows
// as they slide out (50 closed, 180 / 310 / 440 open), carries them leftwards from the menu
// button; each entry is mirrored back, so its picture reads the right way round.
#include "game/platform/function_menu.h"
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/platform/drop_down_layer.h"

namespace content {

using namespace kit;

namespace {

constexpr Vec2 kMenu{670, 1240};
constexpr float kListOriginX = 640;  // "Content"'s origin: an entry at local x stands at 640 - x
constexpr Vec2 kEntrySize{64, 64};

const std::string kSettingsIcon = "Sprite/icon/settings";

struct Entry {
  const char* name;
  const std::string* icon;
  const char* caption;
};

// An entry at its closed place (local x 50), mirrored back to read normally; its parts are
// added afterwards so that they sit where they are placed.
engine::Object& MakeEntry(engine::Object& content, const Entry& e) {
  const Vec2 at{kListOriginX - game::DropDownLayer::kClosedX, kMenu.y + 6};
  engine::Object& entry = MakeButton(content, e.name, at, kEntrySize, *e.icon)->object();
  entry.Get<engine::Image>()->type = engine::Image::Type::Simple;
  entry.SetScale({-1, 1});
  MakeText(entry, "TxtCaption", {at.x, at.y - 40}, {120, 22}, e.caption, 16, colour::Cream)->wrap = false;
  entry.Add<game::DropDownLayer>();
  return entry;
}

}  // namespace

void BuildFunctionMenu(engine::Object& ui, game::UIManager& manager) {
  engine::Object& menu = *MakeObject(ui, game::objects::kFunctionMenu, kMenu, {64, 64});

  // The closed face, with the dot that tells of achievements to claim.
  engine::Object& closed = MakeButton(menu, game::objects::kMenuClosedFace, kMenu, {64, 64}, sprite::Menu)->object();
  closed.Get<engine::Image>()->type = engine::Image::Type::Simple;
  engine::Image* closedDot =
      MakeImage(closed, game::objects::kMenuClosedDot, {kMenu.x + 26, kMenu.y + 26}, {22, 22}, sprite::RedDot);
  closedDot->catchesPointer = false;
  closedDot->object().SetActive(false);
  // The open face closes the menu.
  engine::Object& open =
      MakeButton(menu, game::objects::kMenuOpenFace, kMenu, {60, 60}, sprite::Close, Color::White())->object();
  open.Get<engine::Image>()->type = engine::Image::Type::Simple;
  open.SetActive(false);

  // The list over the top bar, to the left of the button.
  engine::Object& list = *MakeObject(menu, game::objects::kMenuList, {395, kMenu.y}, {490, 96});
  // An opaque base under the dark frame: the top bar's numbers must not show through.
  engine::Image* base = MakeImage(list, "Base", {395, kMenu.y}, {482, 88}, sprite::Slot, colour::DarkBrown);
  base->type = engine::Image::Type::Sliced;
  MakeFrame(list, "Back", {395, kMenu.y}, {490, 96}, sprite::PanelDark)->catchesPointer = false;
  engine::Object& viewport = *MakeObject(list, "Viewport", {395, kMenu.y}, {490, 96});
  engine::Object& content = *MakeObject(viewport, "Content", {kListOriginX, kMenu.y}, {490, 96});
  content.SetScale({-1, 1});
  const Entry entries[] = {{game::objects::kSettingsEntry, &kSettingsIcon, "Settings"},
                           {game::objects::kAchievementsEntry, &sprite::Achievement, "Achievements"},
                           {game::objects::kGiftEntry, &sprite::Gift, "Gift Code"},
                           {game::objects::kVipEntry, &sprite::Vip, "VIP"}};
  for (const Entry& e : entries) {
    engine::Object& entry = MakeEntry(content, e);
    const Vec2 at = entry.position();
    if (std::string(e.name) == game::objects::kAchievementsEntry) {
      // The dot of the open list: RedCode, lit with the closed face's one.
      engine::Image* dot = MakeImage(entry, "RedCode", {at.x + 24, at.y + 24}, {22, 22}, sprite::RedDot);
      dot->catchesPointer = false;
      dot->object().SetActive(false);
      manager.RedCode = &dot->object();
    }
    if (std::string(e.name) == game::objects::kVipEntry)
      // Over the VIP entry while the player is not VIP.
      MakeDecor(entry, game::objects::kVipMask, {at.x + 18, at.y - 18}, {30, 30}, sprite::Padlock);
  }
  list.SetActive(false);
  menu.Add<game::FunctionMenu>();
}

}  // namespace content
