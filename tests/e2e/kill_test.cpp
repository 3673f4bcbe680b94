// Killing the game at random moments while it saves must never leave a broken save file
// or settings file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Whatever is left in the data folder must read back whole.
void ExpectIntactFiles(const Sandbox& box) {
  if (fs::exists(box.savePath())) {
    const json save = json::parse(testing_support::GetFile(box.savePath()), nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << testing_support::GetFile(box.savePath());
    EXPECT_TRUE(save.contains("Gold") && save.contains("CheckPoint") && save.contains("allheroes")) << save.dump();
  }
  if (fs::exists(box.prefsPath())) {
    const json prefs = json::parse(testing_support::GetFile(box.prefsPath()), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded()) << testing_support::GetFile(box.prefsPath());
    EXPECT_TRUE(prefs.is_object());
  }
  // A file the game had found unreadable would have been put aside under this name.
  for (const auto& entry : fs::directory_iterator(box.data()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

TEST(KillWhileSaving, LeavesCompleteFilesEveryTime) {
  Sandbox box;
  std::mt19937 random(20261222);
  int roundsWithSave = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameProcess game(AutomationArgs(box.data()), box.log());
    ASSERT_EQ(game.Request({{"cmd", "ping"}})["ok"], true);
    // Save points back to back: an autosave each 60 s of game time, and focus losses,
    // which save the game and write the settings.
    std::string burst;
    for (int i = 0; i < 40; ++i) {
      burst += json({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", round * 1000 + i}}).dump() + "\n";
      burst += R"({"cmd": "advance", "seconds": 61, "dt": 1})"
               "\n";
      burst += R"({"cmd": "focus", "focused": false})"
               "\n";
      burst += R"({"cmd": "focus", "focused": true})"
               "\n";
    }
    game.WriteLine(burst);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 60000)(random)));
    game.Kill(SIGKILL);
    const auto exit = game.Wait(10s);
    ASSERT_TRUE(exit);
    ExpectIntactFiles(box);
    roundsWithSave += fs::exists(box.savePath());
  }
  // The kills must have hit a game that was saving, or this proved nothing.
  EXPECT_GT(roundsWithSave, 10);

  // And the game starts from what is there, as saved.
  ASSERT_TRUE(fs::exists(box.savePath()));
  const json save = json::parse(testing_support::GetFile(box.savePath()));
  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_EQ(game.Request({{"cmd", "state"}})["fields"]["UIManager.Gold"], save["Gold"]);
}

}  // namespace
}  // namespace e2e
