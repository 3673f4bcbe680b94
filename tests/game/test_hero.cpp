// Field heroes: when they attack, what they hit, how hard, and what their shots look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "tests/game/hero_scene.h"

using testing_support::HeroScene;

namespace {

// Counts the Attack triggers the animator has recorded. The trigger marks the start of an attack,
// half a second before its damage lands, so tests use it as the zero point for their timing.
int Attacks(game::hero& h) {
  const auto& t = h.animator()->triggers();
  return static_cast<int>(std::count(t.begin(), t.end(), "Attack"));
}

// ---- The shot of each class -------------------------------------------------------------------

struct ShotCase {
  int heroClass;
  const char* shot;  // spawned copy's name
  int sound;
  bool atTarget;  // strikes appear on the target, projectiles next to the hero
  // Added to the hero's position for projectiles. Strikes leave it empty, because they are
  // compared with the monster's position.
  engine::Vec2 offset;
  float lookDelay;  // seconds from the attack to the look
};

class HeroShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(HeroShot, OneMonsterTakesTheHitAndSeesTheClassLook) {
  const ShotCase& c = GetParam();
  HeroScene s;
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(c.heroClass, 3);
  const engine::Vec2 heroAt = h.object().position();

  // The first attack comes after 1 s of targetable time.
  double attackAt = s.StepUntil([&] { return Attacks(h) > 0; });
  EXPECT_NEAR(attackAt, 1.0, 0.02);
  // Empties the record of played sounds, so the list compared below holds only what plays after
  // the attack.
  s.audio.TakePlayed();
  double lookAfter = s.StepUntil([&] { return !s.Shots().empty(); });
  // The tolerance is narrow enough to tell a look at 0.3 s from one at 0.4 s.
  EXPECT_NEAR(lookAfter, c.lookDelay, 0.015);

  std::vector<engine::Object*> shots = s.Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->name(), c.shot);
  const engine::Vec2 expected = c.atTarget ? monster.position() : heroAt + c.offset;
  // StepUntil stops at the first frame with a shot, so this is the place where it appeared, before
  // a projectile has flown on.
  EXPECT_FLOAT_EQ(shots[0]->position().x, expected.x);
  EXPECT_FLOAT_EQ(shots[0]->position().y, expected.y);
  EXPECT_EQ(s.audio.TakePlayed(), std::vector<int>{c.sound});

  // The damage lands half a second after the attack, whatever the look does.
  s.Advance(0.5 - lookAfter + 0.02);
  // The clock now stands 0.52 s after the attack: for a look at 0.3 s the advance was 0.5 - 0.3 +
  // 0.02 = 0.22 s.
  EXPECT_EQ(HeroScene::Hits(monster), std::vector<std::string>{"-100"});
}

INSTANTIATE_TEST_SUITE_P(Classes, HeroShot,
                         ::testing::Values(ShotCase{0, "SwordMenAtteck(Clone)", 0, true, {}, 0.3f},
                                           ShotCase{1, "arrow(Clone)", 1, false, {30, -20}, 0.3f},
                                           ShotCase{2, "mageButtle(Clone)", 2, false, {50, -20}, 0.4f},
                                           ShotCase{3, "bottle(Clone)", 3, false, {30, -45}, 0.4f},
                                           ShotCase{4, "AssassinAtteck(Clone)", 4, true, {}, 0.3f}));

TEST(HeroShot, StrikeEffectsGoTwoSecondsAfterTheyAppear) {
  HeroScene s;
  s.AddMonster({500, 800});
  s.PlaceHero(0, 0);
  s.StepUntil([&] { return !s.Shots().empty(); });
  // The Ref turns false once its object is gone, so it can still be asked after the effect has
  // been destroyed. It also stays with this one effect, whatever later attacks add to Shots().
  engine::Ref<engine::Object> slash(s.Shots()[0]);
  // The two advances bracket the limit: the effect is still there at 1.95 s and gone at 2.05 s.
  s.Advance(1.95);
  EXPECT_TRUE(slash);
  s.Advance(0.1);
  EXPECT_FALSE(slash);
}

