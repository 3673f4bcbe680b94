// Hero skills: the charge per class, automatic release, the strikes and their amounts, the
// release area and the drag that releases a charged skill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/progression/change_equip.h"
#include "game/skills/hero_skill.h"
#include "game/skills/skill_strikes.h"
#include "tests/game/hero_scene.h"

using testing_support::HeroScene;

namespace {

// The charge as the player sees it: the slider on the hero's heroquality object, which runs from 0
// to 1 and is attackTimes over the class's need.
float ChargeShown(game::hero& h) { return h.heroquality->Get<engine::Slider>()->value(); }
// Whether the hero can be moved is read from its ChangeEquip component being enabled, not from a
// flag on the hero.
bool Movable(game::hero& h) { return h.object().Get<game::ChangeEquip>()->enabled(); }
int CountOf(const std::vector<std::string>& texts, const std::string& what) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), what));
}
// Live copies named `name` under `parent`.
std::vector<engine::Object*> Named(engine::Object& parent, const std::string& name) {
  // An object already marked for destruction can still be listed as a child, so it is skipped;
  // otherwise a strike on its way out would count as a live one.
  std::vector<engine::Object*> out;
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.child(i)->name() == name && !parent.child(i)->destroyPending()) out.push_back(parent.child(i));
  return out;
}

// ---- Charge ----------------------------------------------------------------------------------

struct ChargeCase {
  int heroClass;
  // Attacks it takes to fill the charge, counting the one that fills it.
  int needed;
};

class SkillCharge : public ::testing::TestWithParam<ChargeCase> {};

// Runs once per class with a real fight, stopping one attack short of the need and then on it, so
// both sides of the threshold are checked. IsAutomatic is not set here, so the full charge stays
// with the hero instead of being spent.
TEST_P(SkillCharge, FromLevelThirtyEveryAttackCountsTowardTheClassSkill) {
  const ChargeCase& c = GetParam();
  HeroScene s;
  s.SetClass(c.heroClass, {.interval = 10, .level = 30});
  s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(c.heroClass, 3);
  s.field->Get<game::PlayerController>()->fightes();

  // A negative result means the count was never seen within the limit, and the ASSERT then ends
  // the test before the state is examined. The limit has to cover the slowest class: at about ten
  // attacks a second, 92 attacks take a little over nine seconds.
  ASSERT_GE(s.StepUntil([&] { return h.attackTimes == c.needed - 1; }, 30), 0);
  EXPECT_FALSE(h.IsSkillFree);
  EXPECT_TRUE(h.heroquality->ownActive());
  // For class 0 this is 17 / 18, about 0.944. The casts matter, as integer division would give 0.
  EXPECT_FLOAT_EQ(ChargeShown(h), static_cast<float>(c.needed - 1) / static_cast<float>(c.needed));
  EXPECT_TRUE(Movable(h));

  ASSERT_GE(s.StepUntil([&] { return h.attackTimes == c.needed; }, 1), 0);
  EXPECT_TRUE(h.IsSkillFree) << "charged after " << c.needed << " attacks";
  EXPECT_EQ(h.alltimes, c.needed);
  EXPECT_FLOAT_EQ(ChargeShown(h), 1.0f);
  EXPECT_FALSE(Movable(h)) << "a charged hero stays where it is";

  // Waiting for the release, the count goes on.
  ASSERT_GE(s.StepUntil([&] { return h.attackTimes == c.needed + 1; }, 1), 0);
  EXPECT_TRUE(h.IsSkillFree);
}

// The prefix registers these as Classes/SkillCharge, so the plain TEST below can use the
// SkillCharge name without clashing with the parameterized suite.
INSTANTIATE_TEST_SUITE_P(Classes, SkillCharge,
                         ::testing::Values(ChargeCase{0, 18}, ChargeCase{1, 24}, ChargeCase{2, 19}, ChargeCase{3, 10},
                                           ChargeCase{4, 93}));

