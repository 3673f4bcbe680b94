// What flies in battle: projectiles, the gold coin, the object pool and the pool roots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/bottlerun.h"
#include "game/battle/buttle_run.h"
#include "game/battle/game_object_manager.h"
#include "game/battle/gold_drop.h"
#include "game/battle/object_pool.h"
#include "tests/game/hero_scene.h"

using testing_support::HeroScene;

namespace {

// A projectile from `templatePath` at `from`, aimed at `target` (or at nothing).
engine::Object& Launch(HeroScene& s, const char* templatePath, engine::Vec2 from, engine::Object* target) {
  // The target is handed over before any frame runs: a shot that still has none on its first step
  // goes away, as WithoutTargetGoesAtOnce checks.
  engine::Object* shot = s.scene->Spawn(templatePath, s.allButtle);
  shot->SetPosition(from);
  // A template may carry either of two flight scripts, so both are looked up and the one present
  // gets the target through its own MonsterPos. A null target is passed on as an empty reference.
  if (auto* straight = shot->Get<game::ButtleRun>()) straight->MonsterPos.Reset(target);
  if (auto* lobbed = shot->Get<game::bottlerun>()) lobbed->MonsterPos.Reset(target);
  return *shot;
}

// True once the shot has swapped its flying look, the child "arrow", for the child "huo". Both
// lookups are dereferenced unchecked, so a template used here needs both children under these
// names, whatever it shoots.
bool Impact(engine::Object& shot) { return !shot.Find("arrow")->ownActive() && shot.Find("huo")->ownActive(); }

// ---- Projectiles ----------------------------------------------------------------------------------

TEST(Projectile, TwoAtOneMonsterBothHitAndBothGoAtTwoSeconds) {
  HeroScene s;
  engine::Object& monster = s.AddMonster({400, 800});
  // Held by Ref because shots destroy themselves: a Ref turns false when its object goes, where a
  // plain pointer would dangle.
  engine::Ref<engine::Object> first(&Launch(s, "Prefabs/buttle/arrow", {100, 500}, &monster));
  s.Advance(0.1);
  engine::Ref<engine::Object> second(&Launch(s, "Prefabs/buttle/fire", {100, 600}, &monster));

  // Each turns to its target and flies straight at it for 0.3 s.
  s.Step(1);
  // The first shot has to cover (300, 300), which is 45 degrees; the second (300, 200), about
  // 33.7. The factor 57.29578 turns the radians of atan2 into degrees.
  EXPECT_NEAR(first->rotation(), 45.0f, 1e-3f);
  EXPECT_NEAR(second->rotation(), std::atan2(200.0f, 300.0f) * 57.29578f, 1e-3f);
  // The second shot started 0.1 s after the first. Here the first has flown about 0.34 s and is
  // past its 0.3 s, while the second has flown about 0.24 s; the next 0.1 s takes the second past
  // its own impact.
  s.Advance(0.22);
  EXPECT_TRUE(Impact(*first));
  EXPECT_FALSE(Impact(*second));
  EXPECT_EQ(first->position(), monster.position());
  s.Advance(0.1);
  EXPECT_TRUE(Impact(*second));

  // Gone 2 s after each started, whatever they hit.
  s.Advance(1.52);
  EXPECT_TRUE(first);
  s.Advance(0.1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  s.Advance(0.1);
  EXPECT_FALSE(second);
}

TEST(Projectile, WithoutTargetGoesAtOnce) {
  for (const char* path : {"Prefabs/buttle/arrow", "Prefabs/buttle/mageButtle", "Prefabs/buttle/bottle"}) {
    HeroScene s;
    engine::Ref<engine::Object> shot(&Launch(s, path, {100, 500}, nullptr));
    s.Step(1);
    EXPECT_FALSE(shot) << path;
  }
}

TEST(Projectile, TargetLostInFlightShowsTheImpactWhereItIs) {
  HeroScene s;
  engine::Object& monster = s.AddMonster({400, 500});
  engine::Object& arrow = Launch(s, "Prefabs/buttle/arrow", {100, 500}, &monster);
  s.Advance(0.1);
  // The monster goes a third of the way into the 0.3 s flight. The bounds on x then show that the
  // arrow had left 100 but stopped well short of 400, where the monster stood, so the impact is
  // not moved to the lost target.
  monster.Destroy();
  s.Step(2);
  EXPECT_TRUE(Impact(arrow));
  EXPECT_LT(arrow.position().x, 300.0f);
  EXPECT_GT(arrow.position().x, 100.0f);
}

TEST(Projectile, BottleArcsOverAndLandsAtHalfASecond) {
  HeroScene s;
  // The monster stands level with the launch point, so the base height stays 500 throughout and y
  // shows the arc alone: 500 + 200 = 700 at the top, near 0.25 s. The tolerance of 2 allows for
  // the frame already stepped.
  engine::Object& monster = s.AddMonster({400, 500});
  engine::Object& bottle = Launch(s, "Prefabs/buttle/bottle", {100, 500}, &monster);
  s.Step(1);
  EXPECT_EQ(bottle.rotation(), 0.0f);
  s.Advance(0.25);
  EXPECT_NEAR(bottle.position().y, 700.0f, 2.0f);  // the top of one 200-unit arc
  EXPECT_FALSE(Impact(bottle));
  s.Advance(0.26);
  EXPECT_TRUE(Impact(bottle));
}

// ---- Gold coin ---------------------------------------------------------------------------------------

TEST(GoldCoin, ScatterBoundsCountTheFirstInAndTheSecondOut) {
  struct Case {
    int first, second, low, high;
  };
  engine::Random random(99);
  // The first bound is included and the second is not, in either direction: (-50, -200) gives -199
  // to -50, and (100, 150) gives 100 to 149. Equal bounds give that one value. With at most 200
  // possible values, 4000 draws all but surely reach both ends, and the fixed seed makes the
  // outcome repeatable.
  for (Case c : {Case{-50, -200, -199, -50}, Case{100, -100, -99, 100}, Case{100, 150, 100, 149}, Case{7, 7, 7, 7}}) {
    int low = 1 << 30, high = -(1 << 30);
    for (int i = 0; i < 4000; ++i) {
      int v = game::RangeFirstIncluded(random, c.first, c.second);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_EQ(low, c.low) << c.first << ", " << c.second;
    EXPECT_EQ(high, c.high) << c.first << ", " << c.second;
  }
  for (int i = 0; i < 500; ++i) {
    // The second hop lands further left and lower than the first. Its offsets follow the same
    // rule: 30 is included and 90 excluded across, 20 included and 80 excluded down.
    game::goldDrop::Scatter s = game::goldDrop::DrawScatter(random);
    EXPECT_LE(s.second.x, s.first.x - 30);
    EXPECT_GT(s.second.x, s.first.x - 90);
    EXPECT_LE(s.second.y, s.first.y - 20);
    EXPECT_GT(s.second.y, s.first.y - 80);
  }
}

TEST(GoldCoin, ArrivesAtTheCounterPlaysEightAndPunchesIt) {
  HeroScene s;
  game::UIManager& ui = s.AddGameManager({44, 1240});
  engine::Object& counter = *ui.GoldImg;
  engine::Object& monster = s.AddMonster({500, 800});
  // The coin is a child of the monster, so its local position is its offset from the monster.
  engine::Ref<engine::Object> coin(s.scene->Spawn("Prefabs/buttle/goldDrop", &monster));
  coin->SetLocalPosition({0, 0});

  // Two hops away from the monster, then it rests.
  s.Advance(0.45);
  const engine::Vec2 rest = coin->localPosition();
  // The first hop goes 50 to 199 left and the second 30 to 89 more, so the coin rests between -80
  // and -288. The limits -79 and -290 leave a little room around that.
  EXPECT_LT(rest.x, -50 - 30 + 1);
  EXPECT_GT(rest.x, -200 - 90);
  s.Advance(0.5);
  EXPECT_EQ(coin->localPosition(), rest);
  EXPECT_TRUE(s.audio.TakePlayed().empty());

  // At 1 s it flies for 0.5 s, then sounds, goes, and the counter swells and settles.
  s.Advance(0.5);
  EXPECT_TRUE(coin);
  // Arrival is due at 1.5 s. The coin was still there at 1.45 s and must be gone at 1.53 s, having
  // played its sound once.
  s.Advance(0.08);
  EXPECT_FALSE(coin);
  EXPECT_EQ(s.audio.TakePlayed(), std::vector<int>{game::goldDrop::kArrivalSound});
  s.Advance(0.08);
  EXPECT_GT(counter.scale().x, 1.1f);
  s.Advance(0.2);
  EXPECT_EQ(counter.scale(), engine::Vec2(1, 1));
}

TEST(GoldCoin, GoesWithItsMonsterAndNeverArrives) {
  HeroScene s;
  // The counter exists here too, so the silence at the end comes from the lost coin and not from a
  // missing place to fly to. The 2.5 s in all run well past the 1.5 s arrival.
  s.AddGameManager();
  engine::Object& monster = s.AddMonster({500, 800});
  engine::Ref<engine::Object> coin(s.scene->Spawn("Prefabs/buttle/goldDrop", &monster));
  s.Advance(0.5);
  monster.Destroy();
  s.Advance(2.0);
  EXPECT_FALSE(coin);
  EXPECT_TRUE(s.audio.TakePlayed().empty());
}

// ---- Effects ------------------------------------------------------------------------------------------

TEST(Effects, FireFallsThenBurnsAndSmokes) {
  HeroScene s;
  engine::Object* fire = s.scene->Spawn("Prefabs/effects/fireEffect", s.allButtle);
  engine::Object& down = *fire->Find("down");
  s.Step(1);
  const float startY = down.localPosition().y;
  s.Advance(0.25);
  // Halfway through a half-second fall, in-quart has covered 0.5^4, about 6% of the way, so over
  // 90% of the height is left. A linear fall would have left about half.
  EXPECT_GT(down.localPosition().y, startY * 0.9f);  // in-quart: slow at first
  EXPECT_FALSE(fire->Find("huo")->ownActive());
  s.Advance(0.27);
  EXPECT_FALSE(down.ownActive());
  EXPECT_EQ(down.localPosition(), engine::Vec2(0, 0));
  EXPECT_TRUE(fire->Find("huo")->ownActive());
  EXPECT_TRUE(fire->Find("yan")->ownActive());
}

TEST(Effects, WindDimsSweepsAndShrinks) {
  HeroScene s;
  engine::Object* wind = s.scene->Spawn("Prefabs/effects/windEffect", s.allButtle);
  s.Step(1);
  s.Advance(0.4);
  EXPECT_LT(wind->Find("bg")->Get<engine::Image>()->alpha(), 0.5f);
  EXPECT_EQ(wind->Find("Img_1")->scale(), engine::Vec2(1, 1));  // its shrink waits 0.5 s
  s.Advance(0.7);
  EXPECT_FLOAT_EQ(wind->Find("bg")->Get<engine::Image>()->alpha(), 0.5f);
  EXPECT_EQ(wind->Find("Img")->localPosition().x, 0.0f);
  EXPECT_EQ(wind->Find("Img_1")->scale(), engine::Vec2(0.8f, 0.8f));
}

// ---- Object pool ---------------------------------------------------------------------------------------

TEST(ObjectPool, LoadsATemplateOnceAndSpawnsFromTheKeptOne) {
  HeroScene s;
  game::ObjectPool& pool = game::ObjectPool::GetInstance(*s.scene);
  engine::Object* a = pool.GetObj("goldDrop");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "goldDrop");
  EXPECT_EQ(a->parent(), &s.scene->root());
  EXPECT_TRUE(a->activeInTree());

  // A later change of the registered template does not reach the pool: it kept its own.
  s.resources.RegisterTemplate("Prefabs/buttle/goldDrop", [](engine::Object& root) { root.SetTag("changed"); });
  // The copy a was not recycled, so nothing is idle and b has to be built. Had the template been
  // read again, b would carry the tag "changed" and no goldDrop component.
  engine::Object* b = pool.GetObj("goldDrop");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(b->Get<game::goldDrop>(), nullptr);
  EXPECT_EQ(b->tag(), "Untagged");
  EXPECT_EQ(pool.templateLoads(), 1);
}

TEST(ObjectPool, RecycledObjectComesBackActive) {
  HeroScene s;
  game::ObjectPool& pool = game::ObjectPool::GetInstance(*s.scene);
  engine::Object* coin = pool.GetObj("goldDrop");
  ASSERT_NE(coin, nullptr);
  pool.RecycleObj(*coin);
  pool.RecycleObj(*coin);  // twice: still one idle copy
  EXPECT_FALSE(coin->ownActive());
  EXPECT_EQ(pool.idleCount("goldDrop"), 1u);
  EXPECT_EQ(pool.GetObj("goldDrop"), coin);
  EXPECT_TRUE(coin->ownActive());
  // The idle list is empty again, so this call makes a new coin. If the double recycle had stored
  // two entries, the same coin would be handed to two users.
  EXPECT_NE(pool.GetObj("goldDrop"), coin);
}

TEST(ObjectPool, SkipsDestroyedIdleCopiesAndReportsUnknownTemplates) {
  HeroScene s;
  game::ObjectPool& pool = game::ObjectPool::GetInstance(*s.scene);
  engine::Object* first = pool.GetObj("SwordMenAtteck");
  engine::Object* second = pool.GetObj("SwordMenAtteck");
  pool.RecycleObj(*first);
  pool.RecycleObj(*second);
  // The object is destroyed while it waits idle. GetObj must pass over it and return the remaining
  // live copy, not a dead one or a new one.
  first->Destroy();
  s.Step(1);
  EXPECT_EQ(pool.GetObj("SwordMenAtteck"), second);

  EXPECT_EQ(pool.GetObj("nothing"), nullptr);
  bool reported = false;
  for (const auto& line : s.log.Recent())
    reported = reported || line.text.find("Prefabs/buttle/nothing") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(ObjectPool, TwoGamesAliveAtOnceKeepTheirOwnCopiesAndRoots) {
  HeroScene a, b;
  engine::Object* coin = game::ObjectPool::GetInstance(*a.scene).GetObj("goldDrop");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(&coin->scene(), a.scene.get());
  // The coin has to be idle before b asks: if the two scenes shared their idle copies, b would now
  // receive this one.
  game::ObjectPool::GetInstance(*a.scene).RecycleObj(*coin);
  // b's pool makes its own copy in its own scene instead of handing out a's idle one.
  engine::Object* other = game::ObjectPool::GetInstance(*b.scene).GetObj("goldDrop");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(&other->scene(), b.scene.get());
  EXPECT_EQ(game::ObjectPool::GetInstance(*a.scene).idleCount("goldDrop"), 1u);

  engine::Object* rootA = game::GameObjectManager::Instance(*a.scene).GetPool("coin");
  engine::Object* rootB = game::GameObjectManager::Instance(*b.scene).GetPool("coin");
  ASSERT_NE(rootA, nullptr);
  ASSERT_NE(rootB, nullptr);
  EXPECT_EQ(&rootA->scene(), a.scene.get());
  EXPECT_EQ(&rootB->scene(), b.scene.get());
}

TEST(GameObjectManager, MakesAnInactiveRootUnderPoolManagerOnce) {
  HeroScene s;
  content::BuildPoolManager(*s.scene);
  content::BuildPoolManager(*s.scene);
  EXPECT_EQ(s.scene->FindAllByName("PoolManager").size(), 1u);

  engine::Object* root = game::GameObjectManager::Instance(*s.scene).GetPool("coin");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "coin_Pool");
  EXPECT_EQ(root->parent()->name(), "PoolManager");
  // Whatever is parented under an inactive root is itself inactive in the tree, even while its own
  // flag is on.
  EXPECT_FALSE(root->ownActive());
  EXPECT_EQ(game::GameObjectManager::Instance(*s.scene).GetPool("coin"), root);
  EXPECT_NE(game::GameObjectManager::Instance(*s.scene).GetPool("arrow"), root);
}

}  // namespace
