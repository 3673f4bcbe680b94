// Monsters: when hits land, what they pay and show, death, and the boss's countdown.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/battle_scene.h"

namespace {

using game::Moster;
using testing_support::BattleScene;

constexpr const char* kMonster = "Prefabs/monster/1";
constexpr const char* kBoss = "Prefabs/monster/werewolf_Boss";

// Lets a hit sent now land (0.5 s of game time and a frame to spare).
void Land(BattleScene& b) { b.Advance(0.5 + 1.0 / 60); }

// Plain numbers come before critical ones whatever order the hits landed in, so a mixed burst does
// not read back in time order. Numbers that are still waiting and invisible are included as well.
std::vector<std::string> NumberTexts(Moster& m) {
  std::vector<std::string> out;
  for (auto* name : {"ReduceHp(Clone)", "CritReduceHp(Clone)"})
    for (auto* o : BattleScene::ChildrenNamed(m.object(), name)) out.push_back(o->Get<engine::Text>()->text());
  return out;
}

// The damage is the amount sent, before any doubling, while leftHp and goldPaid are the results
// after it. The number's text and the template it was copied from are checked separately, since
// doubled damage borrows the critical look without being a critical hit.
struct HitCase {
  const char* what;
  double hp, damage;
  bool crit, doubleDamage, doubleGold;
  double leftHp, goldPaid;
  const char* number;        // as shown
  const char* numberObject;  // which template it was copied from
  int coins;
};

// GoogleTest finds this overload through the type's namespace and prints the description for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class MonsterHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(MonsterHit, PaysShowsAndLeaves) {
  const HitCase& c = GetParam();
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, c.hp);
  // A running boost has time left; one without would end at the next frame's countdown.
  b.state().UIManager.IsAttack = c.doubleDamage;
  b.state().UIManager.AttackCutTimr = c.doubleDamage ? 60 : 0;
  b.state().UIManager.IsMoreGold = c.doubleGold;
  b.state().UIManager.MoreGoldTimr = c.doubleGold ? 60 : 0;
  // Gold is compared as a difference, so the cases do not depend on what the wallet held at the
  // start.
  const double gold = b.state().wallet.Gold;

  m.Damage(c.crit, c.damage);
  Land(b);

  EXPECT_EQ(m.surHp(), c.leftHp);
  EXPECT_EQ(b.state().wallet.Gold - gold, c.goldPaid);
  EXPECT_EQ(NumberTexts(m), std::vector<std::string>{c.number});
  EXPECT_EQ(BattleScene::ChildrenNamed(m.object(), c.numberObject).size(), 1u);
  EXPECT_EQ(BattleScene::ChildrenNamed(m.object(), "goldDrop(Clone)").size(), static_cast<size_t>(c.coins));
  // TakePlayed must return exactly one entry, so a hit that also kills may not add a second sound.
  EXPECT_EQ(b.audio.TakePlayed(), std::vector<int>{5});
  const bool killed = c.leftHp == 0;
  EXPECT_EQ(BattleScene::Count(BattleScene::AnimatorOf(m).triggers(), "Death"), killed ? 1 : 0);
  EXPECT_EQ(BattleScene::Count(BattleScene::AnimatorOf(m).triggers(), "ByAttack"), 1);
  // A killed monster has to leave the target list as soon as the hit lands, although its object
  // stays in the scene while it fades.
  EXPECT_EQ(b.state().BossController.AllMonster.empty(), killed);
  EXPECT_FLOAT_EQ(m.HpBar->Get<engine::Slider>()->value(), static_cast<float>(c.leftHp / c.hp));
  EXPECT_EQ(b.TextOf("GoldText"), game::GoldShow(b.state().wallet.Gold)) << "the counter follows the wallet";
}