// Level 29 is the last level without a skill, one below the level used in the parameterized test,
// so the pair pins the boundary exactly.
TEST(SkillCharge, BelowLevelThirtyThereIsNoBarAndNothingCounts) {
  HeroScene s;
  s.SetClass(1, {.interval = 10, .level = 29});
  s.AddMonster({500, 800});
  game::hero& h = s.PlaceHero(1, 3);
  s.Advance(4);  // some forty attacks
  EXPECT_EQ(h.attackTimes, 0);
  EXPECT_FALSE(h.IsSkillFree);
  EXPECT_FALSE(h.heroquality->ownActive());
  // The second argument is the fallback that ChargeNeeded returns for a class it does not know.
  EXPECT_EQ(game::ChargeNeeded(7, 42), 42) << "a class outside 0..4 keeps what it had";
}

// ---- Automatic release -----------------------------------------------------------------------

TEST(SkillAutomatic, TheAttackThatCompletesTheChargeStrikesEveryMonsterAtOnce) {
  HeroScene s;
  // With this flag the attack that fills the charge also spends it, with no marker and no drag.
  s.state().UIManager.IsAutomatic = true;
  s.SetClass(2, {.attack = 100, .crit = 100, .interval = 10, .level = 30});
  s.state().PlayerController.MageSkillUp = 5;
  std::vector<engine::Object*> monsters = {&s.AddMonster({480, 900}), &s.AddMonster({620, 820}),
                                           &s.AddMonster({480, 740})};
  game::hero& h = s.PlaceHero(2, 3);
  // One attack short of the 19 that class 2 needs, so the baselines below are taken just before
  // the strike.
  ASSERT_GE(s.StepUntil([&] { return h.attackTimes == 18; }, 30), 0);
  // Empties the record of played sounds, so that the later counts cover the release alone.
  s.audio.TakePlayed();
  std::vector<double> before;
  std::vector<int> shotsBefore;
  for (auto* m : monsters) {
    before.push_back(m->Get<game::Moster>()->surHp());
    // The hero goes on shooting during the strike. Counting its "-100" hits now lets the later
    // check separate new shots from skill damage.
    shotsBefore.push_back(CountOf(HeroScene::Hits(*m), "-100"));
  }

  // The 19th attack: the strike goes out at once and the charge starts again.
  ASSERT_GE(s.StepUntil([&] { return h.attackTimes == 0; }, 1), 0);
  // The wait above is for 0 and not for 19, because the completing attack resets the counter
  // itself.
  EXPECT_FALSE(h.IsSkillFree);
  EXPECT_FLOAT_EQ(ChargeShown(h), 0.0f);
  std::vector<engine::Object*> strikes = Named(*s.skillPos, "mage(Clone)");
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->position(), s.boss->bossPos[8]->position()) << "automatic strikes land at bossPos[8]";
  const std::vector<int> sounds = s.audio.TakePlayed();
  EXPECT_EQ(s.Count(sounds, 12), 1);
  EXPECT_EQ(s.Count(sounds, game::kManualCastSound), 0) << "no cast sound, no pre-effect";

  // Half a second later every monster has taken three hits of 1005 (10 x 100 + 5), shown as
  // critical; the hero's own shots meanwhile are ordinary hits of 100.
  s.Advance(0.55);
  for (size_t i = 0; i < monsters.size(); ++i) {
    const std::vector<std::string> hits = HeroScene::Hits(*monsters[i]);
    // Only shots landed since the baseline are taken off. With four new ones, 400 is subtracted
    // and the remaining loss must be 3 x 1005 = 3015.
    const double ordinary = 100.0 * (CountOf(hits, "-100") - shotsBefore[i]);
    EXPECT_DOUBLE_EQ(before[i] - monsters[i]->Get<game::Moster>()->surHp() - ordinary, 3 * 1005.0) << i;
    // The trailing "@" marks a critical hit in the shown text, which keeps these apart from the
    // ordinary "-100" entries.
    EXPECT_EQ(CountOf(hits, "-" + game::GoldShow(1005) + "@"), 3) << i;
  }
}

// ---- Strike amounts ----------------------------------------------------------------------------

struct AmountCase {
  const char* what;
  int heroClass;
  int attack, crit, skill;  // the class's published base and critical damage and skill bonus
  // Expected damage of each volley in order; its size is also the expected number of volleys.
  std::vector<double> perVolley;
};

