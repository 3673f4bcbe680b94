// Small monsters: hits, gold, numbers and death; and the gold critters of the battle field
// that use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scene/gold_critters.h"
#include "game/battle/mini_monster.h"
#include "game/battle/player_controller.h"
#include "game/core/names.h"
#include "tests/game/battle_scene.h"
#include "tests/game/case_name.h"

using testing_support::BattleScene;

namespace {

// A small monster of the critter template, `hp` hit points, in the open.
game::MiniMonster& Spawn(BattleScene& b, game::Money hp) {
  // The hit points are set before the first frame runs, so the monster starts from the requested
  // value. Passing 0 leaves them unset, and the first hit case shows that such a monster has ten.
  engine::Object* o = b.scene->Spawn("Prefabs/monster/gold", b.scene->Find("Canvas"));
  o->SetPosition({500, 500});
  auto* m = o->Get<game::MiniMonster>();
  m->MosterHp = hp;
  b.Step(1);
  return *m;
}
std::vector<engine::Object*> Numbers(game::MiniMonster& m) {
  return BattleScene::ChildrenNamed(m.object(), "ReduceHp(Clone)");
}
// Reads the first animator found in the monster's subtree and counts how often the named trigger
// was fired, so a repeated death shows up as 2 and not merely as true.
int Triggered(game::MiniMonster& m, const std::string& name) {
  int n = 0;
  for (const auto& t : m.object().GetInSubtree<engine::Animator>()->triggers()) n += t == name;
  return n;
}

// The input is the hit points, the hit and the boost; gold, left and coins are what must come out.
// Gold is the amount added to the wallet, already doubled where doubling applies, and left is what
// SurHp holds after the hit.
struct HitCase {
  const char* what;
  game::Money hp;
  game::Money hit;
  bool doubleGold;
  game::Money gold;
  game::Money left;
  int coins;
};

class MiniMonsterHit : public ::testing::TestWithParam<HitCase> {};

// The checks follow one hit through time. At 0.45 s nothing is paid; at 0.55 s the gold, the
// remaining hit points and the coins are there but no number yet; at 0.75 s the single number
// exists. Merging the waits would lose the proof that the number comes later than the payment.
TEST_P(MiniMonsterHit, PaysForTheDamageAndShowsIt) {
  const HitCase& c = GetParam();
  BattleScene b;
  game::MiniMonster& m = Spawn(b, c.hp);
  b.state().UIManager.IsMoreGold = c.doubleGold;
  // The boost gets far more time than the 0.75 s the test runs, so it cannot run out before the
  // hit lands.
  b.state().UIManager.MoreGoldTimr = c.doubleGold ? 100 : 0;
  const double gold = b.state().wallet.Gold;
  m.Damage(c.hit);
  b.Advance(0.45);
  EXPECT_EQ(b.state().wallet.Gold, gold) << "not before half a second";
  b.Advance(0.1);
  EXPECT_EQ(b.state().wallet.Gold - gold, c.gold) << c.what;
  EXPECT_EQ(m.SurHp, c.left) << c.what;
  EXPECT_EQ(static_cast<int>(BattleScene::ChildrenNamed(m.object(), "goldDrop(Clone)").size()), c.coins);
  EXPECT_TRUE(Numbers(m).empty()) << "a number is made only when it leaves";
  b.Advance(0.2);
  ASSERT_EQ(Numbers(m).size(), 1u) << c.what;
  EXPECT_EQ(Numbers(m)[0]->Get<engine::Text>()->text(), "-" + game::FloatText(static_cast<float>(c.hit)));
  EXPECT_EQ(Triggered(m, "Death"), c.left == 0 ? 1 : 0) << c.what;
  EXPECT_TRUE(b.audio.TakePlayed().empty()) << "small monsters make no sound";
}

INSTANTIATE_TEST_SUITE_P(
    Hits, MiniMonsterHit,
    ::testing::Values(HitCase{"unset hit points are ten; ten kills and pays ten", 0, 10, false, 10, 0, 1},
                      HitCase{"the killing hit is not doubled by Double Gold", 0, 10, true, 10, 0, 2},
                      HitCase{"a hit of 4 pays 8 under Double Gold", 10, 4, true, 8, 6, 2},
                      HitCase{"the whole part of the damage", 100, 12.5f, false, 12, 87.5f, 1},
                      HitCase{"a kill pays what was left", 5, 30, false, 5, 0, 1},
                      // Past 2^24 a single-precision step would pay 123,456,792.
                      HitCase{"a large hit pays every point", 1e9, 123456789, false, 123456789, 876543211, 1},
                      HitCase{"a large kill pays every point left", 123456789, 1e9, true, 123456789, 0, 2}),
    testing_support::CaseName);

// The first hit lands at 0.5 s and kills. The second is sent at 0.3 s, while the monster still
// lives, and lands at 0.8 s on a dead one. Gold is therefore read at 0.6 s, between the two, and
// must be the same at 0.9 s. By then both hits have landed but only one number has left; the
// second has appeared by 1.1 s.
TEST(MiniMonster, AHitAfterDeathShowsItsNumberPaysNothingAndDiesAgain) {
  BattleScene b;
  game::MiniMonster& m = Spawn(b, 10);
  engine::Ref<engine::Object> self(&m.object());
  m.Damage(10);
  b.Advance(0.3);
  m.Damage(3);
  b.Advance(0.3);
  EXPECT_EQ(m.SurHp, 0);
  const double gold = b.state().wallet.Gold;
  b.Advance(0.3);
  EXPECT_EQ(b.state().wallet.Gold, gold);
  EXPECT_EQ(Triggered(m, "Death"), 2);
  EXPECT_EQ(Numbers(m).size(), 1u) << "numbers leave one by one";
  b.Advance(0.2);
  ASSERT_EQ(Numbers(m).size(), 2u);
  EXPECT_EQ(Numbers(m)[1]->Get<engine::Text>()->text(), "-3");
  // Numbers start 60 above it and end 60 higher.
  const float y0 = m.object().position().y + 60;
  b.Advance(0.7);
  EXPECT_NEAR(Numbers(m)[1]->position().y, y0 + 60, 0.01);
  // The monster is gone after this wait, so only the Ref may be asked about it; the plain
  // reference and the number pointers no longer lead anywhere.
  b.Advance(2.5);
  EXPECT_FALSE(self) << "faded away";
}

TEST(GoldCritters, OneComesFromStageThreeOutsideTheTargetsAndPaysForTaps) {
  BattleScene b;
  auto& critters = *b.Find("Critters").Get<content::GoldCritters>();
  // A long stay keeps the critter from running off during the waits below, which would spoil both
  // the count of one and the taps.
  critters.stay = 1000;
  b.state().UIManager.CheckPoint = 2;
  b.Advance(critters.interval + 1);
  EXPECT_EQ(b.Find("Critters").childCount(), 0) << "not before stage 3";

  b.state().UIManager.CheckPoint = 3;
  b.Advance(critters.interval + 0.5);
  ASSERT_EQ(b.Find("Critters").childCount(), 1);
  engine::Object& critter = *b.Find("Critters").child(0);
  EXPECT_TRUE(b.state().BossController.AllMonster.empty()) << "heroes and skills never target it";
  b.Advance(critters.interval + 1);
  EXPECT_EQ(b.Find("Critters").childCount(), 1) << "one at a time";

  // A tap lands half a second later for the strongest base damage on the field (no hero
  // stands there: 1), and the critter takes five of them.
  auto& m = *critter.Get<game::MiniMonster>();
  EXPECT_FLOAT_EQ(m.MosterHp, 5);
  const double gold = b.state().wallet.Gold;
  // Each tap queues a press and a release and gets two frames to be handled. Five hits of 1 use up
  // the five hit points, and the 0.6 s wait afterwards lets the last one land.
  for (int i = 0; i < 5; ++i) {
    b.scene->input().QueuePointer(engine::PointerAction::Down, critter.Find("Look")->position());
    b.scene->input().QueuePointer(engine::PointerAction::Up, critter.Find("Look")->position());
    b.Step(2);
  }
  b.Advance(0.6);
  EXPECT_EQ(m.SurHp, 0);
  EXPECT_DOUBLE_EQ(b.state().wallet.Gold - gold, 5);
}

// A tap hits for the strongest published base damage, every point of it.
TEST(GoldCritters, ATapOfAStrongHeroPaysEveryPoint) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 5;
  // A float cannot hold 123456789 and would round it to 123456792, so the exact comparison below
  // fails if the damage or the gold passes through single precision on the way.
  b.state().PlayerController.TopAttack(2) = 123456789;
  auto& controller = *b.Find("Player").Get<game::PlayerController>();
  // The hero has to stand on a shot position before fightes() is called; with an empty field a tap
  // is worth only 1, as in the test above.
  ASSERT_TRUE(b.scene->Spawn(game::HeroModelTemplate(2), controller.ShotPos[0].get()));
  controller.fightes();
  engine::Object* critter = b.Find("Critters").Get<content::GoldCritters>()->SpawnCritter();
  ASSERT_TRUE(critter);
  b.Step(1);
  auto& m = *critter->Get<game::MiniMonster>();
  // The critter has five taps' worth of hit points, here 617283945, so the single tap below pays
  // one full hit and is not cut short by a kill.
  EXPECT_EQ(m.MosterHp, 5 * 123456789.0);
  const double gold = b.state().wallet.Gold;
  b.scene->input().QueuePointer(engine::PointerAction::Down, critter->Find("Look")->position());
  b.Advance(0.6);
  EXPECT_EQ(b.state().wallet.Gold - gold, 123456789);
}

TEST(GoldCritters, ACritterLeftAloneRunsOff) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 5;
  auto& critters = *b.Find("Critters").Get<content::GoldCritters>();
  // Held through a Ref because the critter disappears during the test: it must still exist half a
  // second before its stay ends and be gone one second after.
  engine::Ref<engine::Object> critter(critters.SpawnCritter());
  ASSERT_TRUE(critter);
  b.Advance(critters.stay - 0.5);
  EXPECT_TRUE(critter);
  b.Advance(1.5);
  EXPECT_FALSE(critter);
}

}  // namespace
