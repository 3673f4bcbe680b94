// Skill cards: the face a card shows, the copy a drag carries, what a drop does where, and
// the buy button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/skills/skill_drag.h"
#include "tests/game/battle_scene.h"
#include "tests/game/case_name.h"

using testing_support::BattleScene;

namespace {

// Looks the card up by its number, 1 to 3 in these tests. The result is dereferenced at once, so
// the card must exist in the scene.
game::SkillDrag& Card(BattleScene& b, int skillIdex) {
  return *b.Find("SkillCard" + std::to_string(skillIdex)).Get<game::SkillDrag>();
}
// A destroyed object can still be found by name while its removal is pending, so those are left
// out of the count.
int LiveNamed(BattleScene& b, const std::string& name) {
  int n = 0;
  for (engine::Object* o : b.scene->FindAllByName(name)) n += !o->destroyPending();
  return n;
}
// Presses at from, moves in six equal parts with a frame for each, and releases at to. The last
// part is 6/6, so the pointer is exactly on the target before the release. The extra frame at the
// end lets the effects of the drop settle.
void DragTo(BattleScene& b, engine::Vec2 from, engine::Vec2 to) {
  b.scene->input().QueuePointer(engine::PointerAction::Down, from);
  b.Step(1);
  for (int i = 1; i <= 6; ++i) {
    // The cast matters: integer division would give 0 for the first five parts and then a single
    // jump.
    b.scene->input().QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / 6));
    b.Step(1);
  }
  b.scene->input().QueuePointer(engine::PointerAction::Up, to);
  b.Step(1);
  b.Step(1);
}

TEST(SkillCards, EachCardShowsTheFaceOfItsBoost) {
  BattleScene b;
  // Cards are numbered from 1, so entry 0 is only a filler and is not read.
  const char* faces[4] = {nullptr, "violent", "wild", "MoreGold"};
  for (int idex = 1; idex <= 3; ++idex) {
    engine::Object& card = Card(b, idex).object();
    for (const char* face : {"violent", "wild", "MoreGold", "ShoterSkill", "SwordSkill"})
      EXPECT_EQ(card.Find(face)->ownActive(), std::string(face) == faces[idex]) << idex << " " << face;
  }
}

// The last three fields are what the drop should leave behind: the CardDisappear effect, the
// prompt text and the advertising panel.
struct DropCase {
  const char* what;
  int skillIdex;
  engine::Vec2 to;
  bool boostRunning;
  bool puff;
  const char* prompt;
  bool offer;
};

class SkillCardDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(SkillCardDrop, TheCopyGoesAndTheCardStays) {
  const DropCase& c = GetParam();
  BattleScene b;
  b.state().UIManager.CheckPoint = 30;  // every boost unlocked
  b.state().UIManager.IsAttackSpeed = c.boostRunning;
  // The remaining time goes with the flag, so that the boost looks like one really in progress
  // during the frames of the drag.
  b.state().UIManager.AttackSpeedCutTimr = c.boostRunning ? 100 : 0;
  game::SkillDrag& card = Card(b, c.skillIdex);
  const engine::Vec2 home = card.object().position();
  const std::string copy = card.object().name() + "(Clone)";

  b.scene->input().QueuePointer(engine::PointerAction::Down, home);
  b.Step(1);
  // A press alone is not yet a drag; the 40 units of movement bring out the copy, which is
  // inspected while still held.
  b.scene->input().QueuePointer(engine::PointerAction::Move, home + engine::Vec2{0, 40});
  b.Step(1);
  ASSERT_EQ(LiveNamed(b, copy), 1) << "a drag carries a copy";
  engine::Object* carried = b.scene->Find(copy);
  EXPECT_EQ(carried->parent(), b.scene->Find("Canvas"));
  EXPECT_FLOAT_EQ(carried->scale().x, 0.8f);
  // The copy sits under the pointer, so it must let the pointer through for the drop to reach what
  // lies beneath.
  EXPECT_FALSE(carried->Get<engine::CanvasGroup>()->blocksPointer);
  DragTo(b, home + engine::Vec2{0, 40}, c.to);

  EXPECT_EQ(LiveNamed(b, copy), 0) << c.what;
  EXPECT_EQ(card.object().position(), home) << "the card itself stays";
  EXPECT_EQ(LiveNamed(b, "CardDisappear(Clone)"), c.puff ? 1 : 0) << c.what;
  EXPECT_EQ(b.TextOf("PromptImg/Text"), c.prompt) << c.what;
  EXPECT_EQ(b.scene->Find("advertisingPanel") != nullptr, c.offer) << c.what;
  // Fails only if the boost is on in a case that began with it off.
  EXPECT_FALSE(b.state().UIManager.IsAttackSpeed && !c.boostRunning) << "a card never starts a boost by itself";
}

// A drop on the field uses up the copy with a puff in both states, but only an idle boost leads to
// the offer; a running one gives the prompt. Drops elsewhere leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Drops, SkillCardDrop,
    ::testing::Values(
        DropCase{"over nothing", 1, {-40, -40}, false, false, "", false},
        DropCase{"back onto the tray", 1, {540, 40}, false, false, "", false},
        DropCase{"on the field while the boost runs", 1, {520, 760}, true, true, "Please use it later.", false},
        DropCase{"on the field while the boost is idle", 1, {520, 760}, false, true, "", true},
        DropCase{"Double Gold on the field, idle", 3, {520, 760}, false, true, "", true}),
    testing_support::CaseName);

TEST(SkillCards, AnIdleBoostsCardOpensItsOfferOnlyOnceTheBoostIsUnlocked) {
  BattleScene b;
  b.state().UIManager.CheckPoint = 20;  // Double DMG opens at 25
  game::SkillDrag& card = Card(b, 2);
  // The same field position that opens the offer at stage 30 gives only the unlock prompt here.
  DragTo(b, card.object().position(), {520, 760});
  EXPECT_EQ(b.TextOf("PromptImg/Text"), "This feature unlocks upon Stage 25");
  EXPECT_EQ(b.scene->Find("advertisingPanel"), nullptr);
}

TEST(SkillCards, TheBuyButtonUncoversTheDoubleGoldFace) {
  BattleScene b;
  engine::Object* card = b.scene->Spawn("Prefabs/card/Skill", b.scene->Find("Canvas"));
  game::SkillDrag& drag = *card->Get<game::SkillDrag>();
  // The index is set before the first frame so that the card starts up with it. 0 is none of the
  // three boosts, which leaves the buy button showing and the gold face hidden.
  drag.SkillIdex = 0;
  b.Step(1);
  EXPECT_FALSE(drag.moreGold->ownActive());
  ASSERT_TRUE(drag.buyBtn->ownActive());
  drag.buyBtn->Get<engine::Button>()->onClick.Emit();
  EXPECT_TRUE(drag.moreGold->ownActive());
  EXPECT_FALSE(drag.buyBtn->ownActive());
}

}  // namespace