TEST(SkillStrikes, EachClassHitsWithItsOwnAmountInEveryVolley) {
  game::GameState state;
  // Each row can be worked by hand: the Archer's 9 + 2 x 50 gives 109, and the Assassin's volley v
  // uses k = v + 2, so 2 x 10 = 20 comes first and 8 x 10 = 80 last. The large rows exceed a
  // signed 32-bit integer but are exact in a double, so an integer multiplication inside
  // StrikeAmount would show up as a wrong value.
  const AmountCase cases[] = {
      {"Warrior: critical + skill", 0, 100, 300, 7, std::vector<double>(5, 307)},
      {"Archer: skill + 2 x base", 1, 50, 250, 9, std::vector<double>(10, 109)},
      {"Mage: skill + 10 x base", 2, 100, 200, 5, std::vector<double>(3, 1005)},
      {"Alchemy: 10 x (critical + skill)", 3, 20, 40, 2, {420}},
      {"Assassin: k x (base + skill), k = 2..8", 4, 6, 7, 4, {20, 30, 40, 50, 60, 70, 80}},
      {"Mage beyond 32 bits does not wrap around", 2, 300000000, 0, 5, std::vector<double>(3, 3000000005.0)},
      {"Archer beyond 32 bits", 1, 2000000000, 0, 2000000000, std::vector<double>(10, 6000000000.0)},
  };
  for (const AmountCase& c : cases) {
    // The accessors return references into the shared state. All three values are written for
    // every row, so a class that appears twice keeps nothing from its earlier row.
    state.PlayerController.TopAttack(c.heroClass) = c.attack;
    state.PlayerController.TopCrit(c.heroClass) = c.crit;
    state.PlayerController.SkillUp(c.heroClass) = c.skill;
    const game::ClassSkill* skill = game::SkillOf(c.heroClass);
    ASSERT_NE(skill, nullptr);
    // Must be an ASSERT: the loop below indexes perVolley by the skill's own volley count and
    // would read past the end if the sizes differed.
    ASSERT_EQ(skill->volleys, static_cast<int>(c.perVolley.size())) << c.what;
    for (int v = 0; v < skill->volleys; ++v)
      EXPECT_DOUBLE_EQ(game::StrikeAmount(state, c.heroClass, v), c.perVolley[v]) << c.what;
  }
  // Class 5 is the first one past the valid range 0..4; it has no skill entry and its strike
  // amount is zero rather than an error.
  EXPECT_EQ(game::SkillOf(5), nullptr);
  EXPECT_EQ(game::StrikeAmount(state, 5, 0), 0);
}

// Calls the cast directly, without a hero or a charge, and changes the targets between cast and
// landing. This shows that the targets and the aim are looked up when the strike lands, not when
// it is cast.
TEST(SkillStrikes, ACastStrikesOnlyTheMonstersStillThereWhenItLands) {
  HeroScene s;
  s.state().PlayerController.SwordTopCrit = 300;
  s.state().PlayerController.SwordTopAttack = 100;
  s.state().PlayerController.SwordTop = 60;
  engine::Object& dies = s.AddMonster({480, 900});
  engine::Object& leaves = s.AddMonster({620, 820});
  engine::Object& stays = s.AddMonster({480, 740});
  engine::Object* aim = s.scene->CreateObject("Aim");
  aim->SetPosition({520, 880});
  auto& field = *s.field->Get<game::PlayerController>();
  field.SwordEffect(aim);
  EXPECT_EQ(Named(*s.field->parent(), "SwordEffect(Clone)").size(), 1u) << "level 60 casts the grand pre-effect";

  // Before it lands one monster is destroyed, one leaves the targets and the aim goes too.
  s.Advance(0.7);
  // Taken before Destroy so that the reference can be seen to go empty at the end; the plain
  // reference `dies` must not be used after this point.
  engine::Ref<engine::Object> gone(&dies);
  dies.Destroy();
  // This monster is only dropped from the target list and its object lives on, so its hit texts
  // can still be read below to prove it was spared.
  std::erase_if(s.state().BossController.AllMonster, [&](const auto& r) { return r == &leaves; });
  aim->Destroy();
  // The clock is now at 1.4 s, just short of the landing at 1.5 s; the 0.15 s step further down
  // carries it to 1.55 s.
  s.Advance(0.7);
  EXPECT_TRUE(Named(*s.skillPos, "Sword(Clone)").empty()) << "not before 1.5 s";
  s.audio.TakePlayed();
  s.Advance(0.15);
  std::vector<engine::Object*> strike = Named(*s.skillPos, "Sword(Clone)");
  ASSERT_EQ(strike.size(), 1u);
  EXPECT_EQ(strike[0]->position(), s.skillPos->position()) << "an aim that has gone leaves the effect at skillPos";
  EXPECT_EQ(s.Count(s.audio.TakePlayed(), 10), 1);
  // Long enough for all five Warrior volleys to land, each showing the critical damage of 300.
  s.Advance(0.5);
  EXPECT_EQ(CountOf(HeroScene::Hits(stays), "-300@"), 5);
  EXPECT_TRUE(HeroScene::Hits(leaves).empty());
  EXPECT_FALSE(gone);

  // The Warrior's strike effect goes after 1.5 s.
  engine::Ref<engine::Object> effect(strike[0]);
  // The strike landed at 1.5 s and lasts until 3.0 s; this brings the clock to 3.05 s.
  s.Advance(1.0);
  EXPECT_FALSE(effect);
}

