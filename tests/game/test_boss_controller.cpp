// The stage controller: which wave comes when, the boss, hit points by stage, postpone
// mode, and how it copes with broken wave and hit-point tables.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/battle_scene.h"

namespace {

using game::BossController;
using game::Moster;
using game::mosterPos;
using testing_support::BattleScene;

// One wave row: wave `id`, stage variant `checkout`, the monster at each place.
mosterPos Row(int id, int checkout, std::vector<std::string> places) {
  // The position of a name in `places` picks the anchor: entry 1 goes to bossPos[1], and "0"
  // leaves its anchor empty. The wave is found through id and checkout, not through the key the
  // row has in mosterPosDic.
  mosterPos r;
  r.id = id;
  r.checkout = checkout;
  r.moster = std::move(places);
  return r;
}

// Every stage has the same hit points, 100 for the boss and 10 for a monster.
void FlatHitPoints(game::GameState& state) {
  // The table holds the boss's value and a monster gets a tenth of it, hence 100 and 10. Stages
  // above 110 build on entry 110 and grow from there, so the values are flat only up to 110.
  state.UIManager.BossHpDic.clear();
  for (int s = 1; s <= 110; ++s) state.UIManager.BossHpDic[s] = 100;
}

std::string NameOf(engine::Object* o) { return o ? o->name() : "(none)"; }

// ---- Hit points ----------------------------------------------------------------------------

TEST(StageHitPoints, ByStage) {
  struct Case {
    int stage;
    bool boss;
    int table;  // H(stage) up to 110, H(110) beyond
    double expected;
  };
  // Beyond 110 each stage adds 8% of H(110): stage 120 gives 1 + 10 * 0.08 = 1.8 times the table
  // value, and a monster a tenth of that. At stage 135 the factor is 3, and 3 * 123456789 =
  // 370370367 is no single-precision number: at that size they lie 32 apart, and the nearest is
  // 370370368.
  const Case cases[] = {
      {110, true, 1000000, 1000000},
      {110, false, 1000000, 100000},
      {111, true, 1000000, static_cast<double>(1.08f * 1000000.0f)},
      {111, true, 123456789, static_cast<double>((1.0f * 0.08f + 1.0f) * 123456789.0f)},
      {120, true, 1000000, 1800000},
      {120, false, 1000000, 180000},
      {135, true, 123456789, 370370368},  // single-precision rounding, not 370370367
      {7, false, 15, 1},                  // a tenth, truncated
      {7, false, 19, 1},
      {7, true, 15, 15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BossController::HitPoints(c.stage, c.boss, c.table), c.expected)
        << "stage " << c.stage << (c.boss ? " boss" : " monster") << " table " << c.table;
  EXPECT_NE(BossController::HitPoints(111, true, 123456789), 1.08 * 123456789) << "single precision, not double";
}

TEST(StageHitPoints, SpawnedMonstersTakeThemFromTheTable) {
  BattleScene b;
  // A tenth of 15 is 1.5, cut to 1. The entry for 110 would give 100, so the result also shows
  // that stage 7 reads its own entry.
  b.state().UIManager.BossHpDic = {{7, 15}, {110, 1000}};
  b.state().UIManager.CheckPoint = 7;
  b.state().UIManager.mosterPosDic = {{0, Row(1, 7, {"1"})}};
  BossController& c = b.TestController();
  b.Step(1);
  auto spawned = b.Spawned(c);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->Get<Moster>()->MosterHp, 1);
  EXPECT_EQ(spawned[0]->Get<Moster>()->surHp(), 1);
}

TEST(StageHitPoints, MissingStageUsesTheNearestStageBelowAndSaysSoOnce) {
  BattleScene b;
  // Stage 7 lies between the entries 5 and 9; the lower one counts, so a monster gets 300 / 10 =
  // 30. Wave 1 has two monsters that both need the missing value, yet only one line may be logged.
  b.state().UIManager.BossHpDic = {{1, 50}, {5, 300}, {9, 900}};
  b.state().UIManager.CheckPoint = 7;
  b.state().UIManager.mosterPosDic = {{0, Row(1, 7, {"1", "2"})}, {1, Row(2, 7, {"3"})}};
  BossController& c = b.TestController();
  for (engine::Object* o : b.Spawned(c)) EXPECT_EQ(o->Get<Moster>()->MosterHp, 30) << "a tenth of stage 5's";
  EXPECT_EQ(b.LogCount("no stage 7; using stage 5"), 1);
  for (engine::Object* o : b.Spawned(c)) o->Destroy();
  b.Advance(1.1);  // the next wave asks for the same stage again
  EXPECT_EQ(b.state().UIManager.WaveTime, 2);
  EXPECT_EQ(b.LogCount("no stage 7; using stage 5"), 1);
}

// ---- Waves ---------------------------------------------------------------------------------

TEST(Waves, RowsAreChosenByWaveAndStageModuloNine) {
  struct Case {
    int stage;
    const char* monster;
  };
  for (Case k : {Case{9, "1(Clone)"}, Case{18, "1(Clone)"}, Case{10, "2(Clone)"}, Case{17, "3(Clone)"}}) {
    BattleScene b;
    FlatHitPoints(b.state());
    b.state().UIManager.CheckPoint = k.stage;
    // Stages 9 and 18 leave 0 modulo nine, 10 leaves 1 and 17 leaves 8, which selects the rows
    // with checkout 0, 1 and 8. The last row also has checkout 0 but belongs to wave 2, so it must
    // stay out of wave 1.
    b.state().UIManager.mosterPosDic = {
        {0, Row(1, 0, {"0", "1"})}, {1, Row(1, 1, {"0", "2"})}, {2, Row(1, 8, {"0", "3"})}, {3, Row(2, 0, {"0", "4"})}};
    BossController& c = b.TestController();
    auto spawned = b.Spawned(c);
    ASSERT_EQ(spawned.size(), 1u) << "stage " << k.stage;
    EXPECT_EQ(spawned[0]->name(), k.monster) << "stage " << k.stage;
    EXPECT_EQ(spawned[0]->parent(), c.bossPos[1].get()) << "place 1 of the row, anchor 1";
    EXPECT_EQ(b.state().UIManager.WaveTime, 1);
  }
}

TEST(Waves, MonstersJoinAfterTheirSlideAndTheNextWaveFollowsTheLastOne) {
  BattleScene b;
  FlatHitPoints(b.state());
  b.state().UIManager.CheckPoint = 1;
  b.state().UIManager.mosterPosDic = {
      {0, Row(1, 1, {"1", "0", "2"})}, {1, Row(2, 1, {"3"})}, {2, Row(2, 1, {"0", "4"})}};
  BossController& c = b.TestController();
  ASSERT_EQ(b.Spawned(c).size(), 2u);
  EXPECT_EQ(b.Spawned(c)[0]->localPosition().x, 1000) << "slides in from the right";
  b.Advance(0.5);
  EXPECT_TRUE(b.state().BossController.AllMonster.empty()) << "not targetable during the slide";
  b.Advance(0.15);
  EXPECT_EQ(b.state().BossController.AllMonster.size(), 2u);
  EXPECT_TRUE(b.state().BossController.IsAttack);
  EXPECT_EQ(b.Spawned(c)[0]->localPosition().x, 0);

  // Kill both; the next wave comes 0.4 s of game time after the last one has gone.
  c.Damage(false, 0, 1000);
  // Index 1 still means the second monster here: the kill before it does not take the first one
  // out of AllMonster at once, so the indexes have not moved.
  c.Damage(false, 1, 1000);
  b.Advance(0.5 + 1.0 / 60);
  EXPECT_TRUE(b.state().BossController.AllMonster.empty());
  EXPECT_EQ(b.state().UIManager.WaveTime, 1);
  // A killed monster needs about 0.5 s to go, and the pause of 0.4 s follows, so the next wave is
  // due about 0.9 s after the kills. The checks fall at about 0.87 s and 0.97 s, on either side of
  // that.
  b.Advance(0.35);
  EXPECT_EQ(b.state().UIManager.WaveTime, 1);
  b.Advance(0.1);
  EXPECT_EQ(b.state().UIManager.WaveTime, 2);
  EXPECT_EQ(b.TextOf("levelSlider/Text"), "2/10");
  std::vector<std::string> names;
  // Dead monsters are left out, so the list holds only what wave 2 brought: one monster from each
  // of its two rows.
  for (auto* o : b.Spawned(c))
    if (!o->Get<Moster>()->isDead()) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"3(Clone)", "4(Clone)"})) << "every matching row spawns";
}

