// The autoplayer's choices on a small game: a save file sets the scene, a few seconds of play
// show what it buys, places and takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/session.h"
#include "engine/headless/headless_runner.h"
#include "engine/tween.h"
#include "game/core/game_rules.h"
#include "game/core/game_state.h"
#include "tests/engine/temp_folder.h"

namespace {

using nlohmann::json;

// A warrior on the field at position 0 with `level` levels, in a save file's words.
std::string Warrior(int level) {
  return "{\"pos\":0,\"ismen\":0,\"level\":" + std::to_string(level) +
         ",\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}";
}

std::string Save(double gold, int stage, const std::string& heroes) {
  return "{\"Gold\":" + std::to_string(gold) + ",\"CheckPoint\":" + std::to_string(stage) + ",\"allheroes\":[" +
         heroes + "]}";
}

// A sitting of the autoplayer, started in-process from the files in a fresh data folder at
// 10:00 on the device clock, with our own advertisements.
class Sitting {
 public:
  explicit Sitting(const std::string& save, const std::string& lastSeen = "") {
    testing_support::PutFile(folder_ / "ByJson.json", save);
    if (!lastSeen.empty())
      testing_support::PutFile(folder_ / "prefs.json",
                               "{\"离线时间\":{\"type\":\"string\",\"value\":\"" + lastSeen + "\"}}");
    app::Options options;
    options.headless = true;
    options.dataDir = folder_.path();
    options.seed = 1;
    options.clock = engine::DateTime::Parse("2026-12-22T10:00:00");
    options.ads = app::AdsHost::Simulated;
    started_ = app::StartWithoutWindow(options, "", session_);
    if (started_) session_.scene->tweens().SetUnseen(true);
  }

  bool started() const { return started_; }

  json Field(const std::string& name) const {
    for (const game::SharedField& f : game::SharedFields())
      if (f.name == name) return f.get(*session_.scene);
    ADD_FAILURE() << "no shared field " << name;
    return nullptr;
  }

  void Set(const std::string& name, const json& value) {
    for (const game::SharedField& f : game::SharedFields())
      if (f.name == name) {
        EXPECT_EQ(f.set(*session_.scene, value), "");
        return;
      }
    ADD_FAILURE() << "no shared field " << name;
  }

  // Plays `seconds` of game time as `player`; returns the record.
  json Play(const std::string& player, double seconds) {
    const app::AutoplayHabits habits = *app::AutoplayPlayer(player);
    engine::HeadlessRunner runner(*session_.scene, [this] { session_.AfterFrame(); });
    app::AutoplayRecord record;
    record.Begin(session_.clock->Now());
    app::Autoplayer autoplayer(*session_.scene, runner, session_.prefs, *session_.clock, habits, record);
    autoplayer.Play(seconds);
    return record.ToJson(habits);
  }

 private:
  testing_support::TempFolder folder_;
  app::GameSession session_;
  bool started_ = false;
};

int Count(const json& record, const char* action) { return record["actions"].value(action, 0); }

TEST(AutoplayChoices, PlacesAHeroOnlyWhenTheGoldCoversTheFee) {
  struct Case {
    double gold;
    int placements;
  };
  for (const Case c : {Case{game::rules::kPlacementFee, 1}, Case{game::rules::kPlacementFee - 1, 0}}) {
    SCOPED_TRACE(c.gold);
    Sitting sitting(Save(c.gold, 2, ""));
    ASSERT_TRUE(sitting.started());
    const json record = sitting.Play("casual", 1);
    EXPECT_EQ(Count(record, "placement"), c.placements) << record["actions"].dump();
    EXPECT_EQ(Count(record, "level"), 0) << record["actions"].dump();
  }
}

// With every slot taken, the gold goes to the placed hero's levels, as many as it covers.
TEST(AutoplayChoices, BuysTheLevelsOfThePlacedHeroWithTheSlotsFull) {
  Sitting sitting(Save(2000, 1, Warrior(1)));
  ASSERT_TRUE(sitting.started());
  ASSERT_EQ(sitting.Field("UIManager.HeroUpnmber"), 1);
  ASSERT_EQ(sitting.Field("UIManager.Gold"), 2000.0);
  const json record = sitting.Play("casual", 2);
  EXPECT_EQ(Count(record, "placement"), 0) << record["actions"].dump();
  EXPECT_GT(Count(record, "level"), 1) << record["actions"].dump();
  EXPECT_EQ(sitting.Field("PlayerController.SwordTop"), 1 + Count(record, "level"));
  EXPECT_LT(sitting.Field("UIManager.Gold").get<double>(), 2000);
}

// The purchase multiplier follows the balance against the cheapest purchase (here the
// warrior's next level, or a placement): x100 while it covers fifty of them, x10 while it
// covers five, else x1; and not before stage 10.
TEST(AutoplayChoices, TheMultiplierFollowsTheBalance) {
  struct Case {
    int stage;
    double purchases;  // the balance, in cheapest purchases
    int multiplier;
  };
  for (const Case c : {Case{12, 50, 100}, Case{12, 49.5, 10}, Case{12, 5, 10}, Case{12, 4.5, 1}, Case{9, 500, 1}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.purchases));
    Sitting sitting(Save(0, c.stage, Warrior(5)));
    ASSERT_TRUE(sitting.started());
    double cheapest = sitting.Field("UIManager.SwordSprice").get<double>();
    if (sitting.Field("UIManager.HeroUpnmber").get<int>() > 1)
      cheapest = std::min(cheapest, game::rules::kPlacementFee);
    sitting.Set("UIManager.Gold", c.purchases * cheapest);
    // One look: the choice comes before the purchases that spend the balance.
    sitting.Play("casual", 0.1);
    EXPECT_EQ(sitting.Field("UIManager.upGradeLevel"), c.multiplier);
  }
}

// Back after four hours, the offer of offline gold is taken, once and in full; with the
// stage's achievements open, they are claimed.
TEST(AutoplayChoices, TakesTheOfflineGoldAndClaimsTheOpenAchievements) {
  Sitting sitting(Save(0, 30, Warrior(5)), "2026-12-22 06:00:00");
  ASSERT_TRUE(sitting.started());
  const double offer = sitting.Field("UIManager.lx").get<double>();
  ASSERT_GT(offer, 0);
  const json record = sitting.Play("casual", 20);
  EXPECT_EQ(Count(record, "offline gold"), 1) << record["actions"].dump();
  EXPECT_EQ(record["income"]["gold"]["offline"].get<double>(), offer) << record["income"].dump();
  EXPECT_GT(Count(record, "achievement"), 0) << record["actions"].dump();
  EXPECT_GT(record["income"]["stones"]["achievements"].get<int>(), 0) << record["income"].dump();
  EXPECT_EQ(record["advertisements"]["total"], 0) << "the casual player watches none";
}

}  // namespace
