// The game manager's start-up, frame loop and focus handling, and the shared state.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/battle/boss_controller.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/save_code.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/android_sdk_control.h"
#include "game/platform/audio_manger.h"
#include "tests/game/game_scene.h"

namespace {

using testing_support::GameScene;
namespace keys = game::keys;

int CountTreasureBoxes(GameScene& g) {
  int n = 0;
  engine::Object& canvas = g.Find("Canvas");
  for (int i = 0; i < canvas.childCount(); ++i)
    if (canvas.child(i)->name() == "BtnTreasureBox(Clone)") ++n;
  return n;
}

TEST(GameManagerStart, AFreshInstallStartsANewGame) {
  GameScene g;
  g.firstStart = true;  // no save file yet
  g.OnFirstActive();
  EXPECT_EQ(g.state().wallet.Gold, 500.0);
  EXPECT_EQ(g.state().UIManager.CheckPoint, 1);
  EXPECT_EQ(g.state().UIManager.WaveTime, 0);  // the tutorial holds the waves back
  EXPECT_EQ(g.state().UIManager.HeroUpnmber, 1);
  EXPECT_EQ(g.state().UIManager.upGradeLevel, 1);
  EXPECT_FALSE(g.state().UIManager.IsAutomatic);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.state().PlayerController.Top(c), 1) << c;
  EXPECT_EQ(g.ui().IsOneLevel, 1);

  EXPECT_TRUE(g.Find("UIManager/NewbieGuide").ownActive());  // the tutorial runs
  EXPECT_FALSE(g.Find("UIManager/ImgVIP").ownActive());
  EXPECT_FALSE(g.Find("UIManager/ImgZhuanSheng").ownActive());
  EXPECT_EQ(g.TextOf("TxtZhuanShengNum"), "2");
  EXPECT_TRUE(g.app->neverSleep());
  EXPECT_EQ(g.TextOf("GoldText"), "500");
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), "2026-12-22 10:00:00");
  // Creation reads the file but writes nothing.
  EXPECT_FALSE(std::filesystem::exists(g.savePath()));
}

TEST(GameManagerStart, AStoredOfflineTimeIsMeasuredFromNotOverwritten) {
  GameScene g;
  g.OnFirstActive();
  keys::Set(*g.prefs, keys::OfflineTime, std::string("2026-12-22 09:50:00"));
  g.Restart();
  // Ten minutes away are offered, so the first-run default did not replace the moment.
  EXPECT_NEAR(g.ui().ts1, 600, 1);
  EXPECT_TRUE(g.Find("offlineGold").ownActive());
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), "2026-12-22 10:00:00");
}

TEST(SharedInstance, ADestroyedManagerIsNotFoundAgain) {
  GameScene g;
  g.OnFirstActive();
  game::UIManager* first = game::UIManager::instance(*g.scene);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &g.ui());
  g.Find("UIManager").Destroy();
  g.Step(1);
  EXPECT_EQ(game::UIManager::instance(*g.scene), nullptr);
  // Its registered fields read as absent and refuse to be set.
  for (const auto& f : game::SharedFields())
    if (f.name == "UIManager.threeBuffChase") {
      EXPECT_TRUE(f.get(*g.scene).is_null());
      EXPECT_FALSE(f.set(*g.scene, 3).empty());
    }
}

TEST(SharedInstance, TwoGamesAliveAtOnceEachReachOnlyTheirOwnManager) {
  GameScene a, b;
  a.OnFirstActive();
  b.OnFirstActive();
  b.state().wallet.Earn(1000);
  // Asked of the game built first, then of the other: each finds its own.
  EXPECT_EQ(game::UIManager::instance(*a.scene), &a.ui());
  EXPECT_EQ(game::UIManager::instance(*b.scene), &b.ui());
  // What goes through the manager reads the game it was asked in: b's save code holds b's gold.
  game::SaveCodeRead code = game::ReadSaveCode(game::CurrentSaveCode(*b.scene));
  ASSERT_TRUE(code.progress);
  EXPECT_EQ(code.progress->save.Gold, 1500.0);
  // So do the other classes the game's components share.
  auto sceneOf = [](const engine::Component* c) { return c ? &c->scene() : nullptr; };
  for (GameScene* g : {&a, &b}) {
    engine::Scene& s = *g->scene;
    EXPECT_EQ(sceneOf(game::BossController::instance(s)), &s);
    EXPECT_EQ(sceneOf(game::PlayerController::instance(s)), &s);
    EXPECT_EQ(sceneOf(game::AudioManger::instance(s)), &s);
    EXPECT_EQ(sceneOf(game::AndroidSDKControl::instance(s)), &s);
  }
  // One game's manager going leaves the other's in place.
  a.Find("UIManager").Destroy();
  a.Step(1);
  EXPECT_EQ(game::UIManager::instance(*a.scene), nullptr);
  EXPECT_EQ(game::UIManager::instance(*b.scene), &b.ui());
}