// Two rules are easy to mix up here. Gold is cut to whole points before it is doubled: 12.5 damage
// pays 12, or 24 with double gold, not 25. Double damage takes more hit points but does not raise
// the pay: 10 sent takes 20 and pays 10. A kill pays what was left, so 50 sent as 100 against 100
// hit points pays 100, and double gold makes that 200.
INSTANTIATE_TEST_SUITE_P(
    Rules, MonsterHit,
    ::testing::Values(
        HitCase{"fraction", 100, 12.5, false, false, false, 87.5, 12, "-12.5", "ReduceHp(Clone)", 1},
        HitCase{"fraction double gold", 100, 12.5, false, false, true, 87.5, 24, "-12.5", "ReduceHp(Clone)", 2},
        HitCase{"double damage pays the damage sent", 100, 10, false, true, false, 80, 10, "-20@",
                "CritReduceHp(Clone)", 1},
        HitCase{"critical", 2000, 1500, true, false, false, 500, 1500, "-1.5K@", "CritReduceHp(Clone)", 1},
        HitCase{"kill pays what was left", 30, 50, false, false, false, 0, 30, "-50", "ReduceHp(Clone)", 1},
        HitCase{"hit equal to what is left kills", 100, 100, false, false, false, 0, 100, "-100", "ReduceHp(Clone)", 1},
        HitCase{"half under double damage kills", 100, 50, false, true, true, 0, 200, "-100@", "CritReduceHp(Clone)",
                2},
        HitCase{"no 32-bit limit", 1e10, 5e9, false, false, false, 5e9, 5e9, "-5B", "ReduceHp(Clone)", 1},
        HitCase{"no 32-bit limit double gold", 1e10, 5e9, false, false, true, 5e9, 1e10, "-5B", "ReduceHp(Clone)", 2}),
    [](const ::testing::TestParamInfo<HitCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique, so two descriptions must not differ in punctuation alone. The cast to
      // unsigned char is needed because std::isalnum is undefined for negative values.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Monster, HitLandsAfterHalfASecondOfGameTimeWithTheBoostsOfThatMoment) {
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, 100);
  // At double speed 0.2 s of real time is 0.4 s of game time, short of the half second. After
  // another 0.1 s it is 0.6 s and the hit has landed. The boost was off when the hit was sent, yet
  // 10 counts as 20 and leaves 80.
  b.scene->time().speed = 2;  // ATK SPD X2: the hit lands after 0.25 s of real time
  m.Damage(false, 10);
  b.Advance(0.2);
  EXPECT_EQ(m.surHp(), 100) << "still in flight";
  b.state().UIManager.IsAttack = true;  // switched on while the hit flies
  b.state().UIManager.AttackCutTimr = 60;
  b.Advance(0.1);
  EXPECT_EQ(m.surHp(), 80);
}

TEST(Monster, HitsAfterDeathPayNothingButStillLookSoundAndDropCoins) {
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, 30);
  // All three hits are sent while the monster lives and land together. The first kills it, so the
  // other two arrive at a dead one and must add neither gold nor a number nor a second death.
  m.Damage(false, 50);
  m.Damage(false, 7);
  m.Damage(true, 9);
  const double gold = b.state().wallet.Gold;
  Land(b);

  EXPECT_EQ(b.state().wallet.Gold - gold, 30);
  EXPECT_EQ(m.surHp(), 0);
  EXPECT_EQ(NumberTexts(m), std::vector<std::string>{"-50"});
  auto& triggers = BattleScene::AnimatorOf(m).triggers();
  EXPECT_EQ(BattleScene::Count(triggers, "Death"), 1);
  EXPECT_EQ(BattleScene::Count(triggers, "ByAttack"), 3);
  EXPECT_EQ(b.audio.TakePlayed(), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(BattleScene::ChildrenNamed(m.object(), "goldDrop(Clone)").size(), 3u);
  // The animator gets one more frame before it is asked what is playing, because the later
  // ByAttack triggers are the ones that could push the death aside.
  b.Step(1);
  EXPECT_EQ(BattleScene::AnimatorOf(m).playing(), "Death") << "later hits do not cut the death short";
}

TEST(Monster, DeadMonsterFadesAndIsGoneTwoSecondsLater) {
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, 10);
  engine::Ref<engine::Object> monster(&m.object());
  // This pointer belongs to the monster's own subtree, so it may be read only while the Ref still
  // holds. That is why each wait before the last is followed by an ASSERT and not an EXPECT.
  auto* look = m.object().Find("Look")->Get<engine::Image>();
  m.Damage(false, 10);
  Land(b);
  b.Advance(0.9);
  ASSERT_TRUE(monster);
  // Taken about 0.9 s after the death. The next reading comes at about 1.2 s and has to be lower
  // but above 0.1, which tells a gradual fade from a sudden disappearance.
  const float before = look->alpha();
  b.Advance(0.3);
  ASSERT_TRUE(monster);
  EXPECT_GT(look->alpha(), 0.1f);
  EXPECT_LT(look->alpha(), before) << "fading out after a second";
  b.Advance(1.0);
  EXPECT_FALSE(monster);
}

