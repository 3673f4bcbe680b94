// Sound and the settings dialog: the music switch, its stored choice across restarts, the
// order in which the exclusive toggles run their handlers, and effects by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_sound.h"
#include "game/platform/audio_manger.h"
#include "tests/game/game_scene.h"

namespace {

using testing_support::GameScene;

constexpr const char* kDialog = "SettingPanel(Clone)";

class AudioSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    game.OnFirstActive();
    game.Step(2);
  }

  game::AudioManger& manager() { return *game::AudioManger::instance(*game.scene); }
  bool sourceEnabled(const char* name) {
    return game.Find("AudioManger/" + std::string(name)).Get<game::MusicSource>()->enabled();
  }
  bool bothSourcesEnabled() { return sourceEnabled("MusicSource") && sourceEnabled("MusicSource_2"); }
  bool bothSourcesDisabled() { return !sourceEnabled("MusicSource") && !sourceEnabled("MusicSource_2"); }

  void Tap(const std::string& path) { game.Tap(path); }

  // The menu's settings entry spawns the dialog; its first frame shows the stored choice.
  void OpenDialog() {
    game.TapMenuEntry("SettingBtn");
    game.Step(1);
    ASSERT_NE(game.scene->Find(kDialog), nullptr) << "the settings entry opened no dialog";
  }
  engine::Toggle& toggle(const char* name) {
    return *game.Find(std::string(kDialog) + "/Panel/MusicRow/" + name).Get<engine::Toggle>();
  }
  bool musicOnShown() { return toggle("musicTrueBtn").isOn() && !toggle("musicFlaseBtn").isOn(); }
  bool musicOffShown() { return !toggle("musicTrueBtn").isOn() && toggle("musicFlaseBtn").isOn(); }
  void TapToggle(const char* name) { Tap(std::string(kDialog) + "/Panel/MusicRow/" + name); }

  GameScene game;
};

TEST_F(AudioSettings, FreshInstallPlaysMusicAndOpensOnMusicOn) {
  EXPECT_TRUE(game.audio.musicPlaying());
  EXPECT_TRUE(bothSourcesEnabled());

  OpenDialog();
  EXPECT_TRUE(musicOnShown());
  // Showing the stored choice ran no handler: the key is still absent, the music still on.
  EXPECT_FALSE(game.prefs->HasKey("MusicOn"));
  EXPECT_TRUE(game.audio.musicPlaying());

  Tap(std::string(kDialog) + "/CloseBtn");
  EXPECT_EQ(game.scene->Find(kDialog), nullptr);
}

TEST_F(AudioSettings, MusicOffSurvivesARestart) {
  OpenDialog();
  TapToggle("musicFlaseBtn");
  EXPECT_EQ(game.prefs->GetInt("MusicOn", -1), 0);
  EXPECT_FALSE(game.audio.musicPlaying());
  EXPECT_TRUE(bothSourcesDisabled());

  game.Restart();
  game.Step(2);
  EXPECT_TRUE(bothSourcesDisabled());
  EXPECT_FALSE(game.audio.musicPlaying());
  OpenDialog();
  EXPECT_TRUE(musicOffShown());
  EXPECT_EQ(game.prefs->GetInt("MusicOn", -1), 0);
}

// Both toggles report a change on every switch; the one switched on must be handled last.
TEST_F(AudioSettings, SettingEndsAsTheToggleSwitchedOnSays) {
  OpenDialog();
  struct Case {
    const char* tap;
    int stored;
    bool music;
  };
  const Case cases[] = {
      {"musicFlaseBtn", 0, false}, {"musicFlaseBtn", 0, false},  // already on: a group keeps one on, nothing runs
      {"musicTrueBtn", 1, true},   {"musicFlaseBtn", 0, false}, {"musicTrueBtn", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    TapToggle(c.tap);
    EXPECT_EQ(game.prefs->GetInt("MusicOn", -1), c.stored);
    EXPECT_EQ(game.audio.musicPlaying(), c.music);
    EXPECT_EQ(bothSourcesEnabled(), c.music);
    EXPECT_EQ(bothSourcesDisabled(), !c.music);
    EXPECT_EQ(c.music ? musicOnShown() : musicOffShown(), true);
  }
}

TEST_F(AudioSettings, StoredValuesOtherThanOneCountAsOff) {
  game.prefs->SetInt("MusicOn", 2);
  game.Restart();
  game.Step(2);
  EXPECT_TRUE(bothSourcesDisabled());
  EXPECT_FALSE(game.audio.musicPlaying());
  OpenDialog();
  EXPECT_TRUE(musicOffShown());
  EXPECT_EQ(game.prefs->GetInt("MusicOn", -1), 2);  // opening the dialog stored nothing
}

TEST_F(AudioSettings, EffectsPlayByIndexAndBadIndexesPlayNothing) {
  game.audio.TakePlayed();
  manager().AudioPlay(7);
  EXPECT_EQ(game.audio.TakePlayed(), std::vector<int>{7});
  EXPECT_EQ(manager()._audioClip, 7);

  // The music switch leaves the effect source alone.
  manager().TrueMusicOnclick();
  game::PlayBattleSound(*game.scene, 5);
  EXPECT_EQ(game.audio.TakePlayed(), std::vector<int>{5});

  for (int bad : {15, 15, -1}) manager().AudioPlay(bad);
  EXPECT_TRUE(game.audio.TakePlayed().empty());
  EXPECT_EQ(manager()._audioClip, 5);
  int lines = 0;
  for (const auto& line : game.log.Recent()) lines += line.text.find("no sound clip at index 15") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(game.LogHas("no sound clip at index -1"));
}

TEST_F(AudioSettings, ADestroyedManagerIsGoneAndSilent) {
  game.Find("AudioManger").Destroy();
  game.Step(1);
  EXPECT_EQ(game::AudioManger::instance(*game.scene), nullptr);
  EXPECT_FALSE(game.audio.musicPlaying());  // its music sources went with it
  game.audio.TakePlayed();
  game::PlayBattleSound(*game.scene, 5);
  EXPECT_TRUE(game.audio.TakePlayed().empty());
}

}  // namespace

// The dialog says what the platform said of keeping the saves: nothing on the desktop, where
// they are files, and in the browser whether it promised to keep them.
TEST_F(AudioSettings, TellsWhetherTheSavesAreKept) {
  struct Case {
    engine::StorageKeeping keeping;
    const char* said;  // null: the text is hidden
  };
  const Case cases[] = {
      {engine::StorageKeeping::Durable, nullptr},
      {engine::StorageKeeping::NotAsked, "Place a hero and your progress will be kept."},
      {engine::StorageKeeping::Asking, "Place a hero and your progress will be kept."},
      {engine::StorageKeeping::Granted, "Your progress is kept safe in this browser."},
      {engine::StorageKeeping::NotGranted, "This browser may clear your progress one day."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.keeping));
    game.app->SetStorageKeeping(c.keeping);
    OpenDialog();
    engine::Object& text = game.Find(std::string(kDialog) + "/Panel/TxtStorage");
    EXPECT_EQ(text.activeInTree(), c.said != nullptr);
    if (c.said) {
      EXPECT_EQ(text.Get<engine::Text>()->text(), c.said);
    }
    Tap(std::string(kDialog) + "/CloseBtn");
  }
}