// ---- Critical hits -----------------------------------------------------------------------------

struct CritCase {
  // Percent: at 0 no attack is critical, at 100 every one is.
  int chance;
  bool crit;
  // The hit as the monster shows it; a trailing @ marks a critical one.
  const char* hit;
};

class HeroCrit : public ::testing::TestWithParam<CritCase> {};

TEST_P(HeroCrit, ChanceOfTheLevelRowDecidesEveryAttack) {
  const CritCase& c = GetParam();
  HeroScene s;
  s.SetClass(4, {.attack = 100, .crit = 300, .chance = c.chance, .interval = 50});
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(4, 0);
  s.StepUntil([&] { return Attacks(h) == 10; });
  // The interval of 50 means 0.5 s, so an eleventh attack has already begun by now. Its damage
  // would land 1.0 s after the tenth attack, which keeps the count at ten.
  s.Advance(0.55);  // the tenth has landed, the next has not

  std::vector<std::string> hits = HeroScene::Hits(monster);
  ASSERT_EQ(hits.size(), 10u);
  for (const auto& hit : hits) EXPECT_EQ(hit, c.hit);
  EXPECT_EQ(h.isCritAttack(), c.crit);
  EXPECT_DOUBLE_EQ(h.attecknumber, c.crit ? 300.0 : 100.0);
}

// Only 0 and 100 are used because they make the outcome certain; a chance in between would leave
// the ten hits to luck.
INSTANTIATE_TEST_SUITE_P(Chances, HeroCrit,
                         ::testing::Values(CritCase{0, false, "-100"}, CritCase{100, true, "-300@"}));

// ---- Archer volleys -------------------------------------------------------------------------------

struct VolleyCase {
  int starRank;
  size_t arrows;
  // Damage of a single arrow, not of the whole volley.
  const char* hit;
};

class ArcherVolley : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(ArcherVolley, StarRankSetsArrowsAndSplitsTheDamage) {
  const VolleyCase& c = GetParam();
  HeroScene s;
  s.SetStored(game::keys::StarRank(1), c.starRank);
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(1, 4);
  s.StepUntil([&] { return Attacks(h) > 0; });
  // At 0.35 s the arrows have appeared (0.3 s) but the damage (0.5 s) has not landed. The further
  // 0.2 s below goes past the hit.
  s.Advance(0.35);
  EXPECT_EQ(s.Shots().size(), c.arrows);
  s.Advance(0.2);
  // One hit is expected per arrow, so a volley of three at half damage does 150 in all, while a
  // volley of two matches the single full arrow.
  EXPECT_EQ(HeroScene::Hits(monster), std::vector<std::string>(c.arrows, c.hit));
}

// The ranks sit on both sides of each step: 5 and 6 for the second arrow, 29 and 30 for the third.
INSTANTIATE_TEST_SUITE_P(Ranks, ArcherVolley,
                         ::testing::Values(VolleyCase{5, 1, "-100"}, VolleyCase{6, 2, "-50"}, VolleyCase{29, 2, "-50"},
                                           VolleyCase{30, 3, "-50"}));

TEST(ArcherVolley, EveryArrowDrawsItsOwnTarget) {
  HeroScene s;
  s.SetStored(game::keys::StarRank(1), 6);
  s.SetClass(1, {.interval = 20});
  engine::Object* monsters[3] = {&s.AddMonster({480, 900}), &s.AddMonster({600, 800}), &s.AddMonster({480, 700})};
  game::hero& h = s.PlaceHero(1, 4);
  s.StepUntil([&] { return Attacks(h) == 10; });
  // At an interval of 0.2 s the attacks overlap their own hits. The tenth volley lands at 0.5 s
  // and the eleventh at 0.7 s, so stopping at 0.6 s leaves exactly ten volleys of two arrows.
  s.Advance(0.6);

  // Twenty half-damage arrows; one draw per volley would hit the monsters in pairs.
  size_t total = 0;
  bool unpaired = false;
  for (engine::Object* m : monsters) {
    std::vector<std::string> hits = HeroScene::Hits(*m);
    for (const auto& hit : hits) EXPECT_EQ(hit, "-50");
    EXPECT_FALSE(hits.empty()) << m->name();
    total += hits.size();
    // If both arrows of a volley shared one target, every monster's count would be even. An odd
    // count, as in 7, 7 and 6, can only come from a volley that was split between monsters.
    unpaired = unpaired || hits.size() % 2 == 1;
  }
  EXPECT_EQ(total, 20u);
  EXPECT_TRUE(unpaired);
}