TEST(SharedFields, TypedSettersAndCounts) {
  GameScene g;
  g.OnFirstActive();
  struct Bound {
    const game::SharedField& f;
    engine::Scene& scene;
    nlohmann::json get() const { return f.get(scene); }
    std::string set(const nlohmann::json& v) const { return f.set(scene, v); }
    bool settable() const { return static_cast<bool>(f.set); }
  };
  auto field = [&g](const std::string& name) -> Bound {
    for (const auto& f : game::SharedFields())
      if (f.name == name) return Bound{f, *g.scene};
    throw std::runtime_error("no field " + name);
  };
  // An int field refuses fractions, texts and bools; the value stays.
  EXPECT_NE(field("UIManager.CheckPoint").set(1.5), "");
  EXPECT_NE(field("UIManager.CheckPoint").set("x"), "");
  EXPECT_NE(field("UIManager.CheckPoint").set(true), "");
  EXPECT_NE(field("UIManager.CheckPoint").set(4294967296LL), "");
  EXPECT_EQ(g.state().UIManager.CheckPoint, 1);
  EXPECT_EQ(field("UIManager.CheckPoint").set(42), "");
  EXPECT_EQ(g.state().UIManager.CheckPoint, 42);
  EXPECT_EQ(field("UIManager.CheckPoint").get(), 42);

  EXPECT_EQ(field("UIManager.Gold").set(12), "");  // a double takes an integer too
  EXPECT_EQ(g.state().wallet.Gold, 12.0);
  EXPECT_NE(field("UIManager.IsMoreGold").set(1), "");
  EXPECT_EQ(field("UIManager.IsMoreGold").set(true), "");
  EXPECT_TRUE(g.state().UIManager.IsMoreGold);
  EXPECT_FALSE(g.state().BossController.IsAttack);  // the other IsAttack is its own value
  EXPECT_EQ(field("UIManager.IsAttack").set(true), "");
  EXPECT_FALSE(field("BossController.IsAttack").get().get<bool>());

  // Maps and the monster list read as their sizes and cannot be set.
  EXPECT_EQ(field("UIManager.BossHpDic").get(), g.state().UIManager.BossHpDic.size());
  EXPECT_GT(g.state().UIManager.BossHpDic.size(), 0u);
  EXPECT_FALSE(field("BossController.AllMonster").settable());

  // The manager's own fields come through its instance.
  EXPECT_EQ(field("UIManager.threeBuffChase").set(4), "");
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::OfflineDouble);
  EXPECT_EQ(field("UIManager.threeBuffChase").get(), 4);
  // The reward code reads and sets as its number, and only as one of the codes 0 to 9.
  for (const nlohmann::json& bad : {nlohmann::json(-1), nlohmann::json(1.5)})
    EXPECT_NE(field("UIManager.threeBuffChase").set(bad), "") << bad;
  EXPECT_EQ(field("UIManager.threeBuffChase").set(10), "UIManager.threeBuffChase takes a reward code 0 to 9, not 10");
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::OfflineDouble);
  EXPECT_EQ(field("UIManager.threeBuffChase").set(0), "");
  EXPECT_EQ(g.ui().threeBuffChase, game::RewardCode::None);
  EXPECT_NE(field("UIManager.lx").set("lots"), "");
  EXPECT_EQ(field("UIManager.lx").set(2.5), "");
  EXPECT_EQ(g.ui().lx, 2.5);
}

