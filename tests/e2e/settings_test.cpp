// The music switch through the real binary: the settings dialog from the function menu, the
// `sounds` answer, and the choice kept across a restart of the process.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

constexpr const char* kOff = "SettingPanel(Clone)/Panel/MusicRow/musicFlaseBtn";
constexpr const char* kOn = "SettingPanel(Clone)/Panel/MusicRow/musicTrueBtn";

bool IsOn(GameProcess& game, const char* path) {
  return Ok(game, {{"cmd", "find"}, {"path", path}})["object"]["isOn"] == true;
}

void OpenSettings(GameProcess& game) { TapMenuEntry(game, "SettingBtn"); }

TEST(Settings, MusicOffFromTheDialogStaysOffAfterARestart) {
  Sandbox box;
  box.PlayedBefore();
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    EXPECT_EQ(Ok(game, {{"cmd", "sounds"}})["music"], true);
    OpenSettings(game);
    EXPECT_TRUE(IsOn(game, kOn));
    Ok(game, {{"cmd", "tap"}, {"path", kOff}});
    EXPECT_EQ(Ok(game, {{"cmd", "sounds"}})["music"], false);
    EXPECT_EQ(Ok(game, {{"cmd", "prefs"}})["prefs"]["MusicOn"], json({{"type", "int"}, {"value", 0}}));
    Ok(game, {{"cmd", "quit"}});
    ASSERT_TRUE(game.Wait(20s));
  }
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_EQ(Ok(game, {{"cmd", "sounds"}})["music"], false);
  OpenSettings(game);
  EXPECT_TRUE(IsOn(game, kOff));
  EXPECT_FALSE(IsOn(game, kOn));
  // And back on: the toggle just switched on decides.
  Ok(game, {{"cmd", "tap"}, {"path", kOn}});
  EXPECT_EQ(Ok(game, {{"cmd", "sounds"}})["music"], true);
}

}  // namespace
}  // namespace e2e
