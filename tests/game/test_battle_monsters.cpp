// The monster content: a template for every monster the shipped waves ask for, each one
// wired the way Moster expects, and the stage controller on the main scene's "Boss".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/game/battle_scene.h"

namespace {

using game::Moster;
using testing_support::BattleScene;

TEST(MonsterContent, EveryMonsterOfTheShippedWavesHasATemplate) {
  BattleScene b;
  ASSERT_FALSE(b.state().UIManager.mosterPosDic.empty()) << "the shipped wave table";
  // Gathers every distinct monster name once; a cell of "0" stands for an empty place. The check
  // after the loop keeps the test from passing with nothing to look up.
  std::set<std::string> used;
  for (const auto& [row, entry] : b.state().UIManager.mosterPosDic)
    for (const std::string& cell : entry.moster)
      if (cell != "0") used.insert(cell);
  EXPECT_FALSE(used.empty());
  for (const std::string& n : used)
    EXPECT_NE(b.resources.FindTemplate("Prefabs/monster/" + n), nullptr) << "monster " << n;
  EXPECT_NE(b.resources.FindTemplate("Prefabs/monster/5"), nullptr) << "the tutorial's monster";
  EXPECT_NE(b.resources.FindTemplate("Prefabs/effects/BossCome"), nullptr);
}

TEST(MonsterContent, TemplatesCarryWhatTheMonsterNeeds) {
  BattleScene b;
  // Each path is paired with whether it is a boss, since the same checks run for both kinds and
  // only the "Wall" tag and BossTomeTxt must differ.
  std::vector<std::pair<std::string, bool>> templates;
  for (int n : content::MonsterTemplateNumbers()) templates.emplace_back("Prefabs/monster/" + std::to_string(n), false);
  for (const char* boss : {"werewolf_Boss", "treeSpirit_Boss", "wildboar_Boss"})
    templates.emplace_back(std::string("Prefabs/monster/") + boss, true);

  for (const auto& [path, boss] : templates) {
    SCOPED_TRACE(path);
    engine::Object* o = b.scene->Spawn(path, b.scene->Find("Canvas"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag() == "Wall", boss) << "only bosses are tagged Wall";
    auto* m = o->Get<Moster>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->HpBar);
    ASSERT_NE(m->HpBar->Get<engine::Slider>(), nullptr);
    EXPECT_EQ(m->HpBar->Get<engine::Slider>()->value(), 1.0f) << "a fresh monster shows a full bar";
    ASSERT_TRUE(m->ReduceHp);
    ASSERT_TRUE(m->CritReduceHp);
    EXPECT_FALSE(m->ReduceHp->object().ownActive()) << "number templates stay hidden";
    EXPECT_FALSE(m->CritReduceHp->object().ownActive());
    EXPECT_TRUE(m->CritReduceHp->bold);
    EXPECT_NE(m->ReduceHp->color, m->CritReduceHp->color) << "criticals stand out";
    EXPECT_TRUE(m->HPBg);
    EXPECT_EQ(static_cast<bool>(m->BossTomeTxt), boss);

    // The fade-out takes the first image it finds: it must be the monster's look.
    auto* look = o->GetInSubtree<engine::Image>();
    // The asserts stop the test before a missing part is dereferenced; the expectations let the
    // remaining checks of this template go on.
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(b.resources.SpriteFile(look->sprite()).has_value()) << look->sprite();
    auto* anim = o->GetInSubtree<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    const engine::AnimatorController* controller = engine::Animator::FindController(anim->controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->clips.count("Death"));
    EXPECT_TRUE(controller->clips.count("ByAttack"));
    o->Destroy();
  }
  b.Step(1);
}

TEST(MonsterContent, MonstersAndTheirBarsStayInsideTheCanvasWhereverTheyStand) {
  // Every monster on every anchor of the main scene, and the boss on its own, with room for
  // the furthest its hit and death animations push and turn it.
  BattleScene b;
  // Anchors 0 to 6 are tried with every numbered monster and anchor 7 with the bosses, which
  // matches where BossController puts a boss in TheBossOfAStageAndItsArrival.
  auto* c = b.Find("Boss").Get<game::BossController>();
  std::vector<std::pair<std::string, size_t>> placements;
  for (int n : content::MonsterTemplateNumbers())
    for (size_t anchor = 0; anchor < 7; ++anchor)
      placements.emplace_back("Prefabs/monster/" + std::to_string(n), anchor);
  for (const char* boss : {"werewolf_Boss", "treeSpirit_Boss", "wildboar_Boss"})
    placements.emplace_back(std::string("Prefabs/monster/") + boss, 7);

  for (const auto& [path, anchor] : placements) {
    SCOPED_TRACE(path + " at bossPos" + std::to_string(anchor));
    engine::Object* o = b.scene->Spawn(path, c->bossPos[anchor].get());
    // Puts the monster exactly on its anchor, where its slide ends, instead of at whatever offset
    // the template gave it.
    o->SetLocalPosition({0, 0});
    auto* anim = o->GetInSubtree<engine::Animator>();
    const engine::AnimatorController* controller = engine::Animator::FindController(anim->controller());
    // Takes the furthest sideways offset and the largest scale over all keys of all clips. They
    // start at 0 and 1, so a look is never measured smaller than it stands at rest.
    float push = 0, grow = 1;
    for (const auto& [name, clip] : controller->clips)
      for (const engine::AnimationKey& k : clip.keys) {
        push = std::max(push, std::abs(k.offset.x));
        grow = std::max({grow, k.scale.x, k.scale.y});
      }
    engine::Object& look = anim->object();
    const engine::Rect body = look.worldRect();
    // Turned by up to 90 degrees, a look reaches as far as its larger side.
    const float half = std::max(body.w, body.h) * grow / 2;
    // For example, a look 200 wide and 300 high at x 100, with a growth of 1.2 and a push of 20,
    // has half = 180 and its centre at 200. It then needs the span from 200 - 180 - 20 = 0 to 200
    // + 180 + 20 = 400.
    const float centre = body.x + body.w / 2;
    EXPECT_GE(centre - half - push, 0);
    EXPECT_LE(centre + half + push, engine::kCanvasWidth);
    auto* m = o->Get<Moster>();
    // The bar and its background are only shifted by the push; the growth and the turn of the look
    // are not applied to them.
    for (const engine::Rect& bar : {m->HpBar->worldRect(), m->HPBg->object().worldRect()}) {
      EXPECT_GE(bar.x - push, 0);
      EXPECT_LE(bar.x + bar.w + push, engine::kCanvasWidth);
    }
    o->Destroy();
  }
  b.Step(1);
}

TEST(MonsterContent, TheMainScenesBossRunsTheWavesFromTheStart) {
  testing_support::GameScene g;
  g.OnFirstActive();
  auto* c = g.Find("Boss").Get<game::BossController>();
  ASSERT_NE(c, nullptr);
  // The controller's anchors are used by index, so the count and the order matter: monsters stand
  // on 0 to 6, the boss on 7, and the "BossCome" warning appears on 8.
  ASSERT_EQ(c->bossPos.size(), 9u);
  for (auto& anchor : c->bossPos) EXPECT_TRUE(anchor);
  EXPECT_EQ(game::BossController::instance(*g.scene), c);
  ASSERT_TRUE(c->BossGet);
  EXPECT_FALSE(c->BossGet->object().activeInTree()) << "postpone mode is off";
  EXPECT_EQ(g.state().UIManager.WaveTime, 1) << "the first wave comes when the game starts";
  EXPECT_EQ(g.TextOf("levelSlider/Text"), "1/10");
  // The slide ends between 0.5 and 0.65 s, as the wave tests show, so after 0.7 s the first
  // monsters must be in AllMonster.
  g.Advance(0.7);
  EXPECT_FALSE(g.state().BossController.AllMonster.empty()) << "and is targetable after its slide";
}

}  // namespace
