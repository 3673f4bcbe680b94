// The save file through the game manager: what a save writes, what a start-up loads, and
// what happens to a file the game cannot use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/files.h"
#include "engine/resources.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/save_file.h"
#include "game/core/ui_manager.h"
#include "tests/game/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::GetFile;
using testing_support::PutFile;
namespace fs = std::filesystem;

// The exact text a save of an untouched new game produces: 500 gold, stage 1 and no heroes. Tests
// compare it character by character, so the key order, the ".0" after whole gold and the lack of
// spaces are all part of what they fix.
const char* const kFresh = "{\"Gold\":500.0,\"CheckPoint\":1,\"allheroes\":[]}";

// Builds one complete element of the allheroes array. Only position, class and level vary between
// callers; the five talent fields stay at 2 to 6, so a hero is skipped for its position or class
// and not for an absent field.
std::string HeroJson(int pos, int ismen, int level) {
  return "{\"pos\":" + std::to_string(pos) + ",\"ismen\":" + std::to_string(ismen) +
         ",\"level\":" + std::to_string(level) +
         ",\"damage\":2,\"PctDamage\":3,\"crit\":4,\"PctCrit\":5,\"PctSkill\":6}";
}

TEST(SaveFile, AFreshGameSavesTheDefaults) {
  GameScene g;
  g.OnFirstActive();
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), kFresh);
  for (const auto& entry : fs::directory_iterator(fs::path(g.savePath()).parent_path()))
    EXPECT_FALSE(engine::IsTemporaryName(entry.path().filename())) << entry.path();
}

TEST(SaveFile, LargeGoldUsesTheExponentFormAndReadsBackRounded) {
  GameScene g;
  g.OnFirstActive();
  g.state().wallet.Gold = 123456789012345678.0;
  g.state().UIManager.CheckPoint = 42;
  g.state().UIManager.WaveTime = 7;
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":1.23456789012346E+17,\"CheckPoint\":42,\"allheroes\":[]}");

  g.Restart();
  EXPECT_EQ(g.state().wallet.Gold, 1.23456789012346e17);
  EXPECT_EQ(g.state().UIManager.CheckPoint, 42);
  // A loaded game starts at the beginning of its stage: the stage controller has just
  // brought the first wave, whatever wave was on the field when it was saved.
  EXPECT_EQ(g.state().UIManager.WaveTime, 1);
  EXPECT_EQ(g.TextOf("monsterlevel"), "42");
  EXPECT_EQ(g.TextOf("nextmosterlevel"), "43");
  EXPECT_EQ(g.TextOf("GoldText"), "123.46AA");
  EXPECT_FALSE(g.Find("UIManager/NewbieGuide").ownActive());  // no tutorial with a save
}

TEST(SaveFile, EverySaveWritesTheBackupToo) {
  GameScene g;
  g.OnFirstActive();
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), kFresh);
  g.state().wallet.Gold = 600;
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":600.0,\"CheckPoint\":1,\"allheroes\":[]}");
  // A main file damaged after this save still has a twin as new as itself.
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), GetFile(g.savePath()));
}

TEST(SaveFile, HeroesComeBackOnTheirPositions) {
  GameScene g;
  // Stand-in hero models: the real ones come with the field heroes.
  for (const char* path : {"Prefabs/model/swordsmen", "Prefabs/model/mage"})
    g.resources.RegisterTemplate(path, [](engine::Object& root) { root.SetSize({100, 120}); });
  PutFile(g.savePath(), "{\"Gold\":900.0,\"CheckPoint\":3,\"allheroes\":[" + HeroJson(3, 0, 12) + "," +
                            HeroJson(5, 7, 99) + "," + HeroJson(12, 2, 30) + "," + HeroJson(15, 1, 8) + "]}");
  g.OnFirstActive();
  engine::Object& field = g.Find("Player");
  for (int i = 0; i < field.childCount(); ++i) {
    int expected = (i == 3 || i == 12) ? 1 : 0;
    EXPECT_EQ(field.child(i)->childCount(), expected) << "position " << i;
  }
  EXPECT_EQ(field.child(3)->child(0)->name(), "swordsmen(Clone)");
  EXPECT_EQ(field.child(12)->child(0)->name(), "mage(Clone)");
  EXPECT_EQ(g.state().PlayerController.SwordTop, 12);
  EXPECT_EQ(g.state().PlayerController.MageTop, 30);
  EXPECT_NE(g.state().PlayerController.ShoterTop, 8);  // position 15 does not exist: skipped
  EXPECT_TRUE(g.LogHas("position 15"));
  EXPECT_EQ(g.state().wallet.Gold, 900.0);
}

// ---- Files the game cannot use ----------------------------------------------------------------