TEST(SharedFields, AFreshSceneIsAFreshGame) {
  GameScene g;
  g.OnFirstActive();
  g.Advance(3);  // tables loaded, the first wave on the field
  ASSERT_GT(g.state().BossController.AllMonster.size(), 0u);
  for (const auto& f : game::SharedFields()) {
    if (f.set) {
      EXPECT_EQ(f.set(*g.scene, f.get(*g.scene).is_boolean() ? nlohmann::json(true) : nlohmann::json(7)), "") << f.name;
    }
  }
  // The other game, still running beside it, holds none of that.
  engine::Scene fresh{engine::Services{}};
  // 500 gold, stage 1, one slot; every other value zero or false, every table and list empty.
  const std::map<std::string, nlohmann::json> notZero = {
      {"UIManager.Gold", 500.0}, {"UIManager.CheckPoint", 1}, {"UIManager.HeroUpnmber", 1}};
  int checked = 0;
  for (const auto& f : game::SharedFields()) {
    const nlohmann::json value = f.get(fresh);
    if (value.is_null()) continue;  // a field of the manager, which that scene lacks
    const auto special = notZero.find(f.name);
    const nlohmann::json expected = special != notZero.end() ? special->second
                                    : value.is_boolean()     ? nlohmann::json(false)
                                                             : nlohmann::json(0);
    EXPECT_EQ(value, expected) << f.name;
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

// ---- Frame loop ---------------------------------------------------------------------------

TEST(GameManagerFrame, ATreasureBoxEvery180SecondsOfGameTime) {
  GameScene g;
  g.OnFirstActive();
  // A path long enough that the first box is still walking when the second one comes.
  engine::Object& path = g.Find("TreasureBoxPosition");
  path.child(path.childCount() - 1)->SetPosition({1e6f, 1065});
  g.Advance(179.5, 0.1f);
  EXPECT_EQ(CountTreasureBoxes(g), 0);
  g.Advance(1, 0.1f);
  EXPECT_EQ(CountTreasureBoxes(g), 1);
  g.Advance(180, 0.1f);  // the first box is still there: a second one comes anyway
  EXPECT_EQ(CountTreasureBoxes(g), 2);
}

TEST(GameManagerFrame, DoubleSpeedHalvesTheBoxAndAutosaveIntervals) {
  GameScene g;
  g.firstStart = true;  // no save file yet
  g.OnFirstActive();
  g.scene->time().speed = 2;
  g.Advance(29.5, 0.1f);
  EXPECT_FALSE(std::filesystem::exists(g.savePath()));
  g.Advance(1, 0.1f);
  EXPECT_TRUE(std::filesystem::exists(g.savePath()));
  g.Advance(59, 0.1f);  // 89.5 real seconds in all
  EXPECT_EQ(CountTreasureBoxes(g), 0);
  g.Advance(1, 0.1f);
  EXPECT_EQ(CountTreasureBoxes(g), 1);
}

TEST(GameManagerFrame, AutosaveEverySixtySecondsStoresTheOfflineTime) {
  GameScene g;
  g.firstStart = true;  // no save file yet
  g.OnFirstActive();
  g.Advance(59.5, 0.1f);
  EXPECT_FALSE(std::filesystem::exists(g.savePath()));
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), "2026-12-22 10:00:00");
  g.Advance(1, 0.1f);
  EXPECT_EQ(testing_support::GetFile(g.savePath()), "{\"Gold\":500.0,\"CheckPoint\":1,\"allheroes\":[]}");
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), "2026-12-22 10:01:00");
  // The settings reached the disk with the save.
  EXPECT_NE(testing_support::GetFile(g.folder / "settings.json").find("10:01:00"), std::string::npos);
}

// Files written in a folder, by name: every write of the game renames a finished temporary
// file into place, so each rename is one write.
class FileWrites {
 public:
  explicit FileWrites(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK)) {
    ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~FileWrites() { ::close(fd_); }
  // Writes since the last call.
  std::map<std::string, int> Take() {
    std::map<std::string, int> counts;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        ++counts[event->name];
        p += sizeof(inotify_event) + event->len;
      }
    return counts;
  }

 private:
  int fd_;
};

