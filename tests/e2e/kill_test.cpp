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

  // And the game starts from what is there, as saved: a commit a kill interrupted is
  // finished first, so the file is read once the game has started.
  GameProcess game(AutomationArgs(box.data()), box.log());
  const json gold = game.Request({{"cmd", "state"}})["fields"]["UIManager.Gold"];
  ASSERT_TRUE(fs::exists(box.savePath()));
  EXPECT_EQ(gold, json::parse(testing_support::GetFile(box.savePath()))["Gold"]);
}

// The same kills, and then the main file is damaged as a disk or a hand might: the game must
// come back from the backup, and never with a save older than the last one it acknowledged.
TEST(KillWhileSaving, ADamagedMainFileFallsBackToTheLastAcknowledgedSave) {
  Sandbox box;
  std::mt19937 random(20261223);
  int sent = 0;          // the stage of the newest save requested
  int acknowledged = 0;  // the stage of the newest save answered
  int roundsWithAck = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameProcess game(AutomationArgs(box.data()), box.log());
    const int loaded = game.Request({{"cmd", "state"}})["fields"]["UIManager.CheckPoint"].get<int>();
    if (acknowledged > 0) {
      EXPECT_GE(loaded, acknowledged) << game.Stderr();
      EXPECT_LE(loaded, sent);
    }
    // Every third game is killed before it saves anything: the next start must still find
    // the game it loaded from the backup, not a new one.
    if (round % 3 == 2) {
      game.Kill(SIGKILL);
      ASSERT_TRUE(game.Wait(10s));
      if (fs::exists(box.savePath())) testing_support::PutFile(box.savePath(), "{\"Gold\":12,\"CheckPo");
      continue;
    }
    // Each focus loss saves the stage set just before it; its answer carries that stage.
    std::string burst;
    for (int i = 0; i < 40; ++i) {
      ++sent;
      burst += json({{"cmd", "set"}, {"field", "UIManager.CheckPoint"}, {"value", sent}}).dump() + "\n";
      burst += json({{"cmd", "focus"}, {"focused", false}, {"id", sent}}).dump() + "\n";
      burst += R"({"cmd": "focus", "focused": true})"
               "\n";
    }
    game.WriteLine(burst);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(std::uniform_int_distribution<int>(10000, 80000)(random));
    const int before = acknowledged;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto line = game.ReadLine(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
      if (!line) break;
      const json answer = json::parse(*line, nullptr, false);
      if (answer.value("ok", false) && answer.contains("id"))
        acknowledged = std::max(acknowledged, answer["id"].get<int>());
    }
    game.Kill(SIGKILL);
    ASSERT_TRUE(game.Wait(10s));
    roundsWithAck += acknowledged > before;
    if (fs::exists(box.savePath())) testing_support::PutFile(box.savePath(), "{\"Gold\":12,\"CheckPo");
  }
  // Kills must have come after acknowledged saves in several rounds, or this proved little.
  EXPECT_GE(roundsWithAck, 4);

  GameProcess game(AutomationArgs(box.data()), box.log());
  EXPECT_GE(game.Request({{"cmd", "state"}})["fields"]["UIManager.CheckPoint"].get<int>(), acknowledged);
  const json log = game.Request({{"cmd", "log"}});
  bool fromBackup = false;
  for (const json& line : log["lines"])
    fromBackup = fromBackup || line["text"].get<std::string>().find("loaded the backup") != std::string::npos;
  EXPECT_TRUE(fromBackup) << log.dump();
}

}  // namespace
}  // namespace e2e
