// A reward and its cause reach the disk together however the game is stopped: every kind of
// reward is played up to its last step, then the game is killed before each file call of
// that step in turn (a preloaded library counts them), and the next start must find the
// progress exactly as before the step or exactly as after it, never a mix, never paid twice.
// The soak does the same with SIGKILLs at random moments and no library in the game; the
// suite runs a few rounds, scripts/kill_soak.sh runs as many as it is asked.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::GetFile;
using testing_support::PutFile;

// ---- The progress on the disk ------------------------------------------------------------------

struct Progress {
  std::string save, backup, prefs;
  bool operator==(const Progress&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "save " << p.save << "\nprefs " << p.prefs.substr(0, 2000);
}

std::string Read(const std::string& path) { return fs::exists(path) ? GetFile(path) : std::string("(none)"); }

// What a fresh start of the game finds in `dir`: the files once the start has finished any
// commit a kill interrupted. The game is killed again before it can save anything itself.
Progress StartAndRead(const std::string& dir, const std::vector<std::string>& extra, const std::string& log) {
  {
    GameProcess game(AutomationArgs(dir, extra), log);
    EXPECT_EQ(game.Request({{"cmd", "ping"}})["ok"], true) << game.Stderr();
    game.Kill(SIGKILL);
    EXPECT_TRUE(game.Wait(10s));
  }
  return {Read(dir + "/ByJson.json"), Read(dir + "/ByJson.json.bak"), Read(dir + "/prefs.json")};
}

void CopyFolder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// A settings file as the game writes it, for a start to read.
std::string PrefsText(const json& values) {
  json out = json::object();
  for (const auto& [key, value] : values.items())
    out[key] = {{"type", value.is_string() ? "string" : "int"}, {"value", value}};
  return out.dump(1) + "\n";
}

std::string WarriorSave(int level, int talents, int stage, double gold) {
  const std::string t = std::to_string(talents);
  return R"({"Gold":)" + json(gold).dump() + R"(,"CheckPoint":)" + std::to_string(stage) +
         R"(,"allheroes":[{"pos":6,"ismen":0,"level":)" + std::to_string(level) + R"(,"damage":)" + t +
         R"(,"PctDamage":)" + t + R"(,"crit":)" + t + R"(,"PctCrit":)" + t + R"(,"PctSkill":)" + t + "}]}";
}

// ---- The rewards -------------------------------------------------------------------------------

struct Action {
  const char* name;
  // The data folder (and the resource overlay, when `overlay`) before the first start.
  std::function<void(const std::string& data, const std::string& overlay)> files;
  bool overlay;
  // Played up to the step; a save follows, so the disk holds the game as it is.
  std::function<void(GameProcess&)> prepare;
  // The one request that takes the step.
  json step;
};

const std::string kRow = "achievementPanel(Clone)/List/ItemPos/achievementItem(Clone)_101";
const std::string kStars = "AttributePanel0/Attribute/breakthrough";

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"AchievementClaim",
       [](const std::string& data, const std::string& overlay) {
         PutFile(data + "/ByJson.json", R"({"Gold":500.0,"CheckPoint":12,"allheroes":[]})");
         PutFile(overlay + "/Json/achievement.json",
                 R"([{"ID":101,"IsStone":0,"IsType":0,"describe":"Reach stage 10","reward":5,"condition":10}])");
       },
       true,
       [](GameProcess& game) {
         TapMenuEntry(game, "achievementBtn");
         Ok(game, {{"cmd", "advance"}, {"seconds", 0.1}});
         ASSERT_TRUE(Shown(game, kRow));
       },
       {{"cmd", "tap"}, {"path", kRow + "/weilingqu/receiveBtn"}}},
      {"OfflineGold",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", R"({"Gold":500.0,"CheckPoint":20,"allheroes":[]})");
         PutFile(data + "/prefs.json", PrefsText({{"离线时间", "2026-12-22 09:40:00"}}));
       },
       false,
       [](GameProcess& game) { ASSERT_TRUE(Shown(game, "offlineGold")); },
       {{"cmd", "tap"}, {"path", "offlineGold/BtnGoldAdd"}}},
      {"AdvertisedTreasureBox",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", R"({"Gold":500.0,"CheckPoint":1,"allheroes":[]})");
       },
       false,
       [](GameProcess& game) {
         Ok(game, {{"cmd", "advance"}, {"seconds", 182}, {"dt", 0.1}});
         ASSERT_TRUE(Shown(game, "BtnTreasureBox(Clone)"));
         Tap(game, "BtnTreasureBox(Clone)");
         Ok(game, {{"cmd", "advance"}, {"seconds", 0.4}});
         Loaded(game, "box-ad");
         Tap(game, "ImgPromptTreasureBox/BtnTrue");
         ASSERT_EQ(HostCalls(game, "showRewardedAd").size(), 1u);
       },
       {{"cmd", "host_callback"}, {"method", "ShowadCallback"}, {"json", R"({"code":0})"}}},
      {"FullRebirth",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", WarriorSave(100, 50, 51, 1000));
       },
       false,
       [](GameProcess& game) {
         Tap(game, "HeroAttribute0");
         Tap(game, "AttributePanel0/icon/Button");
       },
       {{"cmd", "tap"}, {"path", "AttributePanel0/Panel/true"}}},
      {"RebirthStones",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", WarriorSave(100, 50, 51, 1000));
       },
       false,
       [](GameProcess& game) {
         Tap(game, "HeroAttribute0");
         Tap(game, "AttributePanel0/icon/Button");
         Tap(game, "AttributePanel0/Panel/true");
         ASSERT_TRUE(Shown(game, "AttributePanel0/rewardPanel"));
       },
       {{"cmd", "tap"}, {"path", "AttributePanel0/rewardPanel/advertisingFalse"}}},
      {"BoughtRebirth",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", WarriorSave(10, 1, 60, 3e9));
         PutFile(data + "/prefs.json", PrefsText({{"VIP", 1}}));
       },
       false,
       [](GameProcess& game) {
         Tap(game, "HeroAttribute0");
         Tap(game, "AttributePanel0/SkillToggle");
         Tap(game, "AttributePanel0/Attribute/breakthrough/zhuanshengBtn");
         Tap(game, "ImgZhuanSheng/BtnReduceNum");
       },
       {{"cmd", "tap"}, {"path", "ImgZhuanSheng/BtnConfirm"}}},
      {"StarRank",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", R"({"Gold":500.0,"CheckPoint":100,"allheroes":[]})");
         PutFile(data + "/prefs.json", PrefsText({{"stone", 1000}}));
       },
       false,
       [](GameProcess& game) {
         Tap(game, "HeroAttribute0");
         Tap(game, "AttributePanel0/SkillToggle");
         Tap(game, kStars + "/levelStarBrn");
         ASSERT_TRUE(Shown(game, kStars + "/UpPanel"));
       },
       {{"cmd", "tap"}, {"path", kStars + "/UpPanel/true"}}},
      {"GiftCode",
       [](const std::string& data, const std::string&) {
         PutFile(data + "/ByJson.json", R"({"Gold":500.0,"CheckPoint":1,"allheroes":[]})");
       },
       false,
       [](GameProcess& game) {
         TapMenuEntry(game, "BtnGift");
         Ok(game, {{"cmd", "text"}, {"path", "ImgGift/InputField"}, {"value", "640913385"}});
       },
       {{"cmd", "tap"}, {"path", "ImgGift/BtnSure"}}},
  };
  return actions;
}