// Fast-forward: two hours of game time while the wall clock moves one minute. The autosave
// and the settings wait for the wall; a save point does not.
TEST(GameManagerFrame, FastForwardWritesTheDiskOnWallTime) {
  GameScene g;
  g.OnFirstActive();
  double wall = 0;
  g.app->SetWallSource([&wall] { return wall; });
  FileWrites writes(g.folder.path());
  for (int minute = 0; minute < 120; ++minute) {
    g.Advance(60, 0.5f);
    wall += 0.5;
  }
  std::map<std::string, int> counts = writes.Take();
  // The first autosave, and the one 30 wall seconds later.
  EXPECT_EQ(counts["ByJson.json"], 2);
  EXPECT_EQ(counts["ByJson.json.bak"], 2);
  EXPECT_LE(counts["settings.json"], 60 / engine::Prefs::kFlushInterval);

  g.scene->SetFocus(false);
  EXPECT_EQ(writes.Take()["ByJson.json"], 1);
}

TEST(GameManagerFrame, LockCoversGoWithTheStage) {
  GameScene g;
  g.OnFirstActive();
  engine::Object& upgradeCover = g.Find("upgradeBtn/bg");
  engine::Object& skillCover = g.Find("SkillsReleaseBtn/bg");
  const struct {
    int stage;
    bool upgradeLocked, skillLocked;
  } cases[] = {
      {9, true, true},
      {10, false, true},
      {19, false, true},
      {20, false, false},
  };
  for (const auto& c : cases) {
    g.state().UIManager.CheckPoint = c.stage;
    g.Step(1);
    EXPECT_EQ(upgradeCover.ownActive(), c.upgradeLocked) << c.stage;
    EXPECT_EQ(skillCover.ownActive(), c.skillLocked) << c.stage;
  }
}

TEST(GameManagerFrame, BackgroundFollowsTheStageBand) {
  GameScene g;
  g.OnFirstActive();
  const struct {
    int stage;
    const char* sprite;
  } cases[] = {
      {1, "Sprite/imgbg1"},   {19, "Sprite/imgbg1"},  {20, "Sprite/imgbg2"},
      {59, "Sprite/imgbg3"},  {60, "Sprite/imgbg4"},  {99, "Sprite/imgbg5"},
      {100, "Sprite/imgbg1"}, {119, "Sprite/imgbg1"}, {120, "Sprite/imgbg2"},
  };
  engine::Image* bg = g.Find("UIManager/ImgBg").Get<engine::Image>();
  for (const auto& c : cases) {
    g.state().UIManager.CheckPoint = c.stage;
    g.Step(1);
    EXPECT_EQ(bg->sprite(), c.sprite) << c.stage;
  }
}

TEST(GameManagerFrame, APressClosesTheSkillDescription) {
  GameScene g;
  g.OnFirstActive();
  engine::Object& popup = g.Find("SkillShow");
  popup.SetActive(true);
  g.Step(1);
  EXPECT_TRUE(popup.ownActive());
  g.scene->input().QueuePointer(engine::PointerAction::Down, {360, 800});
  g.Step(1);
  EXPECT_FALSE(popup.ownActive());
}

TEST(GameManagerFrame, HeroUpgradeBannerHidesAfterTwoRealSeconds) {
  GameScene g;
  g.OnFirstActive();
  g.scene->time().speed = 2;  // the banner counts real time
  engine::Object& banner = g.Find("HeroUp");
  banner.SetActive(true);
  banner.SetPosition({360, banner.position().y});
  g.ui().heroUpNumberTimer = 2;
  g.ui().IsheroUp = true;
  g.Advance(1.9, 0.1f);
  EXPECT_TRUE(banner.ownActive());
  g.Advance(0.2, 0.1f);
  EXPECT_FALSE(banner.ownActive());
  EXPECT_FALSE(g.ui().IsheroUp);
  EXPECT_FLOAT_EQ(banner.position().x, 1000);
}