// ---- Release -----------------------------------------------------------------------------------

TEST(SkillRelease, TheAreaIsTheUpperRightQuarterWithStrictHalves) {
  const struct {
    engine::Vec2 at;
    // Whole numbers, so halving drops the remainder: 721 / 2 is 360, and x = 360.5 counts as
    // inside, while an exact half of 360.5 would fail the strict comparison.
    int width, height;
    bool inside;
  } cases[] = {
      {{361, 641}, 720, 1280, true},    {{360, 900}, 720, 1280, false},  // exactly half the width
      {{500, 640}, 720, 1280, false},   {{720, 1280}, 720, 1280, true},  // exactly half the height; the corner
      {{500, 300}, 720, 1280, false},   {{100, 900}, 720, 1280, false},  // lower right, upper left
      {{360.5f, 641}, 721, 1281, true},                                  // odd sizes halve to whole numbers
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::IsInReleaseArea(c.at, c.width, c.height), c.inside) << c.at.x << "," << c.at.y;
}

// Fixture for driving the marker with pointer events. Each test gets a fresh scene, and charges
// are filled by hand so that no fight has to be played out.
class SkillDragTest : public ::testing::Test {
 protected:
  SkillDragTest() {
    // The very long interval keeps the heroes' own attacks from adding to the count while a test
    // drags, and level 30 is the lowest that has a skill.
    s.SetClass(1, {.interval = 10000, .level = 30});
    s.SetClass(4, {.interval = 10000, .level = 30});
  }
  // A hero on `position` with a full charge, waiting for the release.
  game::hero& Charged(int heroClass, int position) {
    game::hero& h = s.PlaceHero(heroClass, position);
    s.field->Get<game::PlayerController>()->fightes();
    s.Step(1);
    // Calls Skillfree once per attack needed, 24 times for class 1 and 93 for class 4. The
    // fallback 0 is not used for these classes.
    for (int i = 0; i < game::ChargeNeeded(heroClass, 0); ++i) h.Skillfree();
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(h.IsSkillFree);
    return h;
  }
  void Press(engine::Vec2 at) {
    // The event is only queued here; the step that follows delivers it, so the hero has reacted by
    // the time the helper returns.
    s.scene->input().QueuePointer(engine::PointerAction::Down, at);
    s.Step(1);
  }
  void MoveTo(engine::Vec2 at) {
    s.scene->input().QueuePointer(engine::PointerAction::Move, at);
    s.Step(1);
  }
  void Release(engine::Vec2 at) {
    s.scene->input().QueuePointer(engine::PointerAction::Up, at);
    s.Step(1);
  }
  // Built before the constructor body runs, which already sets up the two classes on it.
  HeroScene s;
  game::GameState& state() { return s.state(); }
};