TEST(Monster, FloatingNumbersLeaveOneByOneAndRiseOutOfSight) {
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, 1000);
  // The three hits land in the same frame, so their numbers have to queue. The queue must shrink
  // to two after 0.21 s and to one after 0.41 s, and be empty by 0.91 s.
  for (int i = 0; i < 3; ++i) m.Damage(false, 1);
  Land(b);
  ASSERT_EQ(m.pendingNumbers(), 3u);
  std::vector<engine::Object*> numbers = BattleScene::ChildrenNamed(m.object(), "ReduceHp(Clone)");
  ASSERT_EQ(numbers.size(), 3u);
  // The starting height is read while the number is still waiting; read any later, it would
  // already include part of the rise of 100.
  const float y0 = numbers[0]->position().y;
  EXPECT_TRUE(numbers[0]->ownActive());
  for (engine::Object* n : numbers)
    EXPECT_EQ(n->Get<engine::Text>()->alpha(), 0.0f) << "a waiting number is not shown, so a burst does not pile up";

  b.Advance(0.21);
  EXPECT_EQ(m.pendingNumbers(), 2u);
  EXPECT_GT(numbers[0]->Get<engine::Text>()->alpha(), 0.0f) << "the first is on its way";
  EXPECT_EQ(numbers[1]->Get<engine::Text>()->alpha(), 0.0f);
  b.Advance(0.2);
  EXPECT_EQ(m.pendingNumbers(), 1u);
  b.Advance(0.5);
  EXPECT_EQ(m.pendingNumbers(), 0u);
  EXPECT_NEAR(numbers[0]->position().y, y0 + 100, 0.01);
  // The next one starts clear of it, lower, so that the one arriving does not cover the one
  // pausing.
  b.Advance(0.5);
  // The first two numbers share a column, so the second has to be more than one line height below
  // the place where the first one stopped.
  EXPECT_LT(numbers[1]->position().y, y0 + 100 - numbers[1]->Get<engine::Text>()->fontSize);
  EXPECT_EQ(numbers[0]->Get<engine::Text>()->alpha(), 0.0f);
  EXPECT_TRUE(numbers[0]->Get<engine::Text>()) << "the widget stays, invisible";
}

// The width the shipped number font gives `text` at `fontSize`, from its glyphs' pictures.
float DrawnWidth(const std::string& text, float fontSize) {
  float width = 0;
  for (char c : text) {
    // Each character has a picture of its own, which is read again for every character, so the
    // result follows the font files and not a table of widths kept here.
    const std::string svg = testing_support::GetFile(content::ShippedResourcesFolder("") + "/Sprite/font/" +
                                                     engine::Text::GlyphName(c) + ".svg");
    // Returns the number that follows the first occurrence of the key. The key includes the
    // opening quote, so std::stof starts right at the digits. A missing key gives 0, which for the
    // height would turn the whole width into infinity or NaN.
    const auto number = [&svg](const char* key) {
      const size_t at = svg.find(key);
      return at == std::string::npos ? 0.0f : std::stof(svg.substr(at + std::string(key).size()));
    };
    // The glyph is scaled to the font size by its height and keeps its proportions: one 30 wide
    // and 60 high adds 20 at font size 40.
    width += fontSize * number("width=\"") / number("height=\"");
  }
  return width;
}

