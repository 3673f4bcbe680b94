// The save file through the game manager: what a save writes, what a start-up loads, and
// what happens to a file the game cannot use.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources.h"
#include "engine/ui/widgets.h"
#include "game/core/shared_state.h"
#include "game/core/ui_manager.h"
#include "tests/game/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::GetFile;
using testing_support::PutFile;
namespace fs = std::filesystem;
using U = game::UIManagerShared;

const char* const kFresh = "{\"Gold\":500.0,\"CheckPoint\":1,\"allheroes\":[]}";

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
  EXPECT_FALSE(fs::exists(g.savePath() + ".tmp"));
}

TEST(SaveFile, LargeGoldUsesTheExponentFormAndReadsBackRounded) {
  GameScene g;
  g.OnFirstActive();
  U::Gold = 123456789012345678.0;
  U::CheckPoint = 42;
  U::WaveTime = 7;
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":1.23456789012346E+17,\"CheckPoint\":42,\"allheroes\":[]}");

  g.Restart();
  EXPECT_EQ(U::Gold, 1.23456789012346e17);
  EXPECT_EQ(U::CheckPoint, 42);
  // A loaded game starts at the beginning of its stage: the stage controller has just
  // brought the first wave, whatever wave was on the field when it was saved.
  EXPECT_EQ(U::WaveTime, 1);
  EXPECT_EQ(g.TextOf("monsterlevel"), "42");
  EXPECT_EQ(g.TextOf("nextmosterlevel"), "43");
  EXPECT_EQ(g.TextOf("GoldText"), "123.46AA");
  EXPECT_FALSE(g.Find("UIManager/NewbieGuide").ownActive());  // no tutorial with a save
}

TEST(SaveFile, TheReplacedGoodFileBecomesTheBackup) {
  GameScene g;
  g.OnFirstActive();
  g.ui().SaveByJson();
  U::Gold = 600;
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":600.0,\"CheckPoint\":1,\"allheroes\":[]}");
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), kFresh);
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
  EXPECT_EQ(game::PlayerControllerShared::SwordTop, 12);
  EXPECT_EQ(game::PlayerControllerShared::MageTop, 30);
  EXPECT_NE(game::PlayerControllerShared::ShoterTop, 8);  // position 15 does not exist: skipped
  EXPECT_TRUE(g.LogHas("position 15"));
  EXPECT_EQ(U::Gold, 900.0);
}

// ---- Files the game cannot use ----------------------------------------------------------------

TEST(SaveFile, ABrokenFileIsKeptAsideAndTheBackupLoaded) {
  GameScene g;
  const std::string broken = "{\"Gold\":12,\"CheckPo";
  const std::string backup = "{\"Gold\":1234.0,\"CheckPoint\":7,\"allheroes\":[]}";
  PutFile(g.savePath(), broken);
  PutFile(g.savePath() + ".bak", backup);
  g.OnFirstActive();

  EXPECT_EQ(U::Gold, 1234.0);
  EXPECT_EQ(U::CheckPoint, 7);
  EXPECT_FALSE(g.Find("UIManager/NewbieGuide").ownActive());
  const std::string aside = g.savePath() + ".corrupt-1";
  EXPECT_EQ(GetFile(aside), broken);
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), backup);
  EXPECT_FALSE(fs::exists(g.savePath()));  // loading writes nothing
  EXPECT_TRUE(g.LogHas(g.savePath() + " cannot be used"));
  EXPECT_TRUE(g.LogHas(aside));

  // The next save writes a new file and leaves both the kept file and the backup alone.
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath()), "{\"Gold\":1234.0,\"CheckPoint\":7,\"allheroes\":[]}");
  EXPECT_EQ(GetFile(aside), broken);
  EXPECT_EQ(GetFile(g.savePath() + ".bak"), backup);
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
    EXPECT_EQ(U::Gold, 500.0) << text;
    EXPECT_EQ(U::CheckPoint, 1) << text;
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
  PutFile(g.savePath(), "{broken");  // appears while the game runs
  g.ui().SaveByJson();
  EXPECT_EQ(GetFile(g.savePath() + ".corrupt-1"), "{broken");
  EXPECT_EQ(GetFile(g.savePath()), kFresh);
  EXPECT_FALSE(fs::exists(g.savePath() + ".bak"));  // a broken file is no backup
}

}  // namespace
