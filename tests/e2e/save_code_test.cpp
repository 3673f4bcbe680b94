// The save code through the real binary: a game copied from the settings dialog in one data
// folder and loaded in another, and codes that must change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

constexpr const char* kRow = "SettingPanel(Clone)/Panel/SaveCodeRow/";

// The code the dialog's field shows, without the breaks that wrap it.
std::string ShownCode(GameProcess& game) {
  std::string shown = TextOf(game, std::string(kRow) + "InputSaveCode/Text");
  std::erase(shown, '\n');
  return shown;
}

// What the disk holds of the progress: the save file, its twin and the settings.
struct Files {
  std::string save, twin, prefs;
  bool operator==(const Files&) const = default;
};
Files Read(const Sandbox& box) {
  return {testing_support::GetFile(box.savePath()), testing_support::GetFile(box.savePath() + ".bak"),
          testing_support::GetFile(box.prefsPath())};
}

bool AnyKeptAside(const Sandbox& box) {
  for (const auto& entry : std::filesystem::directory_iterator(box.data()))
    if (entry.path().filename().string().find(".before-code-") != std::string::npos) return true;
  return false;
}

TEST(SaveCode, MovesAGameFromOneDataFolderToAnother) {
  Sandbox from;
  testing_support::PutFile(
      from.savePath(),
      R"({"Gold":98765.0,"CheckPoint":12,"allheroes":[{"pos":3,"ismen":0,"level":40,"damage":5,"PctDamage":3,"crit":2,"PctCrit":1,"PctSkill":1}]})");
  std::string code;
  {
    GameProcess game(AutomationArgs(from.data()), from.log());
    SetPref(game, "stone", 77);
    SetPref(game, "1001", 1);
    TapMenuEntry(game, "SettingBtn");
    Tap(game, std::string(kRow) + "BtnCopyCode");
    EXPECT_EQ(Prompt(game), "Save code copied!");
    code = Ok(game, {{"cmd", "save_code"}})["code"];
    EXPECT_EQ(ShownCode(game), code);
    Quit(game);
  }

  Sandbox to;
  to.PlayedBefore(3);
  const std::string before = testing_support::GetFile(to.savePath());
  {
    GameProcess game(AutomationArgs(to.data()), to.log());
    TapMenuEntry(game, "SettingBtn");
    Ok(game, {{"cmd", "text"}, {"path", std::string(kRow) + "InputSaveCode"}, {"value", code}});
    const json tap = Ok(game, {{"cmd", "tap"}, {"path", std::string(kRow) + "BtnLoadCode"}});
    EXPECT_EQ(tap["restarted"], true);
    // The running game is the loaded one, and says so.
    EXPECT_EQ(Field(game, "UIManager.Gold"), 98765.0);
    EXPECT_EQ(Field(game, "UIManager.CheckPoint"), 12);
    EXPECT_EQ(Pref(game, "stone"), 77);
    EXPECT_EQ(Pref(game, "1001"), 1);
    EXPECT_EQ(Object(game, "Pos3")["childCount"], 1);
    EXPECT_EQ(Prompt(game), "Save code loaded!");
    EXPECT_FALSE(Shown(game, "SettingPanel(Clone)"));
    Quit(game);
  }
  // The progress before the code is kept, to put back by hand.
  EXPECT_EQ(testing_support::GetFile(to.savePath() + ".before-code-1"), before);
  EXPECT_NE(testing_support::GetFile(to.prefsPath() + ".before-code-1").find("\"离线时间\""), std::string::npos);
  // And the loaded game is the one on the disk: a later start finds it.
  GameProcess game(AutomationArgs(to.data()), to.log());
  EXPECT_EQ(Field(game, "UIManager.Gold"), 98765.0);
  EXPECT_EQ(Field(game, "UIManager.CheckPoint"), 12);
  EXPECT_EQ(Pref(game, "stone"), 77);
  EXPECT_EQ(Ok(game, {{"cmd", "save_code"}})["code"], code);
}

TEST(SaveCode, ACodeThatIsCutAlteredNewerOrNoCodeChangesNothing) {
  Sandbox box;
  box.PlayedBefore(5);
  GameProcess game(AutomationArgs(box.data()), box.log());
  SetPref(game, "stone", 40);
  Ok(game, {{"cmd", "focus"}, {"focused", false}});  // the progress on the disk, as it stands
  Ok(game, {{"cmd", "focus"}, {"focused", true}});
  const Files before = Read(box);
  const std::string code = Ok(game, {{"cmd", "save_code"}})["code"];
  std::string altered = code;
  altered[code.size() / 2] = altered[code.size() / 2] == 'x' ? 'y' : 'x';

  const struct {
    std::string code;
    const char* banner;
  } cases[] = {
      {code.substr(0, code.size() - 3), "That save code is cut short!"},
      {altered, "That save code is damaged!"},
      {"HL2-" + code.substr(4), "That save code is from a newer version!"},
      {"my game is at stage 5", "That is not a save code!"},
  };
  for (const auto& c : cases) {
    const json answer = Ok(game, {{"cmd", "load_save_code"}, {"code", c.code}});
    EXPECT_EQ(answer["loaded"], false) << c.banner;
    EXPECT_EQ(answer["refused"], c.banner);
    EXPECT_FALSE(answer.contains("restarted"));
    EXPECT_EQ(Prompt(game), c.banner);
  }
  // Through the dialog, from its field.
  TapMenuEntry(game, "SettingBtn");
  Ok(game, {{"cmd", "text"}, {"path", std::string(kRow) + "InputSaveCode"}, {"value", altered}});
  EXPECT_FALSE(Ok(game, {{"cmd", "tap"}, {"path", std::string(kRow) + "BtnLoadCode"}}).contains("restarted"));
  EXPECT_EQ(Prompt(game), "That save code is damaged!");

  EXPECT_EQ(Field(game, "UIManager.CheckPoint"), 5);
  EXPECT_EQ(Pref(game, "stone"), 40);
  EXPECT_TRUE(Read(box) == before);
  EXPECT_FALSE(AnyKeptAside(box));
  // A request without a code is a bad request.
  EXPECT_EQ(game.Request({{"cmd", "load_save_code"}})["ok"], false);
}

}  // namespace
}  // namespace e2e