TEST(SaveFile, ABrokenFileIsKeptAsideAndTheBackupLoaded) {
  GameScene g;
  const std::string broken = "{\"Gold\":12,\"CheckPo";
  const std::string backup = "{\"Gold\":1234.0,\"CheckPoint\":7,\"allheroes\":[]}";
  PutFile(g.savePath(), broken);
  PutFile(g.savePath() + ".bak", backup);
  g.OnFirstActive();

  EXPECT_EQ(g.state().wallet.Gold, 1234.0);
  EXPECT_EQ(g.state().UIManager.CheckPoint, 7);
  EXPECT_FALSE(g.Find("UIManager/NewbieGuide").ownActive());
  const std::string aside = g.savePath() + ".corrupt-1";
  EXPECT_EQ(GetFile(aside), broken);
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), backup);
  // The backup is the main file again at once: a start that ends before its first save
  // finds the same game next time.
  EXPECT_EQ(GetFile(g.savePath()), backup);
  EXPECT_TRUE(g.LogHas(g.savePath() + " cannot be used"));
  EXPECT_TRUE(g.LogHas(aside));

  g.state().wallet.Gold = 1500;
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":1500.0,\"CheckPoint\":7,\"allheroes\":[]}");
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), GetFile(g.savePath()));
  EXPECT_EQ(GetFile(aside), broken);
}

TEST(SaveFile, WithoutAMainFileAGoodBackupIsLoadedAndWrittenBack) {
  GameScene g;
  g.firstStart = true;  // no main file: only the backup is there
  const std::string backup = "{\"Gold\":4321.0,\"CheckPoint\":9,\"allheroes\":[]}";
  PutFile(g.savePath() + ".bak", backup);
  g.OnFirstActive();
  EXPECT_EQ(g.state().wallet.Gold, 4321.0);
  EXPECT_EQ(g.state().UIManager.CheckPoint, 9);
  EXPECT_FALSE(g.Find("UIManager/NewbieGuide").ownActive());
  EXPECT_TRUE(g.LogHas("there is no save file " + g.savePath() + "; loaded the backup"));
  EXPECT_EQ(GetFile(g.savePath()), backup);
}

TEST(SaveFile, WithoutAGoodBackupABrokenFileStartsANewGame) {
  const std::string broken[] = {
      "",
      "not json at all",
      "{\"Gold\":\"lots\",\"CheckPoint\":3,\"allheroes\":[]}",
      "{\"Gold\":900.0,\"CheckPoint\":3,\"allheroes\":{\"pos\":1}}",
      "{\"Gold\":900.0,\"CheckPoint\":2.5,\"allheroes\":[]}",
      // Deep enough to overflow the stack of anything that copies or prints it.
      "{\"Gold\":" + std::string(300'000, '[') + std::string(300'000, ']') + ",\"CheckPoint\":1,\"allheroes\":[]}",
  };
  for (const std::string& text : broken) {
    GameScene g;
    PutFile(g.savePath(), text);
    PutFile(g.savePath() + ".bak", "{\"Gold\":true}");
    g.OnFirstActive();
    EXPECT_EQ(g.state().wallet.Gold, 500.0) << text;
    EXPECT_EQ(g.state().UIManager.CheckPoint, 1) << text;
    EXPECT_TRUE(g.Find("UIManager/NewbieGuide").ownActive()) << text;
    EXPECT_EQ(GetFile(g.savePath() + ".corrupt-1"), text);
    EXPECT_EQ(GetFile(g.savePath() + ".bak"), "{\"Gold\":true}");
    EXPECT_TRUE(g.LogHas("starting a new game")) << text;
  }
  GameScene g;
  PutFile(g.savePath(), broken[std::size(broken) - 1]);
  g.OnFirstActive();
  EXPECT_TRUE(g.LogHas("nested deeper than 32 levels"));
}

TEST(SaveFile, ASaveNeverOverwritesABrokenFile) {
  GameScene g;
  g.OnFirstActive();
  // Both files are put down after the start, so loading never judged them. The save itself has to
  // examine what it is about to replace.
  PutFile(g.savePath(), "{broken");  // appear while the game runs
  PutFile(g.savePath() + ".bak", "{broken too");
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath() + ".corrupt-1"), "{broken");
  // Numbers are counted per file name, so the main file and the backup can both receive 1.
  EXPECT_EQ(GetFile(g.savePath() + ".bak.corrupt-1"), "{broken too");
  EXPECT_EQ(GetFile(g.savePath()), kFresh);
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), kFresh);
}

// A folder or a pipe left where the save belongs, before the start or while the game runs:
// it is moved aside like an unreadable file, so saving goes on (the pipe is never opened in
// a way that waits for a writer).
TEST(SaveFile, AFolderOrAPipeAtTheSavePathIsMovedAsideAndSavingGoesOn) {
  struct Case {
    const char* what;
    bool whileRunning;
  };
  for (const Case c : {Case{"a folder", false}, Case{"a named pipe", false}, Case{"a folder", true}}) {
    SCOPED_TRACE(std::string(c.what) + (c.whileRunning ? " while running" : " at the start"));
    GameScene g;
    g.firstStart = true;
    const auto plant = [&] {
      if (std::string(c.what) == "a folder")
        fs::create_directories(g.savePath() + "/inside");
      else
        ASSERT_EQ(::mkfifo(g.savePath().c_str(), 0644), 0);
    };
    if (!c.whileRunning) plant();
    g.OnFirstActive();
    if (c.whileRunning) plant();
    g.ui().SaveByJson();
    EXPECT_EQ(GetFile(g.savePath()), kFresh);
    EXPECT_EQ(engine::NotAFile(g.savePath() + ".corrupt-1"), std::string_view(c.what));
    EXPECT_TRUE(g.LogHas("it is " + std::string(c.what) + ", not a file"));
  }
}

