// Starting the binary: the command line, a fresh install, a restart, broken data tables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, BadOptionsPrintUsageAndExitTwo) {
  Sandbox box;
  const std::vector<std::vector<std::string>> cases = {
      {"--fly"},
      {"extra-argument"},
      {"--headless", "--data-dir"},
      {"--headless", "--seed", "abc"},
      {"--headless", "--seed", "-4"},
      {"--headless", "--seed", "99999999999999999999999"},
      {"--headless", "--clock", "tomorrow"},
      {"--headless", "--clock", "2026-13-01T10:00:00"},
      {"--headless", "--platform", "ios"},
      {"--headless", "--resources"},
      {"--headless", "--resources", "/no/such/folder"},
      {"--headless=yes"},
      {"--automation", "--seconds", "5"},
      {"--headless", "--seconds", "-1"},
      {"--headless", "--seconds", "1e18"},  // more frames than any count holds
      {"--headless", "--autoplay", "lazy"},
      {"--headless", "--sittings", "3", "--sitting-minutes", "10"},                           // habits without a player
      {"--headless", "--autoplay", "casual", "--sittings", "30", "--sitting-minutes", "60"},  // more than a day
      {"--headless", "--autoplay", "unlimited", "--sittings", "2"},                           // how long is a sitting?
      {"--headless", "--autoplay", "casual", "--ads-per-day", "-1"},
      {"--headless", "--autoplay", "casual", "--full-rebirths", "sometimes"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const RunResult r = RunToEnd(args, box.log());
    EXPECT_TRUE(r.exit.exited);
    EXPECT_EQ(r.exit.code, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A bad command line starts nothing: no data folder was made for it.
  EXPECT_FALSE(fs::exists(box.data()));
}

TEST(CommandLine, HelpPrintsUsageOnStandardOutput) {
  Sandbox box;
  const RunResult r = RunToEnd({"--help"}, box.log());
  EXPECT_EQ(r.exit.code, 0);
  EXPECT_NE(r.out.find("--automation"), std::string::npos);
  EXPECT_NE(r.out.find("--resources"), std::string::npos);
}

TEST(CommandLine, WindowWithoutADisplayNamesHeadlessAndExitsTwo) {
  Sandbox box;
  const RunResult r =
      RunToEnd({"--data-dir", box.data()}, box.log(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_TRUE(r.exit.exited);
  EXPECT_EQ(r.exit.code, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(box.savePath()));
}

TEST(CommandLine, PlainHeadlessRunPlaysSavesAndReportsTheState) {
  Sandbox box;
  const RunResult r = RunToEnd({"--headless", "--seconds", "2", "--seed", "3", "--data-dir", box.data()}, box.log());
  ASSERT_EQ(r.exit.code, 0) << r.err;
  const json summary = json::parse(r.out);
  EXPECT_EQ(summary["frames"], 120);
  EXPECT_EQ(summary["fields"]["UIManager.CheckPoint"], 1);
  // It leaves as a focus loss does: the game and the settings are on disk.
  EXPECT_TRUE(fs::exists(box.savePath()));
  EXPECT_TRUE(fs::exists(box.prefsPath()));
}

TEST(CommandLine, DefaultDataFolderFollowsTheUsersDataHome) {
  Sandbox box;
  const std::string home = box.root / "home", xdg = box.root / "xdg";
  struct Case {
    std::vector<std::string> env;
    std::string folder;
  };
  const Case cases[] = {
      {{"HOME=" + home, "XDG_DATA_HOME"}, home + "/.local/share/heroline"},
      {{"HOME=" + home, "XDG_DATA_HOME=" + xdg}, xdg + "/heroline"},
      {{"HOME=" + home, "XDG_DATA_HOME=relative/ignored"}, home + "/.local/share/heroline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::remove_all(home);
    fs::remove_all(xdg);
    const RunResult r = RunToEnd({"--headless", "--seconds", "0"}, box.log(), c.env);
    ASSERT_EQ(r.exit.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(c.folder + "/ByJson.json")) << r.err;
    EXPECT_TRUE(fs::exists(c.folder + "/prefs.json"));
  }
}

TEST(FreshInstall, StartsWithTheDefaultGameAndAnOfflineStamp) {
  Sandbox box;
  GameProcess game(AutomationArgs(box.data()), box.log());
  const json fields = game.Request({{"cmd", "state"}})["fields"];
  EXPECT_EQ(fields["UIManager.Gold"], 500.0);
  EXPECT_EQ(fields["UIManager.CheckPoint"], 1);
  const json prefs = game.Request({{"cmd", "prefs"}})["prefs"];
  ASSERT_TRUE(prefs.contains("离线时间")) << prefs.dump();
  EXPECT_EQ(prefs["离线时间"]["type"], "string");
  EXPECT_EQ(prefs["离线时间"]["value"], "2026-12-22 10:00:00");
  const json gold = game.Request({{"cmd", "find"}, {"path", "GoldText"}});
  ASSERT_EQ(gold["found"], true);
  EXPECT_EQ(gold["object"]["text"], "500");
  // Nothing is written before the first save point.
  EXPECT_FALSE(fs::exists(box.savePath()));
}

TEST(Restart, FindsTheGameAsItWasLeft) {
  Sandbox box;
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    ASSERT_EQ(game.Request({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", 98765}})["ok"], true);
    ASSERT_EQ(game.Request({{"cmd", "set"}, {"field", "UIManager.CheckPoint"}, {"value", 7}})["ok"], true);
    game.Request({{"cmd", "focus"}, {"focused", false}});
    game.Request({{"cmd", "quit"}});
    const auto exit = game.Wait(10s);
    ASSERT_TRUE(exit && exit->exited && exit->code == 0);
  }
  GameProcess game(AutomationArgs(box.data(), {"--clock", "2026-12-22T10:03:00"}), box.log());
  const json fields = game.Request({{"cmd", "state"}})["fields"];
  EXPECT_EQ(fields["UIManager.Gold"], 98765.0);
  EXPECT_EQ(fields["UIManager.CheckPoint"], 7);
}

// A save holds only the classes on the field: they come back where they stood, and the rows
// of the classes left off still show their first level's price rather than nothing.
TEST(Restart, RestoresTheSavedHeroesAndPricesEveryRow) {
  Sandbox box;
  testing_support::PutFile(
      box.savePath(),
      R"({"Gold":12345.0,"CheckPoint":7,"allheroes":[)"
      R"({"pos":3,"ismen":1,"level":17,"damage":3,"PctDamage":2,"crit":1,"PctCrit":1,"PctSkill":1},)"
      R"({"pos":5,"ismen":7,"level":9,"damage":1,"PctDamage":1,"crit":1,"PctCrit":1,"PctSkill":1},)"
      R"({"pos":12,"ismen":0,"level":42,"damage":5,"PctDamage":1,"crit":4,"PctCrit":1,"PctSkill":1}]})");
  GameProcess game(AutomationArgs(box.data()), box.log());
  const json fields = game.Request({{"cmd", "state"}})["fields"];
  EXPECT_EQ(fields["UIManager.CheckPoint"], 7);
  EXPECT_EQ(fields["UIManager.WaveTime"], 1) << "a restored stage starts again at its first wave";
  EXPECT_EQ(fields["PlayerController.SwordTop"], 42);
  EXPECT_EQ(fields["PlayerController.ShoterTop"], 17);

  const auto childrenOf = [&](int pos) {
    return game.Request({{"cmd", "find"}, {"path", "Pos" + std::to_string(pos)}})["object"]["children"];
  };
  for (int pos = 0; pos < 15; ++pos) {
    const json children = childrenOf(pos);
    if (pos == 3)
      EXPECT_EQ(children, json::array({"shoter(Clone)"}));
    else if (pos == 12)
      EXPECT_EQ(children, json::array({"swordsmen(Clone)"}));
    else
      EXPECT_TRUE(children.empty()) << "position " << pos;
  }
  for (int c = 0; c < 5; ++c) {
    const std::string row = "HeroAttribute" + std::to_string(c);
    const json o = game.Request({{"cmd", "find"}, {"path", row}})["object"];
    EXPECT_EQ(o["fields"]["UGUIDrag.IsHeroUp"], c <= 1) << row;
    const json price = game.Request({{"cmd", "find"}, {"path", row + "/sprice"}})["object"]["text"];
    if (c >= 2)
      EXPECT_EQ(price, "250") << row << ": a level-1 class left off the field";
    else
      EXPECT_NE(price, "0") << row;
  }
  const json log = game.Request({{"cmd", "log"}});  // kept: the loop walks into it
  for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line["text"];
}

// A broken table in a designer's overlay must stop the game with a message naming the
// table, before anything is written: neither the save file nor the settings may change.
TEST(BrokenTables, StopTheGameBeforeAnythingIsWritten) {
  struct Case {
    const char* file;
    std::string text;
    const char* table;
  };
  const Case cases[] = {
      {"Json/BossHp.json", "[{\"bossLevel\": 1, \"Hp\": 10}", "Json/BossHp"},  // cut short
      {"Json/gold.json", "{\"heroLevel\": 1}", "Json/gold"},                   // not an array
      {"Json/needGold.json", "[{\"damage\": 1.5}]", "Json/needGold"},          // fraction in an int field
      {"Json/BossHp.json", "[{\"bossLevel\": 1, \"Hp\": 10}, {\"bossLevel\": 1, \"Hp\": 20}]",
       "Json/BossHp"},                                                    // duplicate
      {"Json/StarUp.json", "[{\"stone\": 99999999999}]", "Json/StarUp"},  // beyond 32 bits
      {"Json/Skill.json", "[{\"oneSkill\": 5}]", "Json/Skill"},           // number where text belongs
      {"Json/moster.json", "[{\"id\": 0, \"checkout\": 0, \"moster\": \"1\"}]",
       "Json/moster"},                                    // text where a list belongs
      {"Json/achievement.json", "", "Json/achievement"},  // empty file
      {"Json/moster.json", "[{\"moster\": " + std::string(300'000, '[') + std::string(300'000, ']') + "}]",
       "Json/moster"},  // nested past any stack
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(": ") + c.text.substr(0, 80));
    Sandbox box;
    testing_support::PutFile(box.root / ("overlay/" + std::string(c.file)), c.text);
    const RunResult r = RunToEnd(AutomationArgs(box.data(), {"--resources", box.root / "overlay"}), box.log());
    EXPECT_TRUE(r.exit.exited);
    EXPECT_EQ(r.exit.code, 3);
    EXPECT_NE(r.err.find(c.table), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(box.savePath()));
    EXPECT_FALSE(fs::exists(box.prefsPath()));
  }
}

TEST(BrokenTables, LeaveAnExistingGameUntouched) {
  Sandbox box;
  {
    GameProcess game(AutomationArgs(box.data()), box.log());
    game.Request({{"cmd", "set"}, {"field", "UIManager.Gold"}, {"value", 4321}});
    game.Request({{"cmd", "focus"}, {"focused", false}});
    game.Request({{"cmd", "quit"}});
    ASSERT_TRUE(game.Wait(10s));
  }
  const std::string save = testing_support::GetFile(box.savePath());
  const std::string prefs = testing_support::GetFile(box.prefsPath());
  ASSERT_FALSE(save.empty());
  ASSERT_FALSE(prefs.empty());

  testing_support::PutFile(box.root / "overlay/Json/BossHp.json", "not json");
  // A clock a day later would make a running game rewrite both files at once.
  const RunResult r = RunToEnd(
      AutomationArgs(box.data(), {"--resources", box.root / "overlay", "--clock", "2026-12-23T10:00:00"}), box.log());
  EXPECT_EQ(r.exit.code, 3);
  EXPECT_EQ(testing_support::GetFile(box.savePath()), save);
  EXPECT_EQ(testing_support::GetFile(box.prefsPath()), prefs);
  // The fault is in the log file as well as on standard error.
  EXPECT_NE(testing_support::GetFile(box.data() + "/game.log").find("BossHp"), std::string::npos);
}

// The start that stops on a broken table must not claim the saves were untouched when it set
// an unreadable save aside before it read the tables.
TEST(BrokenTables, NameTheSaveTheyKeptAside) {
  Sandbox box;
  testing_support::PutFile(box.savePath(), "{\"Gold\":12,\"Check");
  testing_support::PutFile(box.root / "overlay/Json/gold.json", "[{\"gold\":-5}]");
  const RunResult r = RunToEnd(AutomationArgs(box.data(), {"--resources", box.root / "overlay"}), box.log());
  EXPECT_EQ(r.exit.code, 3);
  EXPECT_NE(r.err.find("Json/gold: element 0: field \"gold\" is -5"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("not touched"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("set aside what it could not read: ByJson.json.corrupt-1"), std::string::npos) << r.err;
  EXPECT_EQ(testing_support::GetFile(box.savePath() + ".corrupt-1"), "{\"Gold\":12,\"Check");
}

// One game per data folder: a second one started on it says so and ends with its own code,
// before it writes anything; once the first has ended, the folder is free again.
TEST(DataFolder, HoldsOneGameAtATime) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess first(AutomationArgs(box.data()), box.log());
  ASSERT_TRUE(first.Request({{"cmd", "state"}})["ok"].get<bool>());
  const std::string logBefore = testing_support::GetFile(box.data() + "/game.log");
  for (const std::vector<std::string>& args :
       {AutomationArgs(box.data()), {"--headless", "--seconds", "1", "--data-dir", box.data()}}) {
    const RunResult second = RunToEnd(args, box.root / "second.txt");
    EXPECT_TRUE(second.exit.exited);
    EXPECT_EQ(second.exit.code, 5);
    EXPECT_NE(second.err.find("the data folder " + box.data() + " is in use by another game (process " +
                              std::to_string(first.pid()) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(second.out.empty()) << second.out;
  }
  EXPECT_EQ(testing_support::GetFile(box.data() + "/game.log"), logBefore) << "the second game wrote to the log";
  first.Request({{"cmd", "quit"}});
  ASSERT_TRUE(first.Wait(10s));
  const RunResult later = RunToEnd({"--headless", "--seconds", "1", "--data-dir", box.data()}, box.log());
  EXPECT_EQ(later.exit.code, 0) << later.err;
}

// Pipes and folders where the files belong: the start neither waits on a pipe nor gives up
// saving. The settings and the save are moved aside and written anew; the log, which it
// cannot write, goes to standard error only.
TEST(DataFolder, PipesAndFoldersWhereFilesBelongNeitherHangNorStopSaving) {
  Sandbox box;
  fs::create_directories(box.savePath() + "/stale");
  fs::create_directories(box.data());
  for (const std::string& name : {box.prefsPath(), box.data() + "/game.log"})
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0) << name;
  const RunResult r =
      RunToEnd({"--headless", "--seconds", "2", "--seed", "3", "--data-dir", box.data()}, box.log(), {}, 30s);
  ASSERT_TRUE(r.exit.exited);
  EXPECT_EQ(r.exit.code, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(box.savePath()));
  EXPECT_NE(testing_support::GetFile(box.savePath()).find("\"CheckPoint\":1"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(box.savePath() + ".corrupt-1/stale"));
  EXPECT_TRUE(fs::is_regular_file(box.prefsPath()));
  EXPECT_TRUE(fs::is_fifo(box.prefsPath() + ".corrupt-1"));
  EXPECT_TRUE(fs::is_fifo(box.data() + "/game.log"));
  EXPECT_NE(r.err.find("it is a named pipe); logging to standard error only"), std::string::npos) << r.err;
}

TEST(Overlay, ReplacesAShippedTableInEveryMode) {
  Sandbox box;
  box.PlayedBefore();
  // Stage 1's hit points from a designer's table; every other row stays as shipped.
  json rows = json::parse(testing_support::GetFile(HEROLINE_SOURCE_DIR "/content/resources/Json/BossHp.json"));
  ASSERT_TRUE(rows.is_array());
  for (auto& row : rows)
    if (row["bossLevel"] == 1) row["Hp"] = 123457;
  testing_support::PutFile(box.root / "overlay/Json/BossHp.json", rows.dump());
  const std::string overlay = box.root / "overlay";
  {
    // Under the driver: a monster of stage 1 has a tenth of the stage's hit points.
    GameProcess game(AutomationArgs(box.data(), {"--resources", overlay}), box.log());
    game.Request({{"cmd", "step"}});
    const json monsters = game.Request({{"cmd", "find_all"}, {"component", "Moster"}})["paths"];
    ASSERT_FALSE(monsters.empty());
    const json monster = game.Request({{"cmd", "find"}, {"path", monsters[0]}})["object"];
    EXPECT_EQ(monster["fields"]["Moster.MosterHp"], 12345.0) << monster.dump();
  }
  // The other modes read the same overlay: a broken table there stops a plain headless run
  // and windowed play alike.
  testing_support::PutFile(box.root / "broken/Json/BossHp.json", "[");
  const std::vector<std::string> broken = {"--data-dir", box.data(), "--resources", box.root / "broken"};
  const std::vector<std::vector<std::string>> modes = {{"--headless", "--seconds", "1"}, {}};
  for (const auto& mode : modes) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), broken.begin(), broken.end());
    const RunResult r = RunToEnd(args, box.log(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.exit.code, 3) << (mode.empty() ? "window" : "headless") << "\n" << r.err;
    EXPECT_NE(r.err.find("Json/BossHp"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace e2e