// ---- Gold from a hit ---------------------------------------------------------------------------

// A large published damage reaches the wallet coin for coin: past 2^24 a single-precision
// step on the way would round 123,456,789 to 123,456,792.
struct PayCase {
  const char* what;
  int heroClass;
  int starRank;  // the Archer's rank: 30 and up shoots three half-damage arrows
  bool doubleGold;
  bool doubleDamage;
  // Gold expected from all the hits of one attack together.
  double paid;
};

class HeroHitPays : public ::testing::TestWithParam<PayCase> {};

TEST_P(HeroHitPays, TheWholeDamageOfTheHit) {
  const PayCase& c = GetParam();
  HeroScene s;
  s.AddGameManager();
  // Critical and plain damage are equal, so the amount does not depend on whether the attack turns
  // out critical.
  s.SetClass(c.heroClass, {.attack = 123456789, .crit = 123456789});
  s.SetStored(game::keys::StarRank(1), c.starRank);
  s.state().UIManager.IsMoreGold = c.doubleGold;
  s.state().UIManager.MoreGoldTimr = c.doubleGold ? 1800 : 0;
  s.state().UIManager.IsAttack = c.doubleDamage;
  s.state().UIManager.AttackCutTimr = c.doubleDamage ? 600 : 0;
  // The health is far above even a doubled hit of 246,913,578, so the monster survives and its
  // death cannot disturb the sum.
  s.AddMonster({500, 800}, 1e12);
  game::hero& h = s.PlaceHero(c.heroClass, 4);
  s.StepUntil([&] { return Attacks(h) > 0; });
  // Read after the attack has started but before its damage lands, so the difference is what this
  // one attack paid.
  const double before = s.state().wallet.Gold;
  s.Advance(0.6);  // the hit lands half a second after the attack, before the next one
  EXPECT_EQ(Attacks(h), 1);
  const double paid = s.state().wallet.Gold - before;
  // Compared exactly: a double holds whole numbers of this size without loss, so a single missing
  // coin must fail the test.
  EXPECT_EQ(paid, c.paid) << std::fixed << std::setprecision(1) << paid << " paid, " << c.paid << " expected";
}