TEST(GameManagerFrame, BackKeySavesAndQuitsOnAndroidOnly) {
  for (engine::Platform platform : {engine::Platform::Android, engine::Platform::Desktop}) {
    GameScene g(platform);
    g.firstStart = true;  // no save file yet
    g.OnFirstActive();
    g.clock.Set(engine::DateTime::FromParts(2026, 12, 22, 11, 30, 0));
    g.scene->input().QueueKey(engine::Key::Back);
    g.Step(1);
    bool android = platform == engine::Platform::Android;
    EXPECT_EQ(g.app->quitRequested(), android);
    EXPECT_EQ(std::filesystem::exists(g.savePath()), android);
    EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), android ? "2026-12-22 11:30:00" : "2026-12-22 10:00:00");
  }
}

TEST(GameManagerFocus, LosingFocusSavesAndStoresTheTime) {
  GameScene g;
  g.OnFirstActive();
  g.state().wallet.Gold = 1234.5;
  g.clock.Set(engine::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
  g.scene->SetFocus(false);
  EXPECT_EQ(testing_support::GetFile(g.savePath()), "{\"Gold\":1234.5,\"CheckPoint\":1,\"allheroes\":[]}");
  EXPECT_EQ(keys::Get(*g.prefs, keys::OfflineTime), "2026-12-23 09:00:00");
}

// ---- Wallet and display ---------------------------------------------------------------------

TEST(Wallet, EveryChangeIsHeardAndSpendingMoreThanTheBalanceGoesNegative) {
  GameScene g;
  g.OnFirstActive();
  std::vector<double> heard;
  engine::Subscription listener = g.state().wallet.changed.Subscribe([&](double gold) { heard.push_back(gold); });
  g.state().wallet.Spend(600);
  EXPECT_EQ(g.state().wallet.Gold, -100);
  EXPECT_EQ(g.TextOf("GoldText"), "-100");
  g.state().wallet.Earn(1734.5);
  EXPECT_EQ(g.TextOf("GoldText"), "1.63K");
  EXPECT_EQ(heard, (std::vector<double>{-100, 1634.5}));
  // The counter stops listening with the manager gone; the wallet still pays.
  g.Find("UIManager").Destroy();
  g.Step(1);
  EXPECT_EQ(g.state().wallet.changed.listenerCount(), 1u);
  g.state().wallet.Earn(1);
  EXPECT_EQ(heard.back(), 1635.5);
}

TEST(PromptBanner, ANewPromptRestartsTheTwoSeconds) {
  GameScene g;
  g.OnFirstActive();
  engine::Object& banner = g.Find("PromptImg");
  g.ui().PromptTxt("first");
  EXPECT_TRUE(banner.ownActive());
  g.Advance(1, 0.1f);
  g.ui().PromptTxt("second");
  g.Advance(1.5, 0.1f);  // 2.5 s after the first
  EXPECT_TRUE(banner.ownActive());
  EXPECT_EQ(g.TextOf("PromptImg/Text"), "second");
  g.Advance(0.6, 0.1f);
  EXPECT_FALSE(banner.ownActive());
  // The pop settles where it started: 0.8.
  EXPECT_FLOAT_EQ(banner.scale().x, 0.8f);
}

TEST(PromptBanner, StaysWholeOnScreenAndOffTheTextOfEveryDialogAndTheBoss) {
  // Each case opens something a banner may come over; the banner pops (its largest size
  // comes during the pop) and every frame of it is checked against the texts shown.
  struct Case {
    const char* what;
    std::function<engine::Object*(GameScene&)> open;
  };
  auto shown = [](const char* path) {
    return [path](GameScene& g) {
      g.Find(path).SetActive(true);
      return &g.Find(path);
    };
  };
  const Case cases[] = {
      {"rebirth count", shown("ImgZhuanSheng")},
      {"gift code", shown("ImgGift")},
      {"stones", shown("Gems")},
      {"VIP", shown("ImgVIP")},
      {"offline gold", shown("offlineGold")},
      {"treasure box", shown("ImgPromptTreasureBox")},
      {"attribute panel",
       [](GameScene& g) {
         g.Tap("HeroAttribute0");
         return &g.Find("AttributePanel0");
       }},
      {"boost offer",
       [](GameScene& g) {
         g.state().UIManager.CheckPoint = 15;
         g.Tap("UIManager/bg/MoreGold");
         return &g.Find("advertisingPanel");
       }},
      {"achievements",
       [](GameScene& g) {
         g.TapMenuEntry("achievementBtn");
         return &g.Find("achievementPanel(Clone)");
       }},
      {"boss", [](GameScene& g) { return g.scene->Spawn(game::templates::BossTemplate(0), &g.Find("bossPos7")); }},
  };
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const Case& c : cases) {
    GameScene g;
    g.OnFirstActive();
    g.Step(2);
    engine::Object* opened = c.open(g);
    ASSERT_NE(opened, nullptr) << c.what;
    g.Step(2);
    g.ui().PromptTxt("Insufficient Gold");
    engine::Object& banner = *g.ui().PromptImg;
    for (int frame = 0; frame < 30; ++frame) {
      g.Step(1);
      const engine::Rect b = banner.worldRect();
      ASSERT_GE(b.x, 0) << c.what << ", frame " << frame;
      ASSERT_LE(b.x + b.w, engine::kCanvasWidth) << c.what << ", frame " << frame;
      ASSERT_GE(b.y, 0) << c.what << ", frame " << frame;
      std::vector<engine::Rect> covered;
      if (std::string(c.what) == "boss") covered.push_back(opened->GetInSubtree<engine::Image>()->object().worldRect());
      for (engine::Text* text : opened->GetAllInSubtree<engine::Text>(false))
        if (!text->text().empty()) covered.push_back(text->object().worldRect());
      for (const engine::Rect& r : covered)
        ASSERT_FALSE(overlap(b, r)) << c.what << ", frame " << frame << ": " << r.x << "," << r.y << " " << r.w << "x"
                                    << r.h;
    }
  }
}

