// Hero skills through the real binary: the charge of a hero from level 30, automatic
// release striking every monster, the marker dragged to the release area, the multiplier and
// AUTO buttons, and the skill tab's descriptions. The heroes come from a save file written
// before the game starts; everything after is played by taps, pointer moves and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/play.h"

namespace e2e {
namespace {

// A save at stage 50 (monsters of 43,600 hit points, time to charge) with these heroes, each
// as {position, class, level}.
void SaveHeroes(const Sandbox& box, const std::vector<std::array<int, 3>>& heroes) {
  json all = json::array();
  for (const auto& [pos, ismen, level] : heroes)
    all.push_back({{"pos", pos},
                   {"ismen", ismen},
                   {"level", level},
                   {"damage", 1},
                   {"PctDamage", 1},
                   {"crit", 1},
                   {"PctCrit", 1},
                   {"PctSkill", 1}});
  testing_support::PutFile(box.savePath(), json({{"Gold", 1e9}, {"CheckPoint", 50}, {"allheroes", all}}).dump());
}

// The full path of the hero model of class `heroClass` on the field.
std::string HeroPath(GameProcess& game, int heroClass) {
  const json heroes = Ok(game, {{"cmd", "find_all"}, {"component", "hero"}});
  for (const json& path : heroes["paths"]) {
    const json o = Object(game, path.get<std::string>());
    if (o["fields"]["hero.IsMen"] == heroClass && o["activeInHierarchy"] == true) return path;
  }
  ADD_FAILURE() << "no hero of class " << heroClass << " on the field";
  return "";
}
json HeroFields(GameProcess& game, const std::string& path) { return Object(game, path)["fields"]; }
void Advance(GameProcess& game, double seconds) { Ok(game, {{"cmd", "advance"}, {"seconds", seconds}}); }
std::vector<int> Sounds(GameProcess& game) { return Ok(game, {{"cmd", "sounds"}})["played"]; }
bool Played(const std::vector<int>& sounds, int n) {
  return std::find(sounds.begin(), sounds.end(), n) != sounds.end();
}

// Steps the game 0.05 s at a time until the hero's charge count reads `count`; false after
// two minutes of game time.
bool WaitForCharge(GameProcess& game, const std::string& hero, int count) {
  for (int i = 0; i < 2400; ++i) {
    if (HeroFields(game, hero)["hero.attackTimes"] == count) return true;
    Advance(game, 0.05);
  }
  return false;
}

// The screen pixel at the centre of an object.
std::pair<double, double> CentreOf(GameProcess& game, const std::string& path) {
  const json r = Object(game, path)["screenRect"];
  return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}
void Pointer(GameProcess& game, const char* action, double x, double y) {
  Ok(game, {{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
  Ok(game, {{"cmd", "step"}});
}
// Presses on the hero's skill button, drags to the pixel (x, y) and lets go there.
void DragMarker(GameProcess& game, const std::string& hero, double x, double y) {
  const auto [px, py] = CentreOf(game, hero + "/drag");
  Pointer(game, "down", px, py);
  for (int i = 1; i <= 8; ++i) Pointer(game, "move", px + (x - px) * i / 8, py + (y - py) * i / 8);
  Pointer(game, "up", x, y);
}

TEST(Skills, AHeroChargesFromLevelThirtyAsManyAttacksAsItsClassNeeds) {
  {
    // Level 29: no bar, no count.
    Sandbox box;
    SaveHeroes(box, {{6, 1, 29}});
    GameProcess game(AutomationArgs(box.data()), box.log());
    const std::string archer = HeroPath(game, 1);
    Advance(game, 20);
    EXPECT_EQ(HeroFields(game, archer)["hero.attackTimes"], 0);
    EXPECT_FALSE(Shown(game, archer + "/heroquality"));
    Quit(game);
  }
  Sandbox box;
  SaveHeroes(box, {{6, 1, 30}, {9, 4, 30}});
  GameProcess game(AutomationArgs(box.data()), box.log());
  const struct { int heroClass, needed; } classes[] = {{1, 24}, {4, 93}};
  for (const auto& c : classes) {
    SCOPED_TRACE("class " + std::to_string(c.heroClass));
    const std::string hero = HeroPath(game, c.heroClass);
    ASSERT_TRUE(WaitForCharge(game, hero, c.needed - 1));
    EXPECT_TRUE(Shown(game, hero + "/heroquality"));
    EXPECT_EQ(HeroFields(game, hero)["hero.alltimes"], c.needed);
    EXPECT_EQ(HeroFields(game, hero)["hero.IsSkillFree"], false);
    ASSERT_TRUE(WaitForCharge(game, hero, c.needed));
    EXPECT_EQ(HeroFields(game, hero)["hero.IsSkillFree"], true) << "charged after " << c.needed << " attacks";
    EXPECT_DOUBLE_EQ(Object(game, hero + "/heroquality")["value"].get<double>(), 1.0);
  }
  Quit(game);
}

TEST(Skills, AutomaticReleaseStrikesEveryMonsterAtTheAttackThatCompletesTheCharge) {
  Sandbox box;
  SaveHeroes(box, {{6, 2, 30}});
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "SkillsReleaseBtn");
  ASSERT_EQ(Field(game, "UIManager.IsAutomatic"), true);
  // The Mage's figures: base 100 (and critical 100, so any shot of its own is 100), skill 5.
  Set(game, "PlayerController.MageTopAttack", 100);
  Set(game, "PlayerController.MageTopCrit", 100);
  Set(game, "PlayerController.MageSkillUp", 5);
  const std::string mage = HeroPath(game, 2);
  ASSERT_TRUE(WaitForCharge(game, mage, 18));

  std::map<std::string, double> before;
  const json monsters = Ok(game, {{"cmd", "find_all"}, {"component", "Moster"}});
  for (const json& path : monsters["paths"]) {
    const json m = Object(game, path.get<std::string>());
    if (m["activeInHierarchy"] == true && m["fields"]["Moster.SurHp"].get<double>() > 0)
      before[path] = m["fields"]["Moster.SurHp"].get<double>();
  }
  ASSERT_FALSE(before.empty());
  Sounds(game);
  // Frame by frame to the attack that completes the charge.
  for (int i = 0; i < 300 && HeroFields(game, mage)["hero.attackTimes"] != 0; ++i) Ok(game, {{"cmd", "step"}});
  ASSERT_EQ(HeroFields(game, mage)["hero.attackTimes"], 0);
  EXPECT_EQ(HeroFields(game, mage)["hero.IsSkillFree"], false);
  EXPECT_DOUBLE_EQ(Object(game, mage + "/heroquality")["value"].get<double>(), 0.0) << "the bar drops to 0";
  const std::vector<int> sounds = Sounds(game);
  EXPECT_TRUE(Played(sounds, 12)) << "the Mage's strike";
  EXPECT_FALSE(Played(sounds, 9)) << "no cast: the strike comes at once";
  EXPECT_TRUE(Object(game, "skillPos/mage(Clone)").is_object());

  // Half a second later every monster has lost three hits of 1005, besides any 100s of the
  // Mage's own shots.
  Advance(game, 0.55);
  for (const auto& [path, hp] : before) {
    const double lost = hp - Object(game, path)["fields"]["Moster.SurHp"].get<double>();
    EXPECT_GE(lost, 3 * 1005.0) << path;
    EXPECT_DOUBLE_EQ(std::fmod(lost - 3 * 1005.0, 100.0), 0.0) << path << " lost " << lost;
  }
  Quit(game);
}

TEST(Skills, TheMarkerReleasesOnlyInTheUpperRightQuarterAndTheStrikeLandsASecondAndAHalfLater) {
  Sandbox box;
  SaveHeroes(box, {{6, 0, 30}});
  GameProcess game(AutomationArgs(box.data()), box.log());
  const std::string warrior = HeroPath(game, 0);
  ASSERT_TRUE(WaitForCharge(game, warrior, 18));
  Sounds(game);

  // Let go at exactly half the screen width, high up: the charge stays.
  DragMarker(game, warrior, 360, 300);
  EXPECT_EQ(HeroFields(game, warrior)["hero.IsSkillFree"], true);
  EXPECT_FALSE(Played(Sounds(game), 9));
  EXPECT_FALSE(Shown(game, warrior + "/Image"));

  // In the upper right quarter: the cast (sound 9), then the strike 1.5 s later.
  DragMarker(game, warrior, 520, 400);
  EXPECT_EQ(HeroFields(game, warrior)["hero.IsSkillFree"], false);
  EXPECT_EQ(HeroFields(game, warrior)["hero.attackTimes"], 0);
  EXPECT_TRUE(Played(Sounds(game), 9));
  EXPECT_TRUE(Object(game, "SwordEffectGreen(Clone)").is_object()) << "the cast below level 50";
  Advance(game, 1.4);
  EXPECT_FALSE(Object(game, "skillPos/Sword(Clone)").is_object());
  Advance(game, 0.15);
  const json strike = Object(game, "skillPos/Sword(Clone)");
  ASSERT_TRUE(strike.is_object());
  EXPECT_NEAR(strike["world"][0].get<double>(), 520, 0.5) << "where the marker was let go";
  EXPECT_NEAR(strike["world"][1].get<double>(), 1280 - 400, 0.5);
  EXPECT_TRUE(Played(Sounds(game), 10));
  Quit(game);
}

TEST(Skills, TheMultiplierAndAutoButtonsOpenAtTheirStages) {
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "upgradeBtn");
  EXPECT_EQ(Prompt(game), "This feature unlocks upon Stage 10");
  EXPECT_EQ(Field(game, "UIManager.upGradeLevel"), 1);
  Tap(game, "SkillsReleaseBtn");
  EXPECT_EQ(Prompt(game), "This feature unlocks upon Stage 20");
  EXPECT_EQ(Field(game, "UIManager.IsAutomatic"), false);

  Set(game, "UIManager.CheckPoint", 10);
  Ok(game, {{"cmd", "step"}});
  for (int expected : {10, 100, 1}) {
    Tap(game, "upgradeBtn");
    EXPECT_EQ(Field(game, "UIManager.upGradeLevel"), expected);
  }
  EXPECT_TRUE(Shown(game, "upgradeBtn/x1"));
  EXPECT_FALSE(Shown(game, "upgradeBtn/x100"));
  Quit(game);
}

TEST(Skills, TheSkillTabsButtonsShowTheClassDescriptions) {
  std::ifstream in(std::string(HEROLINE_SOURCE_DIR) + "/content/resources/Json/Skill.json");
  std::stringstream text;
  text << in.rdbuf();
  const json skills = json::parse(text.str());
  Sandbox box;
  box.PlayedBefore();
  GameProcess game(AutomationArgs(box.data()), box.log());
  Tap(game, "HeroAttribute2");
  Tap(game, "AttributePanel2/SkillToggle");
  const char* keys[5] = {"oneSkill", "twoSkill", "threeSkill", "fourSkill", "fiveSkill"};
  for (int i = 0; i < 5; ++i) {
    Tap(game, "AttributePanel2/Attribute/Btn_" + std::to_string(6 + i));
    EXPECT_TRUE(Shown(game, "SkillShow"));
    EXPECT_EQ(TextOf(game, "SkillShow/Text"), skills[2][keys[i]].get<std::string>());
  }
  Quit(game);
}

}  // namespace
}  // namespace e2e