TEST(Monster, NumbersOfABusyFightStayWholeOnScreenAndApart) {
  // A late wave packed against the right edge, every monster taking a burst of ordinary and
  // critical hits at once, again and again.
  BattleScene b;
  std::vector<Moster*> monsters;
  // The positions are close enough for numbers of neighbouring monsters to meet, and near enough
  // to the right edge for long ones to stick out. With 1e12 hit points no monster dies, as the
  // four rounds add up to only 339240 each.
  for (const engine::Vec2 at : {engine::Vec2{680, 800}, {680, 860}, {610, 830}, {690, 930}}) {
    Moster& m = b.SpawnMonster(kMonster, 1e12);
    m.object().SetPosition(at);
    monsters.push_back(&m);
  }
  for (int round = 0; round < 4; ++round) {
    for (Moster* m : monsters) {
      m->Damage(true, 66610);
      m->Damage(false, 18200);
    }
    b.Advance(0.1);
  }
  int checked = 0;
  // Every frame is checked, not just the end, because two numbers may cross for a moment while
  // both are rising.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    b.Step(1);
    struct Shown {
      engine::Rect r;
      std::string text;
    };
    std::vector<Shown> shown;
    for (Moster* m : monsters)
      for (const char* name : {"ReduceHp(Clone)", "CritReduceHp(Clone)"})
        for (engine::Object* o : BattleScene::ChildrenNamed(m->object(), name)) {
          const engine::Text& t = *o->Get<engine::Text>();
          // Numbers less than half visible are left out. That covers the waiting ones, which have
          // alpha 0 and may lie on top of each other, and those nearly faded away.
          if (!o->activeInTree() || t.alpha() < 0.5f) continue;
          const float w = DrawnWidth(t.text(), t.fontSize), h = t.fontSize;
          // The rectangle is centred on the object's position and uses the drawn width, so it
          // matches the visible text and not the size of the widget.
          shown.push_back({{o->position().x - w / 2, o->position().y - h / 2, w, h}, t.text()});
        }
    for (size_t i = 0; i < shown.size(); ++i) {
      const engine::Rect& a = shown[i].r;
      ASSERT_GE(a.x, 0) << shown[i].text << " at frame " << frame;
      ASSERT_LE(a.x + a.w, engine::kCanvasWidth) << shown[i].text << " at frame " << frame;
      // Starting at i + 1 compares each pair once and never a number with itself.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const engine::Rect& c = shown[j].r;
        // The comparisons are strict, so rectangles that merely share an edge do not count as
        // overlapping.
        const bool overlap = a.x < c.x + c.w && c.x < a.x + a.w && a.y < c.y + c.h && c.y < a.y + a.h;
        ASSERT_FALSE(overlap) << shown[i].text << " (" << a.x << ", " << a.y << ") over " << shown[j].text << " ("
                              << c.x << ", " << c.y << ") at frame " << frame;
      }
    }
    checked += static_cast<int>(shown.size());
  }
  // Without this the loops would also pass if no number ever became visible, since empty frames
  // have nothing to fail on.
  EXPECT_GT(checked, 100) << "numbers were in the air";
}

TEST(Monster, UnsetHitPointsBecomeAThousand) {
  BattleScene b;
  Moster& m = b.SpawnMonster(kMonster, 0);
  EXPECT_EQ(m.MosterHp, 1000);
  EXPECT_EQ(m.surHp(), 1000);
}

// ---- The boss --------------------------------------------------------------------------------

TEST(Boss, CountdownRunsOnRealTimeAndTheBossFleesOnce) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 7;
  b.state().UIManager.WaveTime = 10;
  Moster& boss = b.SpawnMonster(kBoss, 1000);
  engine::Ref<engine::Object> object(&boss.object());
  // At double speed a countdown on game time would be used up after 7.5 s. Here half of the 15 s
  // must be left, shown as "00:7" because the fraction is dropped.
  b.scene->time().speed = 2;

  b.Advance(7.5);
  EXPECT_NEAR(boss.MosterTime, 7.5, 0.05) << "ATK SPD X2 does not shorten it";
  EXPECT_EQ(boss.BossTomeTxt->text(), "00:7");
  b.Advance(7.5);
  EXPECT_TRUE(boss.isTime());
  EXPECT_EQ(boss.surHp(), 1000) << "a fled boss keeps its hit points";
  EXPECT_TRUE(b.state().BossController.AllMonster.empty());
  EXPECT_EQ(b.state().UIManager.WaveTime, 0) << "the stage starts again from its first wave";
  EXPECT_EQ(b.state().UIManager.CheckPoint, 7);

  // The flight has already set the wave to 0. A different value is put in so that a second flight,
  // which would reset it again, can be noticed while the boss fades.
  b.state().UIManager.WaveTime = 4;
  b.scene->time().speed = 1;
  b.Advance(1.0);
  ASSERT_TRUE(object) << "still fading out";
  EXPECT_EQ(b.state().UIManager.WaveTime, 4) << "a boss flees once";
  EXPECT_EQ(boss.BossTomeTxt->text(), "00:-1") << "the countdown goes on while it fades";
  b.Advance(1.1);
  EXPECT_FALSE(object);
}