// One reward in its own folders: the start files, and the progress before and after its step.
class Reward {
 public:
  explicit Reward(const Action& a) : action(a) {
    fs::create_directories(start());
    fs::create_directories(overlay());
    action.files(start(), overlay());
  }

  std::vector<std::string> Args(const std::string& data) const { return AutomationArgs(data, ExtraArgs()); }
  std::vector<std::string> ExtraArgs() const {
    return action.overlay ? std::vector<std::string>{"--resources", overlay()} : std::vector<std::string>{};
  }
  std::string start() const { return box.root / "start"; }
  std::string overlay() const { return box.root / "overlay"; }
  std::string log() const { return box.log(); }

  // A game from the start files played up to the step and saved; `env` goes to the game.
  std::unique_ptr<GameProcess> PlayUpTo(const std::string& data, const std::vector<std::string>& env = {}) {
    CopyFolder(start(), data);
    auto game = std::make_unique<GameProcess>(Args(data), log(), env);
    action.prepare(*game);
    Ok(*game, {{"cmd", "focus"}, {"focused", false}});
    Ok(*game, {{"cmd", "focus"}, {"focused", true}});
    return game;
  }

  // Plays the step once, acknowledged, and keeps the progress before and after it.
  // Returns how long the step's answer took.
  std::chrono::microseconds Measure(const std::string& data, const std::vector<std::string>& env = {}) {
    auto game = PlayUpTo(data, env);
    CopyFolder(data, box.root / "before");
    if (!armPath.empty()) PutFile(armPath, "armed");
    const auto sent = std::chrono::steady_clock::now();
    const json answer = game->Request(action.step);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_FALSE(answer.contains("saveError")) << answer.dump();
    game->Kill(SIGKILL);
    EXPECT_TRUE(game->Wait(10s));
    if (!armPath.empty()) fs::remove(armPath);
    before = StartAndRead(box.root / "before", ExtraArgs(), log());
    after = StartAndRead(data, ExtraArgs(), log());
    EXPECT_NE(before, after) << "the step changed nothing on the disk";
    return took;
  }

  const Action& action;
  Sandbox box;
  std::string armPath;
  Progress before, after;
};

class KillAtEveryStep : public ::testing::TestWithParam<size_t> {};

