// The hero panel: damage and price formulas, publishing into PlayerController, level
// purchases, milestone prompts, locks, reminder dots, the glow and the panel texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/settings_keys.h"
#include "game/platform/audio_manger.h"
#include "game/progression/hero_formulas.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::HeroFieldScene;
namespace keys = game::keys;

// ---- Formulas ------------------------------------------------------------------------------

TEST(HeroFormulas, WorkedExampleForEveryClass) {
  // Star bonus 20, attack 100, talent values 7 + 5, critical values 3 + 2, growth 1.0.
  const int base = game::BaseDamageOf(game::StarMultiplier(20), 100, 7 + 5, 1.0);
  // A star bonus of 20 turns attack 100 into 120, and the twelve talent points are added at growth
  // 1.0, which gives 132.
  EXPECT_EQ(base, 132);
  // Worked from base 132 and five critical points: the classes at 269 get 2 x 132 + 5, class 1
  // gets 5 x 132 + 5 = 665, and class 4 gets 1.2 x 132 = 158.4, cut to 158, plus 5.
  const int expectedCrit[5] = {269, 665, 269, 269, 163};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(game::CritDamageOf(c, 1.0, 3 + 2, base), expectedCrit[c]) << "class " << c;
}

TEST(HeroFormulas, PrecisionAndLimits) {
  struct Case {
    const char* what;
    int got;
    int want;
  };
  // The rows about the limit push products past INT_MAX: five times 1,000,000,000 for the archer
  // and twice 1,500,000,000 for the warrior. Converting such a double to int without a cap is
  // undefined in C++, so the formulas must hold the result at INT_MAX. In the row with 1.5 and 3
  // both products are 4.5 and lose their half before they are added, giving 8; cutting the sum
  // instead would give 9.
  const Case cases[] = {
      // 100 x 1.15 is 114.99999999999999 in doubles but 115 in floats: the base damage is single precision.
      {"base damage in floats", game::BaseDamageOf(1.0f, 0, 100, 1.15), 115},
      // ... and the critical damage double precision.
      {"crit damage in doubles", game::CritDamageOf(0, 1.15, 100, 0), 114},
      {"each product cut on its own", game::BaseDamageOf(1.5f, 3, 3, 1.5), 4 + 4},
      {"base damage stops at the int limit", game::BaseDamageOf(1.0f, INT_MAX, INT_MAX, 1.0), INT_MAX},
      {"archer crit stops at the int limit", game::CritDamageOf(1, 1.0, 0, 1000000000), INT_MAX},
      {"warrior crit of a big base", game::CritDamageOf(0, 1.0, 0, 1500000000), INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(HeroFormulas, Prices) {
  struct Case {
    int rebirths, gold;
    double charged;
  };
  // A level is charged its table price times 1 + rebirths / 50. Three rebirths make 1000 into 1.06
  // x 1000 = 1060. The division must not be done in integers, or every row here would fall back to
  // the plain price.
  const Case cases[] = {
      {0, 500, 500},
      {3, 1000, 1060},
      {1, 100, 102},
      {5, 100, 110},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(game::LevelCharge(c.rebirths, c.gold), c.charged) << c.rebirths << " / " << c.gold;
}

// ---- The panel on a scene ------------------------------------------------------------------

TEST(HeroPanel, PublishesTheWorkedExampleForEveryClass) {
  HeroFieldScene g;
  g.OnFirstActive();
  const int expectedCrit[5] = {269, 665, 269, 269, 163};
  for (int c = 0; c < 5; ++c) {
    keys::Set(*g.prefs, keys::StarRank(c), 20);  // the test star table gives rank R a bonus of R%
    game::swordsmen& p = g.panel(c);
    // These are plain fields, so writing them recalculates nothing. ChageAttack below has to run
    // after the last of them, as it turns level, talents and star rank into the damage values, the
    // PlayerController entries and the panel texts in one go.
    p.level = 10;  // attack 10 x level = 100
    p.damage = 7;
    p.PctDamage = 5;
    p.crit = 3;
    p.PctCrit = 2;
    p.PctSkill = 4;
    p.ChageAttack();
    EXPECT_EQ(p.baseDamage, 132) << c;
    EXPECT_EQ(p.critDamage, expectedCrit[c]) << c;
    // The other systems see a hero through PlayerController, so the same numbers must appear there
    // under the class index as on the panel. A class published into another's slot would show up
    // here, since the critical values differ for classes 1 and 4.
    EXPECT_EQ(g.state().PlayerController.Top(c), 10) << c;
    EXPECT_EQ(g.state().PlayerController.TopAttack(c), 132) << c;
    EXPECT_EQ(g.state().PlayerController.TopCrit(c), expectedCrit[c]) << c;
    EXPECT_EQ(g.state().PlayerController.SkillUp(c), 4) << c;  // skillNum of talent level 4, not scaled by growth
    EXPECT_EQ(p.baseDamageTxt->text(), "132");
  }
}

TEST(HeroPanel, FirstActiveStateOfANewGame) {
  HeroFieldScene g;
  g.OnFirstActive();
  for (int c = 0; c < 5; ++c) {
    game::swordsmen& p = g.panel(c);
    EXPECT_EQ(p.reincarnate, 0);
    EXPECT_EQ(p.aaa, c + 5);
    EXPECT_EQ(g.state().PlayerController.Top(c), 1);
    EXPECT_EQ(g.state().PlayerController.TopAttack(c), 10 + 2);  // attack 10, talents 1 + 1
    EXPECT_EQ(p.levelTxt->text(), "Lv 1");
    EXPECT_EQ(p.damageLevelTxt->text(), "1");
    EXPECT_EQ(p.damageTxt->text(), "+1");
    EXPECT_EQ(p.damageGoldTxt->text(), "10");
    EXPECT_EQ(p.PctDamageTxt->text(), "+1%");
    EXPECT_FALSE(p.bulebg->object().ownActive());
    EXPECT_FALSE(p.propmtBtn->object().ownActive());
  }
  EXPECT_FALSE(g.LogHas("swordsmen")) << "every child path of the attribute panel is bound";
}

TEST(HeroPanel, TalentsAbove50FoldBackAndTheDamageTalentCreditsARebirth) {
  HeroFieldScene g;
  // Talent values above 50 have to be in place before OnFirstActive, because the folding happens
  // while the panel starts up.
  g.beforeLoad = [&] {
    game::swordsmen& p = *g.ui().HeroAttribute[0]->Get<game::swordsmen>();
    p.damage = 53;
    p.crit = 60;
  };
  g.OnFirstActive();
  // Folding takes 50 off: 53 becomes 3 and 60 becomes 10. Both talents were above 50 but only one
  // rebirth is counted, since the critical talent folds without crediting any. The rebirth also
  // goes into the settings, and growth follows at 0.05 for each one.
  EXPECT_EQ(g.panel(0).damage, 3);
  EXPECT_EQ(g.panel(0).crit, 10);
  EXPECT_EQ(g.panel(0).reincarnate, 1);
  EXPECT_EQ(keys::Get(*g.prefs, keys::Rebirth(0)), 1);
  EXPECT_DOUBLE_EQ(g.panel(0).growth, 1.05);
}

TEST(HeroPanel, RebirthsRaiseGrowthAndTheTalentTexts) {
  HeroFieldScene g;
  g.beforeLoad = [&] {
    // The settings key for a class's rebirths is its class number as text, so "1" belongs to class
    // 1. Three rebirths give growth 1 + 3 x 0.05 = 1.15.
    g.prefs->SetInt("1", 3);
    game::swordsmen& p = *g.ui().HeroAttribute[1]->Get<game::swordsmen>();
    p.PctDamage = 7;
    p.damage = 10;
  };
  g.OnFirstActive();
  game::swordsmen& p = g.panel(1);
  EXPECT_DOUBLE_EQ(p.growth, 1.15);
  EXPECT_EQ(p.PctDamageTxt->text(), "+8%");   // trunc(1.15 x 7)
  EXPECT_EQ(p.damageTxt->text(), "+11.5");    // 1.15 x 10
  // Talents have a steeper rebirth surcharge than hero levels: a tenth for each rebirth instead of
  // a fiftieth. Three rebirths therefore mean 1.3 here, while a hero level would be charged 1.06
  // times its price.
  EXPECT_EQ(p.damageGoldTxt->text(), "130");  // what the next level is charged: 1.3 x 100
  EXPECT_EQ(p.heroZhuan->text(), "3");
}

struct LevelCase {
  const char* what;
  int level, upGrade, rebirths;
  double gold;
  int levelAfter;
  double goldAfter;
};

TEST(HeroPanel, HeroLevelChangeBuysWhatTheBalanceCovers) {
  // Going from level L to L + 1 costs 100 x L in the test table. Ten levels from 1 cost 100 x (1 +
  // ... + 10) = 5500. With 650 the first three take 600, and the 50 left cannot pay the 400 for
  // the fourth. In the last row 109 would cover the table price of 100 but not the charge of 110;
  // a purchase tested against the table would leave the balance at -1.
  const LevelCase cases[] = {
      {"one level", 1, 1, 0, 100, 2, 0},
      {"ten at once", 1, 10, 0, 100000, 11, 100000 - 5500},
      {"never past 100", 98, 10, 0, 100000, 100, 100000 - 9800 - 9900},
      {"stops at the first level it cannot pay", 1, 100, 0, 650, 4, 50},
      // Reborn five times each level is charged 1.1 x its price: 110, 220, 330.
      {"tested against the charge", 1, 10, 5, 660, 4, 0},
      {"one short of the charge buys nothing", 1, 1, 5, 109, 1, 109},
  };
  for (const LevelCase& c : cases) {
    HeroFieldScene g;
    // The sound player of the scene: effect i is the platform's clip 100 + i, so that a clip
    // played past it would show.
    g.beforeLoad = [&] {
      engine::Object* sound = g.scene->CreateObject("AudioManger");
      sound->Add<game::EffectSource>();
      auto* player = sound->Add<game::AudioManger>();
      for (int i = 0; i < 15; ++i) player->allSourse.push_back(100 + i);
    };
    g.OnFirstActive();
    // The rebirths change after start-up, so they are written both to the settings and to the
    // panel's own field. Prices shown on the rows follow the setting and talent charges follow the
    // field, so a test that changes only one leaves the two disagreeing.
    g.prefs->SetInt("0", c.rebirths);
    game::swordsmen& p = g.panel(0);
    p.reincarnate = c.rebirths;
    p.level = c.level;
    g.state().UIManager.upGradeLevel = c.upGrade;
    g.state().wallet.Gold = c.gold;
    p.HeroLevelChange();
    EXPECT_EQ(p.level, c.levelAfter) << c.what;
    EXPECT_DOUBLE_EQ(g.state().wallet.Gold, c.goldAfter) << c.what;
    EXPECT_GE(g.state().wallet.Gold, 0) << c.what;
    // CanUpLevel ends up as the number of levels really bought, which can be below upGradeLevel
    // when the balance or the top level of 100 stops the purchase.
    EXPECT_EQ(p.CanUpLevel, c.levelAfter - c.level) << c.what;
    EXPECT_EQ(g.state().PlayerController.Top(0), c.levelAfter) << c.what;
    EXPECT_EQ(p.levelTxt->text(), "Lv " + std::to_string(c.levelAfter)) << c.what;
    // One level-up sound, effect 6 of the sound player, for the whole purchase.
    const std::vector<int> played = g.audio.TakePlayed();
    EXPECT_EQ(played, c.levelAfter > c.level ? std::vector<int>{106} : std::vector<int>{}) << c.what;
  }
}

TEST(HeroPanel, MilestonesActOnTheLevelReached) {
  struct Case {
    int heroClass, from, upGrade;
    std::string prompt;  // empty: no banner
    std::string heroUp;  // empty: no hero-upgrade banner
  };
  // A milestone fires only when the purchase ends exactly on its level. The banner picture is
  // named by class and step: the second digit is 0 for level 25 and 1 for level 50, so class 1
  // reaching 50 shows heroUp/11.
  const Case cases[] = {
      {0, 19, 1,
       "Congratulations to <color=#FF0000>Warrior</color> for unlocking Lv. <color=#FF0000>20</color> attribute bonus.",
       ""},
      {2, 74, 1,
       "Congratulations to <color=#FF0000>Mage</color> for unlocking Lv. <color=#FF0000>75</color> attribute bonus.",
       ""},
      {4, 89, 1,
       "Congratulations to <color=#FF0000>Assassin</color> for unlocking Lv. <color=#FF0000>90</color> skill bonus.",
       ""},
      {0, 15, 10, "", "heroUp/00"},  // 15 -> 25: the level-20 banner is skipped
      {3, 24, 1, "", "heroUp/30"},
      {1, 49, 1, "", "heroUp/11"},
      {3, 20, 1, "", ""},
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    // Start-up may have left a prompt behind; without clearing it, the cases that expect no banner
    // text could fail for an unrelated reason.
    g.ClearPrompt();
    game::swordsmen& p = g.panel(c.heroClass);
    p.level = c.from;
    g.state().UIManager.upGradeLevel = c.upGrade;
    // The balance is far above any price here, so the level reached depends on upGradeLevel alone.
    g.state().wallet.Gold = 1e9;
    p.HeroLevelChange();
    EXPECT_EQ(g.prompt(), c.prompt) << c.from;
    EXPECT_EQ(g.ui().HeroUp->ownActive(), !c.heroUp.empty()) << c.from;
    if (!c.heroUp.empty()) {
      EXPECT_EQ(g.ui().HeroUp->Get<engine::Image>()->sprite(), c.heroUp);
      EXPECT_TRUE(g.ui().IsheroUp);
      EXPECT_FLOAT_EQ(g.ui().heroUpNumberTimer, 2);
      // The first 0.6 s cover the slide to the middle. Together with the next 2 s they pass the 2
      // s that heroUpNumberTimer was set to, after which the banner must be gone.
      g.Advance(0.6);
      EXPECT_NEAR(g.ui().HeroUp->localPosition().x, 0, 0.01);  // slid in
      g.Advance(2);
      EXPECT_FALSE(g.ui().HeroUp->ownActive());  // the game manager took it away
    }
  }
}

TEST(HeroPanel, LocksAndCoversFollowLevelRebirthsAndStars) {
  HeroFieldScene g;
  g.OnFirstActive();
  game::swordsmen& p = g.panel(0);
  // The two kinds of lock work differently: buttons 6 to 10 carry a child named "lock", while
  // Btn_1 to Btn_5 are themselves the covers, so an active one means that its talent is still
  // closed.
  auto locked = [&](engine::Ref<engine::Button>& b) { return b->object().Find("lock")->ownActive(); };
  auto covers = [&] {
    std::string s;
    for (auto* c : {&p.Btn_1, &p.Btn_2, &p.Btn_3, &p.Btn_4, &p.Btn_5}) s += (*c)->ownActive() ? '#' : '.';
    return s;
  };
  // Each threshold opens one more cover: 20, 40, 65, 75 and 90. The levels 19 and 89 pin the last
  // value before a cover goes, where an off-by-one comparison would show.
  const std::pair<int, std::string> levels[] = {{19, "#####"}, {20, ".####"}, {40, "..###"}, {65, "...##"},
                                                {75, "....#"}, {89, "....#"}, {90, "....."}};
  for (const auto& [level, expected] : levels) {
    p.level = level;
    p.Unlock();
    EXPECT_EQ(covers(), expected) << level;
  }
  // The level now comes down from 90, so this also checks that Unlock closes a button again and
  // does not only open it.
  p.level = 29;
  p.Unlock();
  EXPECT_TRUE(locked(p.Btn_6));
  p.level = 30;
  p.Unlock();
  EXPECT_FALSE(locked(p.Btn_6));
  // A single rebirth keeps Btn_6 open at level 1, far below the 30 that it needs otherwise.
  p.level = 1;
  p.reincarnate = 1;
  p.Unlock();
  EXPECT_FALSE(locked(p.Btn_6));
  EXPECT_FALSE(locked(p.Btn_7));
  // The last three buttons depend on the star rank, opening at 6, 18 and 30. Adding the negated
  // flags counts how many are open.
  for (const auto& [rank, open] : {std::pair{5, 0}, {6, 1}, {18, 2}, {30, 3}}) {
    keys::Set(*g.prefs, keys::StarRank(0), rank);
    p.Unlock();
    EXPECT_EQ(!locked(p.Btn_8) + !locked(p.Btn_9) + !locked(p.Btn_10), open) << rank;
  }
}

// The panel's seven dots after one more frame, talents first: "*....**".
std::string DotsAfterAFrame(HeroFieldScene& g, game::swordsmen& p) {
  // The dots are brought up to date by the frame, not by writing a field, so reading them without
  // this step would return the previous state.
  g.Step();
  std::string s;
  for (auto* d : {&p.remind_1, &p.remind_2, &p.remind_3, &p.remind_4, &p.remind_5, &p.remind_6, &p.remind_7})
    s += (*d)->ownActive() ? '*' : '.';
  return s;
}

TEST(HeroPanel, ReminderDots) {
  HeroFieldScene g;
  g.OnFirstActive();
  game::swordsmen& p = g.panel(0);
  auto dots = [&] { return DotsAfterAFrame(g, p); };
  // Level 100 opens all five talents, which leaves the balance as the only thing that can hold a
  // dot back. The last two dots are not tied to a talent of their own: in the strings checked here
  // they are lit whenever at least one talent dot is.
  p.level = 100;
  g.state().wallet.Gold = 9;  // damage talent level 1 costs 10, the others 20
  EXPECT_EQ(dots(), ".......");
  g.state().wallet.Gold = 10;
  EXPECT_EQ(dots(), "*....**") << "a balance equal to the charge buys, so it shows the dot";
  // A rebirth raises what a level is charged, and the dot waits for that.
  p.reincarnate = 5;
  EXPECT_EQ(dots(), ".......");
  // Five rebirths charge 1.5 x 10 = 15 for the first level of the damage talent, so 15 is the
  // smallest balance that lights its dot.
  g.state().wallet.Gold = 15;
  EXPECT_EQ(dots(), "*....**");
  p.reincarnate = 0;
  g.state().wallet.Gold = 1e9;
  EXPECT_EQ(dots(), "*******");
  p.damage = p.PctDamage = p.crit = p.PctCrit = p.PctSkill = 50;
  EXPECT_EQ(dots(), ".......") << "a talent at 50 never shows a dot";
  p.damage = 1;
  // The damage talent opens at hero level 20, so at 19 it stays dark although 1e9 would pay for
  // it.
  p.level = 19;
  EXPECT_EQ(dots(), ".......") << "a locked talent shows no dot";
  p.level = 100;
  EXPECT_EQ(dots(), "*....**") << "unlocked again";
}

// The dots follow each of their inputs from the frame it changes: every talent's level on
// its own, and the talent table emptied and loaded again while the game runs.
TEST(HeroPanel, ReminderDotsFollowEachTalentAndTheTable) {
  HeroFieldScene g;
  g.OnFirstActive();
  game::swordsmen& p = g.panel(0);
  auto dots = [&] { return DotsAfterAFrame(g, p); };
  p.level = 100;
  g.state().wallet.Gold = 1e9;
  int* talents[] = {&p.damage, &p.PctDamage, &p.crit, &p.PctCrit, &p.PctSkill};
  // With every talent at the top nothing is lit, so each pass of the loop below can be read as the
  // effect of one talent alone.
  for (int* t : talents) *t = 50;
  ASSERT_EQ(dots(), ".......");
  const char* one[] = {"*....**", ".*...**", "..*..**", "...*.**", "....***"};
  for (int i = 0; i < 5; ++i) {
    *talents[i] = 1;
    EXPECT_EQ(dots(), one[i]) << "talent " << i << " below the top";
    *talents[i] = 50;
    EXPECT_EQ(dots(), ".......") << "talent " << i << " at the top again";
  }

  for (int* t : talents) *t = 1;
  ASSERT_EQ(dots(), "*******");
  auto& table = g.state().UIManager.SkilllevelUpGold;
  // This is a copy, while table is a reference to the live one; clearing the live table must not
  // empty what is put back later.
  const auto loaded = table;
  table.clear();
  // Changing the table in place tells nobody. The notification has to follow each change, as the
  // dots are expected to react to the reload.
  g.state().tablesLoaded.Notify();
  EXPECT_EQ(dots(), ".......") << "no record, no dot";
  table = loaded;
  g.state().tablesLoaded.Notify();
  EXPECT_EQ(dots(), "*******") << "the table loaded again";
  // All talents are at level 1 here, so record 1 is the one that prices them. Its damage entry now
  // exceeds the balance of 1e9 and the other four entries are untouched.
  table[1].damage = 2'000'000'000;
  g.state().tablesLoaded.Notify();
  EXPECT_EQ(dots(), ".******") << "a dearer level 1 of the damage talent";
}

// The left and right ends, in sprite units, of the stars drawn on a portrait's name plate
// (the band below y 100 of its 128 x 128 picture).
std::vector<std::pair<float, float>> PlateStars(const std::string& sprite) {
  const std::string svg = testing_support::GetFile(content::ShippedResourcesFolder("") + "/" + sprite + ".svg");
  std::vector<std::pair<float, float>> stars;
  const std::string tag = "<polygon points=\"";
  // Each search restarts one character after the last match; starting at the match itself would
  // find the same tag for ever.
  for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
    const size_t from = at + tag.size(), to = svg.find('"', from);
    std::string points = svg.substr(from, to - from);
    for (char& ch : points)
      if (ch == ',') ch = ' ';
    std::istringstream in(points);
    // The starting values are reversed on purpose: a polygon without a single readable point keeps
    // left above right and is dropped by the test at the end.
    float x, y, left = 1e9f, right = -1e9f, top = 1e9f;
    while (in >> x >> y) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
    // In SVG y grows downwards, so a smallest y of 100 or more means that the whole star lies
    // within the name plate.
    if (left <= right && top >= 100) stars.emplace_back(left, right);
  }
  return stars;
}

TEST(HeroPanel, ThePortraitsPlateKeepsItsStarsClearOfTheLevelAndRankAtEveryBand) {
  HeroFieldScene g;
  g.OnFirstActive();
  for (int c = 0; c < 5; ++c)
    for (int level : {1, 25, 50, 100}) {
      game::swordsmen& p = g.panel(c);
      p.level = level;
      p.ChageAttack();
      const engine::Object& row = g.row(c);
      const engine::Rect r = row.worldRect();
      // The picture is 128 units wide, so this factor turns star positions from the drawing into
      // scene units that can be compared with the text boxes.
      const float unit = r.w / 128;
      const engine::Rect levelText = row.Find("cardLevel")->worldRect();
      const engine::Rect rankText = row.Find("cardStars/Text")->worldRect();
      const std::string sprite = row.Get<engine::Image>()->sprite();
      const auto stars = PlateStars(sprite);
      // Without this check a picture in which no star is found would pass, because the loop below
      // would have nothing to compare.
      EXPECT_FALSE(stars.empty()) << sprite;
      for (const auto& [left, right] : stars) {
        const float x0 = r.x + left * unit, x1 = r.x + right * unit;
        EXPECT_GE(x0, levelText.x + levelText.w) << sprite << ": a star under \"Lv " << level << "\"";
        EXPECT_LE(x1, rankText.x) << sprite << ": a star under the rank";
      }
    }
}

TEST(HeroPanel, FullyUpgradedHeroGlows) {
  HeroFieldScene g;
  g.OnFirstActive();
  game::swordsmen& p = g.panel(2);
  // All talents are at 50 but the hero is one level short, which shows that the glow needs both.
  p.level = 99;
  p.damage = p.PctDamage = p.crit = p.PctCrit = p.PctSkill = 50;
  p.Reincarnate();
  EXPECT_FALSE(p.bulebg->object().ownActive());
  p.level = 100;
  p.Reincarnate();
  p.Reincarnate();  // a second call keeps the one pulse
  ASSERT_TRUE(p.bulebg->object().ownActive());
  EXPECT_TRUE(p.propmtBtn->object().ownActive());
  const float start = p.bulebg->alpha();
  // The pulse takes half a second up to full alpha and half a second back. Two pulses running on
  // the same image would disturb these readings.
  g.Advance(0.5);
  EXPECT_NEAR(p.bulebg->alpha(), 1.0f, 0.02f);
  g.Advance(0.5);
  EXPECT_NEAR(p.bulebg->alpha(), start, 0.02f);  // and back: a yoyo
}

TEST(HeroPanel, SpritesByLevelBand) {
  HeroFieldScene g;
  g.OnFirstActive();
  // The picture changes at 25 and at 50. The row's portrait and the icon in the message panel take
  // the same band number, so they have to change together.
  const std::pair<int, int> bands[] = {{24, 1}, {25, 2}, {49, 2}, {50, 3}, {100, 3}};
  for (const auto& [level, band] : bands) {
    g.panel(3).level = level;
    g.panel(3).ChageAttack();
    EXPECT_EQ(g.row(3).Get<engine::Image>()->sprite(), "Sprite/alchemist_" + std::to_string(band)) << level;
    EXPECT_EQ(g.panel(3).messagePanel->Find("icon")->Get<engine::Image>()->sprite(),
              "Sprite/alchemistIcon_" + std::to_string(band))
        << level;
  }
}

TEST(HeroPanel, SkillButtonsLookUpTheirDescriptions) {
  HeroFieldScene g;
  g.OnFirstActive();
  // Skill descriptions are asked for by button number, so 6 is the first skill and 10 the fifth.
  // Number 5 belongs to a talent and yields an empty text.
  EXPECT_EQ(g.panel(4).SkillDescription(6), "skill 1 of 4");
  EXPECT_EQ(g.panel(4).SkillDescription(10), "5");
  EXPECT_EQ(g.panel(4).SkillDescription(5), "");
  // One listener means that a click is handled once; binding the button twice during start-up
  // would show here.
  EXPECT_EQ(g.panel(4).Btn_6->onClick.count(), 1u);
}

}  // namespace