TEST(Boss, AFleeingBossIsSeenRunningOffAndTheBannerSaysSo) {
  BattleScene b;
  b.state().UIManager.WaveTime = 10;
  Moster& boss = b.SpawnMonster(kBoss, 1000);
  const engine::Vec2 from = boss.object().position();
  // Just past the 15 s countdown, so the boss has fled but has hardly moved yet.
  b.Advance(15.1);
  ASSERT_TRUE(boss.isTime());
  EXPECT_TRUE(b.ui().PromptImg->ownActive());
  EXPECT_EQ(b.TextOf("PromptImg/Text"), "The boss ran away! Power up your heroes and catch it next time!");
  // Half a second later it is still on the field, on its way to the right edge.
  b.Advance(0.5);
  // The rectangle is tested against the canvas edges because the boss must have moved more than 50
  // to the right and still be partly visible; the position alone would not show that.
  const engine::Rect r = boss.object().worldRect();
  EXPECT_GT(boss.object().position().x, from.x + 50);
  EXPECT_LT(r.x, engine::kCanvasWidth) << "still in view";
  EXPECT_GT(r.y + r.h, 0);
  EXPECT_LT(r.y, engine::kCanvasHeight);
}

TEST(Boss, HitInFlightStillKillsAFledBossAndClearsTheStage) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 7;
  b.state().UIManager.WaveTime = 10;
  Moster& boss = b.SpawnMonster(kBoss, 1000);
  // The hit is sent at 14.8 s, the boss flees at 15 s and the hit lands at 15.3 s. The stage is
  // read at 15.1 s and at 15.35 s, so the step from 7 to 8 can only come from the hit and not from
  // the flight.
  b.Advance(14.8);
  boss.Damage(false, 2000);
  b.Advance(0.3);
  ASSERT_TRUE(boss.isTime());
  EXPECT_EQ(b.state().UIManager.CheckPoint, 7);
  b.Advance(0.25);
  EXPECT_EQ(boss.surHp(), 0);
  EXPECT_EQ(b.state().UIManager.CheckPoint, 8);
  EXPECT_EQ(b.state().UIManager.WaveTime, 0);
}

TEST(Boss, DeadBossNeverFlees) {
  BattleScene b;
  Moster& boss = b.SpawnMonster(kBoss, 10);
  b.Advance(14);
  boss.Damage(false, 10);
  Land(b);
  ASSERT_EQ(boss.surHp(), 0);
  // Set after the kill has landed, because clearing the stage resets the wave to 0. The 3 would be
  // lost if the boss fled now. The fade takes about two seconds, so the boss can still be read one
  // second later.
  b.state().UIManager.WaveTime = 3;
  b.Advance(1);  // the countdown passes zero before the boss is gone
  EXPECT_LE(boss.MosterTime, 0);
  EXPECT_FALSE(boss.isTime());
  EXPECT_EQ(b.state().UIManager.WaveTime, 3);
}

TEST(Boss, KillAtStageFourClearsTheStage) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 4;
  b.state().UIManager.WaveTime = 10;
  // Any earlier save is removed first, so the file found at the end must have been written by
  // clearing the stage.
  std::filesystem::remove(b.savePath());
  Moster& boss = b.SpawnMonster(kBoss, 500);
  boss.Damage(false, 500);
  Land(b);

  EXPECT_EQ(b.state().UIManager.CheckPoint, 5);
  EXPECT_EQ(b.state().UIManager.WaveTime, 0);
  EXPECT_EQ(b.state().UIManager.HeroUpnmber, 2) << "the slots follow the new stage";
  // The slots' prompt came first; the unlock's is the one left showing.
  EXPECT_EQ(b.TextOf("PromptImg/Text"), "Hmm. Do you feel bored? Try out the newly-unlocked Berserk feature!");
  EXPECT_TRUE(b.Find("PromptImg").ownActive());
  ASSERT_TRUE(std::filesystem::exists(b.savePath()));
  EXPECT_NE(testing_support::GetFile(b.savePath()).find("\"CheckPoint\":5"), std::string::npos);
}

TEST(Boss, TheLastStageStaysTheLastWhenCleared) {
  BattleScene b;
  // The save text below shows this limit as 2147483646, one below the largest signed 32-bit value.
  // Clearing the last stage must leave the number as it is and still write the save.
  b.state().UIManager.CheckPoint = game::kMaxCheckPoint;
  b.state().UIManager.WaveTime = 10;
  Moster& boss = b.SpawnMonster(kBoss, 500);
  boss.Damage(false, 500);
  Land(b);
  EXPECT_EQ(b.state().UIManager.CheckPoint, game::kMaxCheckPoint);
  EXPECT_NE(testing_support::GetFile(b.savePath()).find("\"CheckPoint\":2147483646"), std::string::npos);
}

}  // namespace