TEST(Waves, BadWaveDataIsReportedOnceAndNeverStallsTheField) {
  BattleScene b;
  FlatHitPoints(b.state());
  b.state().UIManager.CheckPoint = 1;
  // Wave 1: one bad entry beside a good one. Wave 2: an unknown monster. Waves 3..9: no row.
  b.state().UIManager.mosterPosDic = {{0, Row(1, 1, {"x1", "2", ""})}, {1, Row(2, 1, {"77"})}};
  BossController& c = b.TestController();
  auto spawned = b.Spawned(c);
  ASSERT_EQ(spawned.size(), 1u) << "the valid part of the wave comes";
  EXPECT_EQ(NameOf(spawned[0]), "2(Clone)");
  EXPECT_EQ(b.LogCount("holds \"x1\""), 1);
  EXPECT_EQ(b.LogCount("holds \"\""), 1);

  // Kill it: wave 2 has nothing valid, wave 3 no row; each empty wave takes a second.
  c.Damage(false, 0, 1000);  // not yet targetable: nothing happens
  b.Advance(0.65);
  c.Damage(false, 0, 1000);
  // The kill clears in about 0.5 s and the pause adds 0.4 s, so 0.95 s lands just inside wave 2.
  // That wave puts nobody on the field, so no death can call the next one; the wait of a second
  // moves it on, and again for each wave without a row.
  b.Advance(0.55 + 0.4);
  EXPECT_EQ(b.state().UIManager.WaveTime, 2);
  EXPECT_EQ(b.LogCount("\"Prefabs/monster/77\", which has no template"), 1);
  b.Advance(1.0);
  EXPECT_EQ(b.state().UIManager.WaveTime, 3);
  EXPECT_EQ(b.LogCount("no row for wave 3"), 1);
  b.Advance(1.0);
  EXPECT_EQ(b.state().UIManager.WaveTime, 4);

  // The same stage again: the same faults are not reported again.
  b.state().UIManager.WaveTime = 0;
  b.Advance(1.0);
  EXPECT_EQ(b.state().UIManager.WaveTime, 1);
  EXPECT_EQ(b.LogCount("holds \"x1\""), 1);
}