TEST(WaveDisplay, MarkersTextAndSliderFollowTheWave) {
  GameScene g;
  g.OnFirstActive();
  auto shownMarkers = [&] {
    int n = 0;
    for (auto& m : g.ui().levelimg) n += m->ownActive();
    return n;
  };
  g.state().UIManager.WaveTime = 3;
  g.ui().ChangeLevelImg();
  EXPECT_EQ(shownMarkers(), 3);
  EXPECT_TRUE(g.ui().levelimg[2]->ownActive());
  EXPECT_FALSE(g.ui().levelimg[3]->ownActive());
  EXPECT_EQ(g.TextOf("levelSlider/Text"), "3/10");

  g.state().UIManager.WaveTime = 0;
  g.ui().ChangeLevelImg();
  EXPECT_EQ(shownMarkers(), 0);
  EXPECT_EQ(g.TextOf("levelSlider/Text"), "0/10");
  EXPECT_EQ(g.Find("levelSlider").Get<engine::Slider>()->value(), 0.0f);
}

TEST(Breathe, SwellsThenShrinksInTurns) {
  GameScene g;
  g.OnFirstActive();
  engine::Object& target = g.Find("GoldImg");
  // Scale after each 0.05 s frame, with Breathe called every frame.
  std::vector<float> scale;
  for (int i = 0; i < 100; ++i) {
    g.ui().Breathe(target);
    g.Step(1, 0.05f);
    scale.push_back(target.scale().x);
  }
  auto range = [&](int from, int to) {
    auto [lo, hi] = std::minmax_element(scale.begin() + from, scale.begin() + to);
    return std::pair<float, float>{*lo, *hi};
  };
  // Swells from 1 to 0.85 over the first 1.1 s, shrinks to 0.7 by 2.2 s, swells again.
  EXPECT_NEAR(range(0, 22).first, 0.85f, 0.01f);
  EXPECT_NEAR(range(22, 44).first, 0.70f, 0.01f);
  EXPECT_NEAR(range(44, 66).second, 0.85f, 0.01f);
  EXPECT_NEAR(range(66, 88).first, 0.70f, 0.01f);
  EXPECT_LT(scale[30], scale[25]);  // shrinking
  EXPECT_GT(scale[52], scale[47]);  // swelling
}

}  // namespace