// ---- Values at the edges --------------------------------------------------------------------

// Whatever the game holds, the file it writes reads back, and writing what was read gives
// the same text again.
TEST(SaveText, EveryValueTheGameWritesReadsBack) {
  const double kMax = std::numeric_limits<double>::max();
  const double kInf = std::numeric_limits<double>::infinity();
  // The list takes in both zeros, the neighbours at 1e15, the largest values on either side, the
  // infinities and the smallest normal and subnormal numbers.
  const double golds[] = {0.0,
                          -0.0,
                          500.0,
                          0.1,
                          -123.456,
                          123456789012345678.0,
                          std::nextafter(1e15, 0.0),
                          1e15,
                          kMax,
                          -kMax,
                          std::nextafter(kMax, 0.0),
                          game::kLargestSavedGold,
                          kInf,
                          -kInf,
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min()};
  const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
  for (double gold : golds) {
    for (int n : ints) {
      game::Save save;
      save.Gold = gold;
      // A stage outside 1..kMaxCheckPoint would come back changed, so it is clamped before the
      // save: -1 becomes 1 and INT_MAX becomes 2147483646. The hero fields below take n as it is.
      save.CheckPoint = std::clamp(n, 1, game::kMaxCheckPoint);
      save.allheroes.push_back({n, n, n, n, n, n, n, n});
      const std::string text = game::SaveToText(save);
      SCOPED_TRACE(text);
      std::string error;
      std::vector<std::string> notes;
      const auto back = game::ParseSaveText(text, error, &notes);
      // An assertion that ends the test, because the lines below dereference the result.
      ASSERT_TRUE(back) << error;
      // The message is evaluated only when the expectation fails. Notes then holds at least one
      // entry, so front() is valid.
      EXPECT_TRUE(notes.empty()) << notes.front();
      // Infinite gold also has to come back as a finite number.
      EXPECT_TRUE(std::isfinite(back->Gold));
      EXPECT_EQ(game::SaveToText(*back), text);
      // Rounding to 15 significant digits changes a value by at most 5 parts in 1e15, which the
      // tolerance of 1e-14 covers. For zero the tolerance is zero. Gold beyond the limit is
      // brought down to it, so closeness is not asked for there.
      if (std::fabs(gold) <= game::kLargestSavedGold) {
        EXPECT_NEAR(back->Gold, gold, std::fabs(gold) * 1e-14);
      }
      EXPECT_EQ(back->CheckPoint, save.CheckPoint);
      ASSERT_EQ(back->allheroes.size(), 1u);
      EXPECT_EQ(back->allheroes[0].pos, n);
      EXPECT_EQ(back->allheroes[0].PctSkill, n);
    }
  }
  // The largest double is 1.7976931348623157e308. Rounded to nearest, its 15 digits would end in
  // 232 and lie above every finite double, so the text ends in 231 and stays readable.
  EXPECT_EQ(game::SaveGoldText(kMax), "1.79769313486231E+308");
}

TEST(SaveFile, AHugeBalanceSurvivesARestart) {
  GameScene g;
  g.OnFirstActive();
  g.state().wallet.Gold = std::numeric_limits<double>::max();
  g.ui().SaveByJson();
  g.Restart();
  EXPECT_EQ(g.state().wallet.Gold, game::kLargestSavedGold);
  EXPECT_FALSE(fs::exists(g.savePath() + ".corrupt-1"));
}

TEST(SaveFile, AStageOutOfRangeLoadsAsTheNearestStage) {
  struct Case {
    const char* checkPoint;
    int loaded;
    const char* nextText;
  } cases[] = {
      {"2147483647", game::kMaxCheckPoint, "2147483647"},
      {"99999999999", game::kMaxCheckPoint, "2147483647"},
      {"0", 1, "2"},
      {"-5", 1, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkPoint);
    GameScene g;
    PutFile(g.savePath(), std::string("{\"Gold\":800.0,\"CheckPoint\":") + c.checkPoint + ",\"allheroes\":[]}");
    g.OnFirstActive();
    EXPECT_EQ(g.state().UIManager.CheckPoint, c.loaded);
    EXPECT_EQ(g.state().wallet.Gold, 800.0);
    EXPECT_EQ(g.TextOf("nextmosterlevel"), c.nextText);
    EXPECT_FALSE(fs::exists(g.savePath() + ".corrupt-1"));
    EXPECT_TRUE(g.LogHas("is outside the stages 1..2147483646"));
  }
}

}  // namespace