TEST_F(SkillDragTest, OutsideTheAreaTheChargeWaitsInsideItCastsAndStrikesASecondAndAHalfLater) {
  game::hero& h = Charged(1, 3);
  // Where the hero's button is; both drags in this test start from the same point.
  const engine::Vec2 press = h.red->position();

  // Let go at exactly half the screen width: nothing is cast.
  Press(press);
  EXPECT_TRUE(h.IsChose);
  EXPECT_TRUE(state().PlayerController.IsOneSkill);
  EXPECT_TRUE(h.green->ownActive());
  MoveTo({360, 900});
  EXPECT_EQ(h.green->position(), engine::Vec2(360, 900));
  // x = 360 is not greater than 720 / 2, so the marker follows the pointer but does not count as
  // being in the release area.
  EXPECT_FALSE(h.IsSlillPos);
  EXPECT_TRUE(h.green->Get<engine::CanvasGroup>()->blocksPointer);
  Release({360, 900});
  EXPECT_TRUE(h.IsSkillFree) << "the charge stays full";
  EXPECT_FALSE(h.green->ownActive());
  EXPECT_EQ(h.green->scale(), engine::Vec2(0, 0));
  EXPECT_FALSE(state().PlayerController.IsOneSkill);
  EXPECT_TRUE(Movable(h)) << "a release lets the heroes be moved";
  EXPECT_EQ(s.Count(s.audio.TakePlayed(), game::kManualCastSound), 0);

  // Into the upper right quarter: the marker turns green and the release casts.
  Press(press);
  // Both points are inside the area, as 430 and 500 exceed 360 and 880 and 900 exceed 640.
  MoveTo({430, 880});
  MoveTo({500, 900});
  EXPECT_TRUE(h.IsSlillPos);
  EXPECT_FALSE(h.green->Get<engine::CanvasGroup>()->blocksPointer);
  const engine::Color over = h.green->Get<engine::Image>()->color;
  EXPECT_GT(over.g, over.r);
  Release({500, 900});
  EXPECT_FALSE(h.IsSkillFree);
  // Casting spends the whole charge, unlike the release outside the area, which left it full.
  EXPECT_EQ(h.attackTimes, 0);
  EXPECT_FLOAT_EQ(ChargeShown(h), 0.0f);
  EXPECT_EQ(s.Count(s.audio.TakePlayed(), game::kManualCastSound), 1);
  EXPECT_EQ(Named(*s.field->parent(), "ShoterEffectGreen(Clone)").size(), 1u) << "below level 50, the green cast";

  // Checks just before and just after the landing at 1.5 s, so the delay is held to within about a
  // tenth of a second.
  s.Advance(1.45);
  EXPECT_TRUE(Named(*s.skillPos, "Shoter(Clone)").empty());
  s.Advance(0.1);
  std::vector<engine::Object*> strike = Named(*s.skillPos, "Shoter(Clone)");
  ASSERT_EQ(strike.size(), 1u);
  EXPECT_EQ(strike[0]->position(), engine::Vec2(500, 900)) << "where the marker was let go";
  EXPECT_EQ(s.Count(s.audio.TakePlayed(), 11), 1);
}

// IsOneSkill is shared by all heroes: the first marker sets it, and a press on another charged
// hero is ignored until the release clears it.
TEST_F(SkillDragTest, WhileOneMarkerIsUpAnotherChargedHeroDoesNotRespond) {
  game::hero& a = Charged(1, 0);
  game::hero& b = Charged(4, 8);
  Press(a.red->position());
  MoveTo({450, 900});
  EXPECT_FALSE(Movable(b)) << "a marker drag holds every hero";
  // A second press (its release never came) on the other hero's button.
  Press(b.red->position());
  EXPECT_FALSE(b.IsChose);
  EXPECT_FALSE(b.green->ownActive());
  EXPECT_TRUE(a.IsChose);
  // The ignored press must not break off the first drag: hero a's marker still takes the move and
  // the release, and only its charge is spent.
  MoveTo({520, 900});
  Release({520, 900});
  EXPECT_FALSE(a.IsSkillFree);
  EXPECT_TRUE(b.IsSkillFree);
  // Cleared again, so hero b, still fully charged, can be released next.
  EXPECT_FALSE(state().PlayerController.IsOneSkill);
}

}  // namespace