// ---- The boss wave ---------------------------------------------------------------------------

TEST(BossWave, TheBossOfAStageAndItsArrival) {
  struct Case {
    int stage;
    const char* boss;
  };
  for (Case k : {Case{3, "werewolf_Boss"}, Case{4, "treeSpirit_Boss"}, Case{5, "wildboar_Boss"}}) {
    BattleScene b;
    b.state().UIManager.BossHpDic = {{k.stage, 4321}};
    b.state().UIManager.CheckPoint = k.stage;
    // Starting at 9 makes the first wave the tenth, the boss wave. It needs no row, which is why
    // the wave table can be cleared.
    b.state().UIManager.WaveTime = 9;
    b.state().UIManager.mosterPosDic.clear();
    BossController& c = b.TestController();
    EXPECT_EQ(b.state().UIManager.WaveTime, 10);
    EXPECT_EQ(c.bossName(), k.boss);
    ASSERT_EQ(c.bossPos[7]->childCount(), 1);
    engine::Object* boss = c.bossPos[7]->child(0);
    EXPECT_EQ(boss->name(), std::string(k.boss) + "(Clone)");
    EXPECT_EQ(boss->tag(), "Wall");
    EXPECT_EQ(boss->Get<Moster>()->MosterHp, 4321) << "a boss has the table's full value";
    EXPECT_EQ(b.TextOf("levelSlider/Text"), "10/10");
    EXPECT_FALSE(c.BossGet->object().ownActive());
    EXPECT_EQ(b.TextOf("monsterlevel"), std::to_string(k.stage));
    EXPECT_EQ(b.TextOf("nextmosterlevel"), std::to_string(k.stage + 1));

    b.Advance(0.25);
    EXPECT_EQ(boss->localPosition().y, 0) << "dropped in from above";
    ASSERT_EQ(c.bossPos[8]->childCount(), 1);
    EXPECT_EQ(c.bossPos[8]->child(0)->name(), "BossCome(Clone)");
    // The warning removes itself, so it is watched through a Ref. It has been up for at most 0.25
    // s here, and the next 2 s take it past its end.
    engine::Ref<engine::Object> effect(c.bossPos[8]->child(0));
    b.Advance(2.0);
    EXPECT_FALSE(effect) << "the warning goes after 2 s";
  }
}

TEST(BossWave, FledBossAtStageSevenBringsBackWaveOne) {
  BattleScene b;
  FlatHitPoints(b.state());
  b.state().UIManager.CheckPoint = 7;
  b.state().UIManager.WaveTime = 9;
  b.state().UIManager.mosterPosDic = {{0, Row(1, 7, {"1"})}};
  BossController& c = b.TestController();
  ASSERT_EQ(c.bossPos[7]->childCount(), 1);
  // Nobody hits the boss, so it leaves undefeated within this time. The stage must not advance,
  // and WaveTime starts over at 1 rather than staying at 10.
  b.Advance(15.5);
  EXPECT_EQ(b.state().UIManager.CheckPoint, 7);
  EXPECT_EQ(b.state().UIManager.WaveTime, 1);
  ASSERT_EQ(c.bossPos[0]->childCount(), 1);
  EXPECT_EQ(c.bossPos[0]->child(0)->name(), "1(Clone)");
}

// ---- Postpone mode ---------------------------------------------------------------------------