TEST_P(KillAtEveryStep, LeavesTheProgressBeforeOrAfterTheStep) {
#ifndef HEROLINE_KILL_SHIM
  GTEST_SKIP() << "no preload library in this build (a sanitizer runtime takes the file calls first)";
#else
  Reward reward(Actions()[GetParam()]);
  const std::string report = reward.box.root / "calls.txt";
  reward.armPath = reward.box.root / "armed";
  const auto env = [&](long at) {
    return std::vector<std::string>{std::string("LD_PRELOAD=") + HEROLINE_KILL_SHIM,
                                    "KILL_SHIM_DIR=" + (reward.box.root / "run"), "KILL_SHIM_ARM=" + reward.armPath,
                                    "KILL_SHIM_AT=" + std::to_string(at), "KILL_SHIM_REPORT=" + report};
  };
  // Counted once, acknowledged: how many file calls the step makes, and its two outcomes.
  reward.Measure(reward.box.root / "run", env(0));
  ASSERT_FALSE(HasFailure());
  std::vector<std::string> calls;
  {
    std::istringstream lines(GetFile(report));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
  }
  ASSERT_GE(calls.size(), 4u) << "the library saw too few file calls to prove anything";

  int befores = 0, afters = 0;
  for (size_t k = 1; k <= calls.size(); ++k) {
    SCOPED_TRACE("killed before call " + calls[k - 1]);
    fs::remove(report);
    const std::string data = reward.box.root / "run";
    auto game = reward.PlayUpTo(data, env(static_cast<long>(k)));
    PutFile(reward.armPath, "armed");
    game->WriteLine(reward.action.step.dump());
    const auto answer = game->ReadLine(20s);
    EXPECT_FALSE(answer) << "the step answered before its call " << k << ": " << *answer;
    const auto exit = game->Wait(10s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGKILL);
    fs::remove(reward.armPath);
    const Progress found = StartAndRead(data, reward.ExtraArgs(), reward.log());
    if (found == reward.after) {
      ++afters;
    } else {
      EXPECT_EQ(found, reward.before) << "neither the progress before the step nor after it";
      EXPECT_EQ(afters, 0) << "an earlier kill had the step done already";
      ++befores;
    }
  }
  EXPECT_GT(befores, 0);
  EXPECT_GT(afters, 0);
  std::cout << reward.action.name << ": " << calls.size() << " file calls, " << befores << " kills found it before, "
            << afters << " after\n";
#endif
}

INSTANTIATE_TEST_SUITE_P(Rewards, KillAtEveryStep, ::testing::Range<size_t>(0, Actions().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Actions()[info.param].name; });

// SIGKILLs at random moments around the step, with nothing in the game: the next start finds
// the progress before or after the step, and after it whenever the step was acknowledged.
TEST(KillSoak, RandomKillsAroundEachRewardLoseNothingAcknowledged) {
  const char* asked = std::getenv("KILL_SOAK_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 16;
  std::vector<std::unique_ptr<Reward>> rewards;
  std::vector<std::chrono::microseconds> latency;
  for (const Action& a : Actions()) {
    rewards.push_back(std::make_unique<Reward>(a));
    latency.push_back(rewards.back()->Measure(rewards.back()->box.root / "measured"));
  }
  std::mt19937 random(20270102);
  int befores = 0, afters = 0, acknowledged = 0, midCommit = 0;
  for (int round = 0; round < rounds; ++round) {
    Reward& reward = *rewards[static_cast<size_t>(round) % rewards.size()];
    SCOPED_TRACE(std::string(reward.action.name) + ", round " + std::to_string(round));
    const std::string data = reward.box.root / "soak";
    auto game = reward.PlayUpTo(data);
    // Anywhere from before the request is read to a while after its answer.
    const long window = 2 * latency[static_cast<size_t>(round) % rewards.size()].count() + 200;
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, window)(random));
    game->WriteLine(reward.action.step.dump());
    std::this_thread::sleep_for(delay);
    game->Kill(SIGKILL);
    ASSERT_TRUE(game->Wait(10s));
    const bool answered = game->ReadLine(200ms).has_value();  // the game is gone: no wait
    midCommit += fs::exists(data + "/prefs.json.journal");    // killed inside a commit
    const Progress found = StartAndRead(data, reward.ExtraArgs(), reward.log());
    if (found == reward.after) {
      ++afters;
    } else {
      ASSERT_EQ(found, reward.before) << "neither the progress before the step nor after it";
      EXPECT_FALSE(answered) << "an acknowledged step was lost";
      ++befores;
    }
    acknowledged += answered;
  }
  std::cout << "kill soak: " << rounds << " SIGKILLs over " << rewards.size() << " kinds of reward: " << befores
            << " found the progress before the step, " << afters << " after it (" << acknowledged
            << " of them acknowledged); " << midCommit << " kills fell inside a commit; none lost or mixed\n";
}

}  // namespace
}  // namespace e2e