// Double damage pays no more than the plain hit. For three arrows, half of 123,456,789 is
// 61,728,394.5; each arrow pays the whole part, 61,728,394, which makes 185,185,182.
INSTANTIATE_TEST_SUITE_P(Boosts, HeroHitPays,
                         ::testing::Values(PayCase{"plain", 0, 0, false, false, 123456789},
                                           PayCase{"doubleGold", 0, 0, true, false, 2 * 123456789.0},
                                           PayCase{"doubleDamagePaysTheDamageSent", 0, 0, false, true, 123456789},
                                           PayCase{"threeArrowsPayTheirWholeHalves", 1, 30, false, false,
                                                   3 * 61728394.0}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- Attack intervals ---------------------------------------------------------------------------

struct IntervalCase {
  const char* name;
  int heroClass;
  int level;
  int rebirths;    // stored rebirth count of the class
  int tableValue;  // the row's interval, hundredths of a second
  float interval;  // creatbuttle after an attack
  const char* shot;
  float lookDelay;
};

class HeroInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(HeroInterval, FromTheTableOrTheRebirthRule) {
  const IntervalCase& c = GetParam();
  HeroScene s;
  s.SetClass(c.heroClass, {.interval = c.tableValue, .level = c.level});
  s.SetStored(game::keys::Rebirth(c.heroClass), c.rebirths);
  s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(c.heroClass, 7);

  s.StepUntil([&] { return Attacks(h) > 0; });
  EXPECT_EQ(h.attackInterval(), c.interval);  // exactly: single-precision division

  // The look of this attack, and the next attack one interval later.
  double t = 0, lookAt = -1, nextAt = -1;
  std::string shot;
  // One loop watches for both events because either may come first: a reborn Assassin attacks
  // again at 0.25 s, before the look of the first attack at 0.3 s. An event that does not come
  // within 3 s leaves its time at -1 and fails the checks below.
  while (t < 3.0 && (lookAt < 0 || nextAt < 0)) {
    s.Step(1);
    t += HeroScene::kDt;
    if (lookAt < 0 && !s.Shots().empty()) {
      lookAt = t;
      shot = s.Shots()[0]->name();
    }
    // The first attack is already counted when the loop begins, so a count above 1 means the next
    // one.
    if (nextAt < 0 && Attacks(h) > 1) nextAt = t;
  }
  EXPECT_NEAR(lookAt, c.lookDelay, 0.015);
  EXPECT_EQ(shot, c.shot);
  EXPECT_NEAR(nextAt, c.interval, 0.02);
}

// A rebirth replaces the table value for the Warrior (0.33 s) and the Assassin (0.25 s), but not
// for the Archer or Alchemy. The Mage needs both a rebirth and a level above 50 to get 1.0 s:
// level 50 reborn and level 51 without a rebirth both keep 2.5 s. The change of shot to fire at
// level 51 depends on the level alone.
INSTANTIATE_TEST_SUITE_P(
    Classes, HeroInterval,
    ::testing::Values(IntervalCase{"WarriorTable", 0, 10, 0, 33, 33 / 100.0f, "SwordMenAtteck(Clone)", 0.3f},
                      IntervalCase{"WarriorReborn", 0, 10, 1, 150, 0.33f, "SwordMenAtteck(Clone)", 0.3f},
                      IntervalCase{"ArcherTable", 1, 10, 3, 80, 0.8f, "arrow(Clone)", 0.3f},
                      IntervalCase{"MageAt50", 2, 50, 1, 250, 2.5f, "mageButtle(Clone)", 0.4f},
                      IntervalCase{"MageAt51", 2, 51, 0, 250, 2.5f, "fire(Clone)", 0.3f},
                      IntervalCase{"MageAt51Reborn", 2, 51, 1, 250, 1.0f, "fire(Clone)", 0.3f},
                      IntervalCase{"AlchemyTable", 3, 10, 2, 120, 1.2f, "bottle(Clone)", 0.4f},
                      IntervalCase{"AssassinTable", 4, 10, 0, 70, 0.7f, "AssassinAtteck(Clone)", 0.3f},
                      IntervalCase{"AssassinReborn", 4, 10, 2, 70, 0.25f, "AssassinAtteck(Clone)", 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Only with targets, only on the field ------------------------------------------------------------

TEST(HeroTargets, StopCountingWhenTheLastMonsterDiesAndGoOnWithTheNext) {
  HeroScene s;
  // With 50 health, the first hit of 100 kills it.
  engine::Object& weak = s.AddMonster({500, 800}, 50);
  game::hero& h = s.PlaceHero(0, 0);
  s.Advance(2.0);  // attack at 1 s, the hit kills at 1.5 s
  ASSERT_TRUE(s.state().BossController.AllMonster.empty());
  EXPECT_EQ(HeroScene::Hits(weak), std::vector<std::string>{"-100"});
  EXPECT_FALSE(s.state().BossController.IsAttack);
  const float waited = h.attackTimer();
  // Counting began again at the attack at 1 s and stopped with the kill at 1.5 s, which leaves
  // half a second on the timer.
  EXPECT_NEAR(waited, 0.5f, 0.02f);

  s.Advance(3.0);
  // Compared exactly, because the timer must stand still during the three seconds without a
  // target, not merely stay below the interval.
  EXPECT_EQ(h.attackTimer(), waited);
  EXPECT_EQ(Attacks(h), 1);
  EXPECT_TRUE(s.Shots().empty());

  // A new monster: the time already counted still counts.
  engine::Object& next = s.AddMonster({600, 700});
  double attack = s.StepUntil([&] { return Attacks(h) == 2; }, 2.0);
  // With 0.5 s already counted, the next attack is due after another 0.5 s. A timer that had been
  // reset would need the full second.
  EXPECT_NEAR(attack, 1.0 - waited, 0.02);
  s.Advance(0.55);
  EXPECT_EQ(HeroScene::Hits(next), std::vector<std::string>{"-100"});
}

TEST(HeroTargets, HeroOffTheFieldPositionsNeverAttacks) {
  HeroScene s;
  engine::Object& monster = s.AddMonster({500, 800});
  engine::Object* bench = s.scene->CreateObject("Bench");
  engine::Object* otherField = s.scene->CreateObject("Field")->CreateChild("Pos0");
  // Three parents that are not positions of the scene's field: a loose object, the field itself,
  // and a Pos0 under a different object called Field. The last would deceive a check that went by
  // names alone.
  game::hero* heroes[] = {&s.SpawnHero(0, *bench), &s.SpawnHero(1, *s.field), &s.SpawnHero(4, *otherField)};
  s.Advance(4.0);

  EXPECT_TRUE(HeroScene::Hits(monster).empty());
  EXPECT_TRUE(s.Shots().empty());
  for (game::hero* h : heroes) {
    EXPECT_EQ(Attacks(*h), 0);
    // The timer must not even start; otherwise a hero moved onto the field later would attack too
    // early.
    EXPECT_EQ(h->attackTimer(), 0.0f);
  }
}

TEST(HeroTargets, TargetGoneBeforeTheLookSpawnsLeavesNoLook) {
  HeroScene s;
  // Equal intervals make both heroes attack together, so both looks are still pending when the
  // monster goes.
  s.SetClass(0, {.interval = 100});
  s.SetClass(1, {.interval = 100});
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& warrior = s.PlaceHero(0, 0);
  s.PlaceHero(1, 1);
  s.StepUntil([&] { return Attacks(warrior) > 0; });
  monster.Destroy();
  // With no monster listed the heroes stop counting, so no second attack can add a sound or a shot
  // to the half second watched below.
  s.state().BossController.AllMonster.clear();
  s.Step(1);
  s.audio.TakePlayed();
  s.Advance(0.5);

  // The strike has nowhere to appear; the arrow starts without a target and goes at once.
  EXPECT_TRUE(s.Shots().empty());
  // Sound 1 belongs to the arrow. The strike, which has no target to appear on, must stay silent
  // as well.
  EXPECT_EQ(s.audio.TakePlayed(), std::vector<int>{1});
}

// ---- Bad data --------------------------------------------------------------------------------------

TEST(HeroBadData, LevelMissingFromTheTableFightsOnAndSaysSo) {
  HeroScene s;
  // These values must not show up in the results: had this row been used for level 77, every hit
  // would be critical and the interval 0.4 s.
  s.SetClass(0, {.chance = 100, .interval = 40});
  s.state().PlayerController.SwordTop = 77;  // no row for 77
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(0, 1);
  s.StepUntil([&] { return Attacks(h) == 3; });
  s.Advance(0.55);

  EXPECT_EQ(HeroScene::Hits(monster), std::vector<std::string>(3, "-100"));  // no criticals
  // Without a row the interval falls back to one second.
  EXPECT_EQ(h.attackInterval(), 1.0f);
  int lines = 0;
  for (const auto& line : s.log.Recent()) lines += line.text.find("no row for level 77") != std::string::npos;
  // Three attacks, one line: the message must not be repeated with every attack.
  EXPECT_EQ(lines, 1);
}

TEST(HeroBadData, ClassOutsideTheFiveSwingsAtNothing) {
  HeroScene s;
  engine::Object& monster = s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(4, 1);
  // The class is changed after placing, so the hero stands on a valid position with a class
  // outside 0 to 4.
  h.IsMen = 7;
  // At the fallback interval of one second the attacks come at 1, 2 and 3 s. Damage from the first
  // two would have landed by 2.5 s, so an empty hit list is meaningful.
  s.Advance(3.05);
  EXPECT_EQ(Attacks(h), 3);
  EXPECT_EQ(h.attackInterval(), 1.0f);
  EXPECT_TRUE(HeroScene::Hits(monster).empty());
  EXPECT_TRUE(s.Shots().empty());
}

// ---- Look by level ------------------------------------------------------------------------------

struct LookCase {
  int level;
  // Index into the hero's looks() and also the number at the end of the controller and sprite
  // names.
  int bracket;
};

class HeroLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(HeroLook, BracketOfTheClassLevel) {
  const LookCase& c = GetParam();
  HeroScene s;
  game::hero& h = s.PlaceHero(0, 2);
  // Lets the hero start at its first level. The new level is set afterwards, and ChageAttack has
  // to change the look at once, since no further frame runs before the checks.
  s.Step(1);
  s.state().PlayerController.SwordTop = c.level;
  h.ChageAttack();

  EXPECT_EQ(h.level, c.level);
  engine::Animator* look = h.animator();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->object().name(), "look");
  EXPECT_EQ(look->controller(), "hero/sword_" + std::to_string(c.bracket));
  // The pattern for this bracket supplies the size and position that the shown look object must
  // have taken over.
  engine::Object& pattern = h.looks()[c.bracket]->object();
  EXPECT_EQ(look->object().size(), pattern.size());
  EXPECT_EQ(look->object().position(), pattern.position());
  EXPECT_EQ(look->object().Get<engine::Image>()->sprite(), "Sprite/hero/sword_" + std::to_string(c.bracket));
}

// Brackets begin at levels 1, 25 and 50, and the cases take the levels on both sides of each
// change. Level 100 shows that the last bracket has no upper end here.
INSTANTIATE_TEST_SUITE_P(Levels, HeroLook,
                         ::testing::Values(LookCase{1, 1}, LookCase{24, 1}, LookCase{25, 2}, LookCase{49, 2},
                                           LookCase{50, 3}, LookCase{100, 3}));

TEST(HeroLook, LevelZeroKeepsTheLastLook) {
  HeroScene s;
  s.state().PlayerController.MageTop = 60;
  game::hero& h = s.PlaceHero(2, 2);
  s.Step(1);
  ASSERT_EQ(h.animator()->controller(), "hero/mage_3");
  // Level 0 falls below the first bracket. The hero records the new level but keeps the look it
  // had, mage_3 from level 60.
  s.state().PlayerController.MageTop = 0;
  h.ChageAttack();
  EXPECT_EQ(h.level, 0);
  EXPECT_EQ(h.animator()->controller(), "hero/mage_3");
}

TEST(HeroLook, StartHidesTheSkillWidgets) {
  HeroScene s;
  game::hero& h = s.PlaceHero(3, 5);
  s.Step(1);
  EXPECT_FALSE(h.object().Find("heroquality")->ownActive());
  EXPECT_FALSE(h.object().Find("Image")->ownActive());
  // The slider is emptied as well as hidden, so it holds no old value when it is shown.
  EXPECT_EQ(h.object().Find("heroquality")->Get<engine::Slider>()->value(), 0.0f);
  // Four looks give the indices 0 to 3, which cover the brackets 1 to 3 used above.
  EXPECT_EQ(h.looks().size(), 4u);
}

}  // namespace