TEST(PostponeMode, TheWaveBeforeRepeatsUntilTheBossIsCalled) {
  BattleScene b;
  FlatHitPoints(b.state());
  b.state().UIManager.CheckPoint = 2;
  b.state().UIManager.WaveTime = 8;
  // Wave 9 brings "3" and wave 8 brings "4", so the name on the field tells which wave was
  // spawned. The keys run against the wave order, so picking rows by key would show.
  b.state().UIManager.mosterPosDic = {{0, Row(9, 2, {"3"})}, {1, Row(8, 2, {"4"})}};
  BossController& c = b.TestController();
  ASSERT_EQ(b.state().UIManager.WaveTime, 9);
  b.Advance(0.65);  // wave 9 is on the field when the boss is postponed
  // Postponing steps WaveTime back from 9 to 8 and holds it there. The monster of wave 9 stays on
  // the field and is the one killed in the first round below.
  c.BossGo();
  EXPECT_TRUE(c.isBossGet());
  EXPECT_TRUE(c.BossGet->object().ownActive());
  EXPECT_TRUE(c.BossIdImg->ownActive());
  EXPECT_EQ(b.state().UIManager.WaveTime, 8);
  EXPECT_EQ(b.TextOf("levelSlider/Text"), "8/10");

  for (int round = 0; round < 2; ++round) {
    c.Damage(false, 0, 1000);
    // 0.95 s covers the death and the pause before the repeat; the 0.65 s after it cover the
    // slide, without which AllMonster would still be empty.
    b.Advance(0.5 + 0.45);
    EXPECT_EQ(b.state().UIManager.WaveTime, 8) << "frozen";
    b.Advance(0.65);
    ASSERT_EQ(b.state().BossController.AllMonster.size(), 1u) << "the same wave again";
    EXPECT_EQ(b.state().BossController.AllMonster[0]->name(), "4(Clone)");
  }

  engine::Ref<engine::Object> last = b.state().BossController.AllMonster[0];
  // AllMonster is emptied within the click, so nothing can be targeted any more. The objects
  // themselves are checked only after some frames, through the Ref taken before.
  c.BossGet->onClick.Emit();  // the player calls the boss back
  EXPECT_FALSE(c.isBossGet());
  EXPECT_TRUE(b.state().BossController.AllMonster.empty());
  EXPECT_FALSE(c.BossGet->object().ownActive());
  EXPECT_FALSE(c.BossIdImg->ownActive());
  // Long enough for wave 9 to arrive and finish its slide. Killing its only monster then leads to
  // wave 10 and the boss, so the count runs 8, 9, 10 again.
  b.Advance(1.1);
  EXPECT_FALSE(last) << "the monsters on the field go at once";
  EXPECT_EQ(b.state().UIManager.WaveTime, 9);
  ASSERT_EQ(b.state().BossController.AllMonster.size(), 1u);
  c.Damage(false, 0, 1000);
  b.Advance(1.0);
  EXPECT_EQ(b.state().UIManager.WaveTime, 10);
  EXPECT_EQ(c.bossPos[7]->childCount(), 1);
}

// ---- Hits ----------------------------------------------------------------------------------

TEST(Damage, ReachesTheChosenTargetAndIgnoresBadIndexes) {
  BattleScene b;
  BossController& c = b.TestController();
  b.QuietField();
  c.Damage(false, 0, 5);  // no targets: nothing
  Moster& first = b.SpawnMonster("Prefabs/monster/1", 100);
  Moster& second = b.SpawnMonster("Prefabs/monster/2", 100);
  c.Damage(false, 1, 12.5f);
  // With two targets the valid indexes are 0 and 1. Both 2 and -1 must be dropped with a log line,
  // without wrapping round or falling back to another monster, so the first keeps 100 and the
  // second loses only its 12.5.
  c.Damage(true, 2, 50);
  c.Damage(false, -1, 50);
  b.Advance(0.5 + 1.0 / 60);
  EXPECT_EQ(first.surHp(), 100);
  EXPECT_EQ(second.surHp(), 87.5);
  EXPECT_EQ(b.LogCount("hit on target 2 of 2 ignored"), 1);
  EXPECT_EQ(b.LogCount("hit on target -1 of 2 ignored"), 1);
}

TEST(Instance, FindsTheLiveControllerAndForgetsADestroyedOne) {
  BattleScene b;
  b.TestController();
  ASSERT_NE(BossController::instance(*b.scene), nullptr);
  // Every controller in the scene is destroyed, not only the one made above: a single survivor
  // could still be found, and the null check after the step would fail.
  for (auto* c : b.scene->root().GetAllInSubtree<BossController>(true)) c->object().Destroy();
  b.Step(1);
  EXPECT_EQ(BossController::instance(*b.scene), nullptr);
  BossController& mine = b.TestController();
  EXPECT_EQ(BossController::instance(*b.scene), &mine);
}

}  // namespace
