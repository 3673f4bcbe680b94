// Placing heroes by dragging their portraits, levelling them by dropping on them, moving
// them, the class prices, the slot limit with its lock markers, and the card refresher.
#include <gtest/gtest.h>

#include <string>

#include "game/core/settings_keys.h"
#include "game/progression/hero_card.h"
#include "tests/game/hero_field_scene.h"

namespace {

using testing_support::HeroFieldScene;
namespace keys = game::keys;

// A game with the given classes placed on the given positions (at stage 81, so that the
// slot limit lets all of them in), then brought to `stage` and `gold`.
void PlaceHeroes(HeroFieldScene& g, std::initializer_list<std::pair<int, int>> classAtPosition) {
  // Stage 81 is the first with five slots. The limit is not derived from CheckPoint until
  // ApplySlotLimit runs, so the two lines belong together.
  g.state().UIManager.CheckPoint = 81;
  g.ApplySlotLimit();
  for (const auto& [heroClass, pos] : classAtPosition) {
    // Each placement costs 200, which is earned just before it, so the balance is the same after
    // the helper as before.
    g.state().wallet.Earn(200);
    g.DragRowTo(heroClass, g.Position(pos));
    // A failed ASSERT leaves only this helper, not the test that called it. The caller goes on
    // with the heroes placed so far, so look at the first failure in the log.
    ASSERT_NE(g.heroAt(pos), nullptr) << "class " << heroClass << " at " << pos;
  }
}

// ---- Placement -----------------------------------------------------------------------------

TEST(HeroPlacement, NewGamePlacesTheWarriorFor200Gold) {
  HeroFieldScene g;
  g.OnFirstActive();
  ASSERT_EQ(g.state().wallet.Gold, 500);
  ASSERT_EQ(g.state().UIManager.HeroUpnmber, 1);
  EXPECT_FALSE(g.row(0).Find("lock")->ownActive()) << "the one slot is free";

  // While the portrait is held, only position 12 lights up for the Warrior.
  g.Press(g.row(0).position());
  g.MoveTo(g.Position(3));
  g.Advance(0.6);
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(g.position(i).Get<engine::Image>()->alpha(), i == 12 ? 1.0f : 0.0f) << i;
  EXPECT_TRUE(g.drag(0).hero) << "the model follows the pointer";
  // Position 3 accepts the Warrior although only 12 was lit, so the highlight is a suggestion and
  // not a restriction.
  g.Release(g.Position(3));

  ASSERT_NE(g.heroAt(3), nullptr);
  EXPECT_EQ(g.heroAt(3)->Get<game::hero>()->IsMen, 0);
  EXPECT_EQ(g.heroAt(3)->localPosition(), engine::Vec2(0, 0));
  // The placed model has to take the pointer again, because later level-up drops and moves are
  // aimed at its body.
  EXPECT_TRUE(g.heroAt(3)->Get<engine::CanvasGroup>()->blocksPointer);
  EXPECT_EQ(g.state().wallet.Gold, 300);
  EXPECT_EQ(g.field().players.size(), 1u);
  EXPECT_TRUE(g.drag(0).IsHeroUp);
  // The single slot is now used up. The Warrior's own row stays open for level-up drops, while the
  // row of a class not yet placed gets the lock.
  EXPECT_FALSE(g.row(0).Find("lock")->ownActive());
  EXPECT_TRUE(g.row(1).Find("lock")->ownActive());
  // The model that followed the pointer must not remain beside the placed hero, so exactly one is
  // left.
  EXPECT_EQ(g.modelCount(), 1);
  g.Advance(0.6);
  EXPECT_FLOAT_EQ(g.position(12).Get<engine::Image>()->alpha(), 0.0f);
  EXPECT_NE(g.saveText().find("\"allheroes\":[{\"pos\":3,\"ismen\":0,\"level\":1"), std::string::npos) << g.saveText();
}

TEST(HeroPlacement, OtherClassesLightEveryFreePosition) {
  HeroFieldScene g;
  g.OnFirstActive();
  // The Warrior takes position 4, which must then stay dark for the Mage. The helper also raises
  // the slot limit, without which a second hero would be refused.
  PlaceHeroes(g, {{0, 4}});
  g.Press(g.row(2).position());
  g.MoveTo(g.Position(0));
  g.Advance(0.6);
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(g.position(i).Get<engine::Image>()->alpha(), i == 4 ? 0.0f : 1.0f) << i;
  g.Release(g.Position(0));
  EXPECT_NE(g.heroAt(0), nullptr);
}

struct RefusalCase {
  const char* what;
  double gold;
  // The stage at the moment of the drop. The heroes in placed are put down beforehand under a
  // higher limit, so a case can start with its slots already full.
  int stage;
  std::vector<std::pair<int, int>> placed;  // class, position
  int dragClass;
  int dropPosition;
  bool onBody;  // drop on the hero's "Player" body rather than the position's free corner
  std::string message;
  double goldAfter;
  // Whether the game is saved although the drop was refused. In these cases, drops refused by the
  // slot limit and level-ups that cannot be paid do not save, while the other refusals do.
  bool saves;
};

TEST(HeroPlacement, RefusedDropsChangeNothing) {
  // The order of the tests shows in which message wins. With the Warrior placed at stage 1, a
  // second Warrior fails both the slot test and the class test, and the slot message appears. At
  // stage 2 a slot is free, so the same drop gets as far as the class test. In the two cases where
  // the drop meets another class's hero there is no message at all.
  const RefusalCase cases[] = {
      {"placement the balance cannot pay", 199, 1, {}, 0, 3, false, "Insufficient Gold", 199, true},
      {"a balance between 50 and 200 is refused too", 60, 1, {}, 0, 3, false, "Insufficient Gold", 60, true},
      {"slot limit before the class test",
       1000,
       1,
       {{0, 3}},
       0,
       5,
       false,
       "New heroes can be added after Stage 1.",
       1000,
       false},
      {"slot limit at stage 2",
       1000,
       2,
       {{0, 3}, {1, 4}},
       2,
       5,
       false,
       "New heroes can be added after Stage 30.",
       1000,
       false},
      {"slot limit at stage 31",
       1000,
       31,
       {{0, 3}, {1, 4}, {2, 6}},
       3,
       5,
       false,
       "New heroes can be added after Stage 50.",
       1000,
       false},
      {"slot limit at stage 51",
       1000,
       51,
       {{0, 3}, {1, 4}, {2, 6}, {3, 7}},
       4,
       5,
       false,
       "New heroes can be added after Stage 80.",
       1000,
       false},
      {"five heroes at stage 81",
       1000,
       81,
       {{0, 3}, {1, 4}, {2, 6}, {3, 7}, {4, 8}},
       0,
       5,
       false,
       "This hero is already actively hunting in the field.",
       1000,
       false},
      {"one hero per class",
       1000,
       2,
       {{0, 3}},
       0,
       5,
       false,
       "This hero is already in the field hunting for you.",
       1000,
       true},
      {"another class's hero", 1000, 81, {{1, 3}}, 0, 3, true, "", 1000, true},
      {"an occupied position", 1000, 81, {{1, 3}}, 0, 3, false, "", 1000, true},
      {"the level-up drop the balance cannot pay", 99, 1, {{0, 3}}, 0, 3, true, "Insufficient Gold", 99, false},
  };
  for (const RefusalCase& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    // The preparation runs at stage 81 so that up to five heroes can be placed, whatever stage the
    // case itself is about.
    g.state().UIManager.CheckPoint = 81;
    g.ApplySlotLimit();
    for (const auto& [heroClass, pos] : c.placed) {
      // Exactly one fee, so every placement starts from the same balance and leaves nothing over.
      g.state().wallet.Gold = 200;
      g.DragRowTo(heroClass, g.Position(pos));
      ASSERT_NE(g.heroAt(pos), nullptr) << c.what;
    }
    g.state().UIManager.CheckPoint = c.stage;
    // The limit still stands at 5 from the preparation. It is put back to 1 before being derived
    // from the case's own stage, so that no case can keep the higher value.
    g.state().UIManager.HeroUpnmber = 1;
    g.ApplySlotLimit();
    g.state().wallet.Gold = c.gold;
    // The preparation itself shows prompts and saves the game. Both traces are wiped here, so what
    // is checked later comes from the one refused drop.
    g.ClearPrompt();
    g.ForgetSave();
    const int models = g.modelCount();
    const int players = static_cast<int>(g.field().players.size());

    // The drop point: the hero's body, or a position's corner that the body leaves free.
    engine::Vec2 at = g.Position(c.dropPosition) + engine::Vec2(40, 40);
    // Where the pointer lands decides what the drop means: on the body it concerns the hero
    // standing there, on the corner it concerns the position. The offset of 40 keeps clear of the
    // body in the middle.
    if (c.onBody) at = g.BodyOf(c.dropPosition);
    g.DragRowTo(c.dragClass, at);

    EXPECT_EQ(g.prompt(), c.message) << c.what;
    EXPECT_EQ(g.state().wallet.Gold, c.goldAfter) << c.what;
    // A refused drag has already created a model at the pointer, so the count shows whether it was
    // removed again.
    EXPECT_EQ(g.modelCount(), models) << c.what << ": the dragged model is gone";
    EXPECT_EQ(static_cast<int>(g.field().players.size()), players) << c.what;
    EXPECT_EQ(g.saved(), c.saves) << c.what;
  }
}

TEST(HeroPlacement, ExactlyTheFeePlacesTheHero) {
  HeroFieldScene g;
  g.OnFirstActive();
  // The fee is 200 and a balance equal to it must be enough; a strict comparison would refuse this
  // drop.
  g.state().wallet.Gold = 200;
  g.DragRowTo(0, g.Position(7));
  EXPECT_NE(g.heroAt(7), nullptr);
  EXPECT_EQ(g.state().wallet.Gold, 0);
}

TEST(HeroPlacement, ReleasesOverNothingOrTheCardAreaSaveNothing) {
  HeroFieldScene g;
  g.OnFirstActive();
  // The empty release comes first because saved() is not reset in between. In the opposite order
  // the save made by the second drop would still be seen here.
  g.DragRowTo(0, {700, 1270});  // nothing there
  EXPECT_EQ(g.modelCount(), 0);
  EXPECT_FALSE(g.saved());
  EXPECT_EQ(g.state().wallet.Gold, 500);
  // Dropping on another row places nothing and costs nothing, yet the game is saved. Only a
  // release that hits no object at all leaves the file alone.
  g.DragRowTo(0, g.row(3).position());  // another row: any other object
  EXPECT_EQ(g.modelCount(), 0);
  EXPECT_TRUE(g.saved());
  EXPECT_EQ(g.state().wallet.Gold, 500);
}

// ---- Level-up drops --------------------------------------------------------------------------

TEST(HeroPlacement, LevelUpDropAtTheShownPrice) {
  HeroFieldScene g;
  g.OnFirstActive();
  g.DragRowTo(0, g.Position(12));
  ASSERT_NE(g.heroAt(12), nullptr);
  EXPECT_EQ(g.row(0).Find("sprice")->Get<engine::Text>()->text(), "100");
  // The placement left 300, which would pay for the level without testing the border, so the
  // balance is cut to the price itself.
  g.state().wallet.Gold = 100;  // exactly the price shown
  g.ForgetSave();
  // Dragging the same portrait onto its own hero buys a level instead of placing a second one,
  // which is why no fee of 200 is taken and the number of players stays at one.
  g.DragRowTo(0, g.BodyOf(12));
  EXPECT_EQ(g.panel(0).level, 2);
  // One purchase has to reach every holder of the level: the panel, PlayerController, the model on
  // the field, the row's price and the save file. A holder left behind would go on showing level
  // 1.
  EXPECT_EQ(g.state().PlayerController.SwordTop, 2);
  EXPECT_EQ(g.state().wallet.Gold, 0);
  EXPECT_EQ(g.state().UIManager.SwordSprice, 200);
  EXPECT_EQ(g.row(0).Find("sprice")->Get<engine::Text>()->text(), "200");
  EXPECT_EQ(g.heroAt(12)->Get<game::hero>()->level, 2);
  EXPECT_NE(g.heroAt(12)->Find("Levelup(Clone)"), nullptr);
  EXPECT_EQ(g.field().players.size(), 1u);
  EXPECT_NE(g.saveText().find("\"level\":2"), std::string::npos);
  // The effect hangs on the hero as a child, so 1.6 s is just long enough to see it leave again.
  g.Advance(1.6);
  EXPECT_EQ(g.heroAt(12)->Find("Levelup(Clone)"), nullptr) << "the effect goes after 1.5 s";
}

TEST(HeroPlacement, LevelUpDropOfARebornClassShowsAndChargesTheSamePrice) {
  HeroFieldScene g;
  // The settings are opened and filled here, before OnFirstActive, so that the rebirths already
  // count when the first prices are worked out.
  g.prefs = std::make_unique<engine::Prefs>();
  g.prefs->Open(g.folder / "settings.json", &g.log);
  g.prefs->SetInt("0", 5);  // five rebirths: level L shown and charged at 1.1 x 100 L
  g.OnFirstActive();
  // The placement fee is not raised by rebirths: 200 still places the hero, though level 1 is
  // already charged 110 instead of 100.
  g.state().wallet.Gold = 200;
  g.DragRowTo(0, g.Position(12));
  ASSERT_EQ(g.state().UIManager.SwordSprice, 110);
  EXPECT_EQ(g.row(0).Find("sprice")->Get<engine::Text>()->text(), "110");

  // Short of the price shown: refused, nothing bought or saved.
  g.state().wallet.Gold = 109;
  g.ForgetSave();
  // A balance of 109 lies between the table price of 100 and the charge of 110, so only a test
  // against the charge refuses it.
  g.DragRowTo(0, g.BodyOf(12));
  EXPECT_EQ(g.prompt(), "Insufficient Gold");
  EXPECT_EQ(g.panel(0).level, 1);
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold, 109);
  EXPECT_FALSE(g.saved());

  // Exactly the price shown: the level is bought, and it costs what the row said.
  g.state().wallet.Gold = 110;
  g.DragRowTo(0, g.BodyOf(12));
  EXPECT_EQ(g.panel(0).level, 2);
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold, 0);
  ASSERT_EQ(g.state().UIManager.SwordSprice, 220);

  // Ten levels at once: each is tested against its charge (220, 330, then 440), so the
  // purchase stops before the balance would go below zero.
  g.state().UIManager.upGradeLevel = 10;
  // From level 2 the purchase takes 220 and 330, which leaves 600 - 550 = 50. The next charge of
  // 440 is not covered, so the hero stops at level 4 although ten levels were asked for.
  g.state().wallet.Gold = 600;
  g.DragRowTo(0, g.BodyOf(12));
  EXPECT_EQ(g.panel(0).level, 4);
  EXPECT_DOUBLE_EQ(g.state().wallet.Gold, 50);
}

TEST(HeroPlacement, LevelUpDropAtLevel100) {
  // The balance is tested before the top level: with 5 gold a hero at level 100 reports the
  // missing gold, and only a balance that could pay for another level gets to hear about the
  // maximum.
  for (const auto& [gold, message] : {std::pair{20000.0, "Max. Level"}, {5.0, "Insufficient Gold"}}) {
    HeroFieldScene g;
    g.OnFirstActive();
    g.DragRowTo(0, g.Position(12));
    g.panel(0).level = 100;
    // Setting the panel's level alone tells nobody else; this call publishes it before the drop is
    // judged.
    g.panel(0).ChageAttack();
    g.state().wallet.Gold = gold;
    g.ClearPrompt();
    g.DragRowTo(0, g.BodyOf(12));
    EXPECT_EQ(g.prompt(), message);
    EXPECT_EQ(g.panel(0).level, 100);
    EXPECT_EQ(g.state().wallet.Gold, gold);
  }
}

// ---- Moving placed heroes ---------------------------------------------------------------------

TEST(HeroPlacement, MovingAHero) {
  HeroFieldScene g;
  g.OnFirstActive();
  PlaceHeroes(g, {{0, 3}, {1, 5}});
  // The pointer is kept to prove that a move puts the same object elsewhere, not a copy made at
  // the new position.
  engine::Object* warrior = g.heroAt(3);

  // Onto a free position: it moves there, the same object, and the game is saved.
  g.ForgetSave();
  // The drag starts on the hero's body, not on its portrait, so it moves the hero and does not
  // level it. The target is the corner of the position.
  g.Drag(g.BodyOf(3), g.Position(9) + engine::Vec2(40, 40));
  EXPECT_EQ(g.heroAt(3), nullptr);
  EXPECT_EQ(g.heroAt(9), warrior);
  // The position relative to its new parent must be zero again, or the hero would stand off centre
  // by the distance it was dragged.
  EXPECT_EQ(warrior->localPosition(), engine::Vec2(0, 0));
  EXPECT_NE(g.saveText().find("{\"pos\":9,\"ismen\":0"), std::string::npos) << g.saveText();

  // Onto an occupied position: it goes back to its own, and the game is saved.
  g.ForgetSave();
  g.Drag(g.BodyOf(9), g.Position(5) + engine::Vec2(40, 40));
  // Heroes do not change places: the one being moved returns to position 9 and the one at 5 stays
  // where it is. The return still counts as a finished drop and saves the game.
  EXPECT_EQ(g.heroAt(9), warrior);
  EXPECT_NE(g.heroAt(5), nullptr);
  EXPECT_TRUE(g.saved());
  EXPECT_TRUE(warrior->Get<engine::CanvasGroup>()->blocksPointer);

  // Over nothing: back, nothing saved.
  g.ForgetSave();
  g.Drag(g.BodyOf(9), {700, 1270});
  EXPECT_EQ(g.heroAt(9), warrior);
  EXPECT_FALSE(g.saved());
  EXPECT_EQ(g.field().players.size(), 2u);

  // Switched off in the middle of a move (a charged skill), it goes straight back.
  g.Press(g.BodyOf(9));
  g.MoveTo(g.Position(0));
  // While it is held, the hero must really have left its position. If it had not, the return
  // checked below would be true without anything having happened.
  ASSERT_NE(g.heroAt(9), warrior);
  // Disabling the component has to bring the hero back at once, not when the pointer is released.
  // The release that follows finds no move in progress and must not place the hero on position 0.
  warrior->Get<game::ChangeEquip>()->SetEnabled(false);
  EXPECT_EQ(g.heroAt(9), warrior);
  g.Release(g.Position(0));
  EXPECT_EQ(g.heroAt(9), warrior);
  EXPECT_EQ(g.heroAt(0), nullptr);
}

// ---- Prices and the slot limit ------------------------------------------------------------------

TEST(HeroPrices, FromTheLevelTableAndRebirths) {
  struct Case {
    int rebirths, level;  // the test table's level L costs 100 x L
    double price;
    std::string text;
  };
  // The price shown is what the next level is charged: (rebirths / 50 + 1) x the table.
  const Case cases[] = {{3, 10, 1060, "1.06K"}, {1, 1, 102, "102"}, {0, 55, 5500, "5.5K"}};
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    // Only the setting is written, not the panel's reincarnate field, and the expected price shows
    // that ChangeSprice takes the rebirths from the settings when it is called.
    g.prefs->SetInt("2", c.rebirths);
    g.state().PlayerController.MageTop = c.level;
    g.panel(2).level = c.level;
    g.ui().ChangeSprice();
    EXPECT_DOUBLE_EQ(g.state().UIManager.MageSprice, c.price);
    EXPECT_EQ(g.row(2).Find("sprice")->Get<engine::Text>()->text(), c.text);
  }
  HeroFieldScene g;
  g.OnFirstActive();
  // At level 100 there is no next level to buy, so the row shows a word in place of a price.
  g.state().PlayerController.AssassinTop = 100;
  g.panel(4).level = 100;
  g.ui().ChangeSprice();
  EXPECT_EQ(g.row(4).Find("sprice")->Get<engine::Text>()->text(), "MAX");
}

TEST(HeroSlots, LimitByStageWithItsPrompt) {
  struct Case {
    int stage;
    int limit;
    std::string prompt;
  };
  // Both ends of each range are listed: the limit is 1 at stage 1, 2 from stage 2 to 30, 3 to 50,
  // 4 to 80 and 5 from 81 on. A boundary stage such as 30 still has the old limit, because the new
  // slot opens once that stage is cleared.
  const Case cases[] = {
      {1, 1, ""},
      {2, 2, "Yo! You got me a partner already? I need a girl.PS: I hope it's not that old man."},
      {30, 2, "Yo! You got me a partner already? I need a girl.PS: I hope it's not that old man."},
      {31, 3, "I want a new partner."},
      {50, 3, "I want a new partner."},
      {51, 4, "The monsters are getting stronger. We need backup."},
      {80, 4, "The monsters are getting stronger. We need backup."},
      {81, 5, "Our damage can't keep up! Summon the best fifth man."},
      {500, 5, "Our damage can't keep up! Summon the best fifth man."},
  };
  for (const Case& c : cases) {
    HeroFieldScene g;
    g.OnFirstActive();
    g.ClearPrompt();
    g.state().UIManager.CheckPoint = c.stage;
    g.ApplySlotLimit();
    EXPECT_EQ(g.state().UIManager.HeroUpnmber, c.limit) << c.stage;
    EXPECT_EQ(g.prompt(), c.prompt) << c.stage;
  }
}

TEST(HeroSlots, LockMarkersTellWhenTheNextSlotOpens) {
  HeroFieldScene g;
  g.OnFirstActive();
  g.DragRowTo(0, g.Position(12));
  auto marks = [&] {
    std::string s;
    for (int c = 0; c < 5; ++c) {
      const bool lock = g.row(c).Find("lock")->ownActive();
      engine::Object* icon = g.row(c).Find("levelicon");
      // One letter for each row: L is a lock with the stage marker, l a lock without it, and a dot
      // a row with neither. The question mark stands for a marker without a lock, a state that no
      // check here expects.
      s += lock ? (icon->ownActive() ? 'L' : 'l') : (icon->ownActive() ? '?' : '.');
    }
    return s;
  };
  EXPECT_EQ(marks(), ".llll");  // stage 1: the limit stays 1, no marker

  // Stage 1 cleared with one hero placed: a slot is free, so no row is locked.
  g.ClearPrompt();
  g.state().UIManager.CheckPoint = 2;
  g.ApplySlotLimit();
  EXPECT_EQ(g.prompt(), "Yo! You got me a partner already? I need a girl.PS: I hope it's not that old man.");
  EXPECT_EQ(marks(), ".....");

  // The second placement fills the slots: the unplaced rows show when the next opens.
  g.DragRowTo(1, g.Position(4));
  // Two heroes fill the two slots of stage 2, so the three remaining rows are locked. Their marker
  // names stage 30, the last one with this limit.
  EXPECT_EQ(marks(), "..LLL");
  EXPECT_EQ(g.row(2).Find("levelicon")->Get<engine::Image>()->sprite(), "Sprite/level30");

  // The helper supplies the fee for each of these three and raises the limit to 5. With all
  // classes placed there is no later slot to announce, and the markers must disappear.
  PlaceHeroes(g, {{2, 6}, {3, 7}, {4, 8}});
  g.state().UIManager.CheckPoint = 90;
  g.ApplySlotLimit();
  EXPECT_EQ(marks(), ".....");
}

// ---- Saved heroes ------------------------------------------------------------------------------

TEST(HeroSave, HeroesAtPositions3And12ComeBackWithTheirPanels) {
  HeroFieldScene g;
  g.OnFirstActive();
  g.state().UIManager.CheckPoint = 2;
  g.ApplySlotLimit();
  // The Warrior is placed first but at the higher position. The save lists heroes by position, so
  // the entry for position 3 comes first in the text below.
  g.DragRowTo(0, g.Position(12));
  g.DragRowTo(1, g.Position(3));
  // Two placements have used 400 of the 500, so the balance is set anew. The level-up then costs
  // 100, which makes the 900 found in the save.
  g.state().wallet.Gold = 1000;
  g.DragRowTo(0, g.BodyOf(12));  // Warrior level 2
  g.panel(1).damage = 7;
  g.panel(1).PctSkill = 4;
  // The wave time does not appear in the saved text; giving it a value other than zero makes the
  // check for 0 after the restart mean something.
  g.state().UIManager.WaveTime = 6;
  g.ui().SaveByJson();
  EXPECT_EQ(
      g.saveText(),
      "{\"Gold\":900.0,\"CheckPoint\":2,\"allheroes\":["
      "{\"pos\":3,\"ismen\":1,\"level\":1,\"damage\":7,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":4},"
      "{\"pos\":12,\"ismen\":0,\"level\":2,\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}]}");

  // From here on everything comes from the save file and the settings. Objects fetched before the
  // restart must not be used any more, so each check asks the scene again.
  g.Restart();
  ASSERT_NE(g.heroAt(3), nullptr);
  ASSERT_NE(g.heroAt(12), nullptr);
  EXPECT_EQ(g.heroAt(3)->Get<game::hero>()->IsMen, 1);
  EXPECT_EQ(g.heroAt(12)->Get<game::hero>()->IsMen, 0);
  EXPECT_EQ(g.modelCount(), 2);
  EXPECT_EQ(g.field().players.size(), 2u);
  EXPECT_EQ(g.panel(0).level, 2);
  EXPECT_EQ(g.state().PlayerController.SwordTop, 2);
  EXPECT_EQ(g.panel(1).damage, 7);
  EXPECT_EQ(g.state().PlayerController.ShoterSkillUp, 4);
  // Attack 10 at level 1, damage talent 7 and PctDamage 1. The sum shows that the restored talents
  // were also published, not just written into the panel.
  EXPECT_EQ(g.state().PlayerController.ShotertTopAttack, 10 + 7 + 1);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(g.drag(c).IsHeroUp, c <= 1) << c;
    // Stage 2 has two slots and both are taken again, so the rows of the three other classes have
    // to be locked after loading as well.
    EXPECT_EQ(g.row(c).Find("lock")->ownActive(), c > 1) << c;
  }
  EXPECT_EQ(g.state().UIManager.WaveTime, 0);
  EXPECT_EQ(g.state().wallet.Gold, 900);
  EXPECT_EQ(g.state().UIManager.HeroUpnmber, 2);
  // A restored class refuses a second placement; its level-up drop works as before.
  g.state().UIManager.CheckPoint = 81;
  g.ApplySlotLimit();
  g.ClearPrompt();
  g.DragRowTo(0, g.Position(0));
  EXPECT_EQ(g.prompt(), "This hero is already in the field hunting for you.");
  g.DragRowTo(0, g.BodyOf(12));
  EXPECT_EQ(g.panel(0).level, 3);
}

TEST(HeroSave, EntriesTheGameCannotPlaceAreSkipped) {
  HeroFieldScene g;
  auto entry = [](int pos, int ismen, int level) {
    return "{\"pos\":" + std::to_string(pos) + ",\"ismen\":" + std::to_string(ismen) +
           ",\"level\":" + std::to_string(level) +
           ",\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}";
  };
  // Four entries of which one can be used: class 7 does not exist, and positions 20 and -1 lie
  // outside 0 to 14. The good one stands third, so loading has to go on after an entry it cannot
  // use.
  testing_support::PutFile(g.savePath(), "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":[" + entry(5, 7, 9) + "," +
                                             entry(20, 2, 30) + "," + entry(8, 4, 12) + "," + entry(-1, 3, 5) + "]}");
  g.OnFirstActive();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(g.heroAt(i) != nullptr, i == 8) << i;
  EXPECT_EQ(g.panel(4).level, 12);
  // A skipped entry must leave no trace: its level 30 must not reach the Mage's panel although
  // class 2 itself is valid.
  EXPECT_EQ(g.panel(2).level, 1) << "the Mage outside the field is not restored";
  EXPECT_EQ(g.panel(3).level, 1);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.drag(c).IsHeroUp, c == 4) << c;
  EXPECT_TRUE(g.LogHas("position 20"));
  EXPECT_TRUE(g.LogHas("position -1"));
  // The rest of the file is still used, so the stage is 40 and the limit that follows from it is
  // 3.
  EXPECT_EQ(g.state().UIManager.CheckPoint, 40);
  EXPECT_EQ(g.state().UIManager.HeroUpnmber, 3);
}

// A hand-edited or damaged file may lose keys: only what is missing is lost.
TEST(HeroSave, ARecordLackingAKeyCostsOnlyThatKey) {
  HeroFieldScene g;
  testing_support::PutFile(
      g.savePath(),
      "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":["
      "{\"pos\":2,\"ismen\":0,\"damage\":4,\"PctDamage\":2,\"crit\":3,\"PctCrit\":2,\"PctSkill\":5},"
      "{\"pos\":6,\"ismen\":1,\"level\":7,\"damage\":\"x\",\"PctDamage\":2},"
      "{\"ismen\":2,\"level\":9},"
      "{\"pos\":9,\"level\":3},"
      "{\"pos\":10.5,\"ismen\":3,\"level\":3},"
      "5,"
      "{\"pos\":11,\"ismen\":4,\"level\":12,\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,"
      "\"PctSkill\":1}]}");
  g.OnFirstActive();
  // Position and class are the two keys an entry cannot do without. Missing levels or talents
  // count as 1, and a value of the wrong type, such as the text "x" for damage, is treated like a
  // missing one.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(g.heroAt(i) != nullptr, i == 2 || i == 6 || i == 11) << i;
  EXPECT_EQ(g.panel(0).level, 1);
  EXPECT_EQ(g.panel(0).damage, 4);
  EXPECT_EQ(g.panel(0).PctSkill, 5);
  EXPECT_EQ(g.panel(1).level, 7);
  EXPECT_EQ(g.panel(1).damage, 1);
  EXPECT_EQ(g.panel(1).PctDamage, 2);
  EXPECT_EQ(g.panel(1).PctSkill, 1);
  EXPECT_EQ(g.panel(4).level, 12);
  EXPECT_EQ(g.state().wallet.Gold, 700.0);
  EXPECT_EQ(g.state().UIManager.CheckPoint, 40);
  // The file is still readable JSON, so it must not be set aside as corrupt. That would lose the
  // gold, the stage and the three usable heroes.
  EXPECT_FALSE(std::filesystem::exists(g.savePath() + ".corrupt-1"));
  // The log numbers entries from zero and counts the skipped ones too, so an index leads straight
  // to the place in the file. All keys missing from one entry are named in a single line.
  EXPECT_TRUE(g.LogHas("allheroes[0] lacks a usable \"level\"; counted as level 1"));
  EXPECT_TRUE(g.LogHas("allheroes[1] lacks a usable \"damage\", \"crit\", \"PctCrit\", \"PctSkill\""));
  EXPECT_TRUE(g.LogHas("allheroes[2] has no \"pos\"; skipped"));
  EXPECT_TRUE(g.LogHas("allheroes[3] has no \"ismen\"; skipped"));
  EXPECT_TRUE(g.LogHas("allheroes[4] has an unusable \"pos\" (10.5); skipped"));
  EXPECT_TRUE(g.LogHas("allheroes[5] is not a record; skipped"));
}

// The field holds one hero per position; a file that lists more keeps the first of each.
TEST(HeroSave, HeroesSharingAPositionKeepTheFirst) {
  HeroFieldScene g;
  // The text has the same keys in the same order as the game writes them, so this helper serves
  // both as input and as the expected result of the next save.
  auto entry = [](int pos, int ismen, int level) {
    return "{\"pos\":" + std::to_string(pos) + ",\"ismen\":" + std::to_string(ismen) +
           ",\"level\":" + std::to_string(level) +
           ",\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}";
  };
  std::string heroes = entry(3, 0, 5) + "," + entry(7, 3, 6);
  // Ten more on the same two positions, of every class: a dozen records show the rule and
  // that the skipped ones are told in one line, not one each.
  for (int i = 0; i < 10; ++i) heroes += "," + entry(i % 2 ? 3 : 7, i % 5, 9);
  testing_support::PutFile(g.savePath(), "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":[" + heroes + "]}");
  g.OnFirstActive();
  EXPECT_EQ(g.modelCount(), 2);
  ASSERT_NE(g.heroAt(3), nullptr);
  ASSERT_NE(g.heroAt(7), nullptr);
  EXPECT_EQ(g.heroAt(3)->Get<game::hero>()->IsMen, 0);
  EXPECT_EQ(g.heroAt(7)->Get<game::hero>()->IsMen, 3);
  // The repeated records all carry level 9. Levels 5 and 6 on the panels show that a skipped
  // record is not applied to its class, even where class and position both match a hero already
  // placed.
  EXPECT_EQ(g.panel(0).level, 5);
  EXPECT_EQ(g.panel(3).level, 6);
  EXPECT_TRUE(g.LogHas("10 heroes skipped: the position was already taken"));
  EXPECT_EQ(g.LogCount("skipped: the position was already taken"), 1);

  // The next save keeps both heroes.
  g.ui().SaveByJson();
  // The duplicates are gone from the new file, so loading it again would have nothing left to
  // skip.
  EXPECT_EQ(g.saveText(),
            "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":[" + entry(3, 0, 5) + "," + entry(7, 3, 6) + "]}");
}

TEST(HeroSave, AFreeSlotAtStartUpLeavesEveryRowOpen) {
  HeroFieldScene g;
  testing_support::PutFile(g.savePath(),
                           "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":[{\"pos\":2,\"ismen\":0,\"level\":3,"
                           "\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}]}");
  g.OnFirstActive();
  g.Step();
  // Stage 40 allows three heroes and the file has one. This is checked first, since a lower limit
  // would rightly lock the rows examined below.
  ASSERT_EQ(g.state().UIManager.HeroUpnmber, 3);
  for (int c = 0; c < 5; ++c) {
    EXPECT_FALSE(g.row(c).Find("lock")->ownActive()) << c;
    EXPECT_FALSE(g.row(c).Find("levelicon")->ownActive()) << c;
  }
  EXPECT_EQ(g.prompt(), "I want a new partner.");
}

TEST(HeroSave, AFullFieldAtStartUpShowsTheNextSlotOnTheUnplacedRows) {
  HeroFieldScene g;
  std::string heroes;
  // Three heroes fill the three slots of stage 40. They belong to classes 0, 3 and 1, so the rows
  // of classes 2 and 4 are the ones left without a hero.
  for (const auto& [pos, ismen] : {std::pair{2, 0}, {6, 3}, {9, 1}})
    heroes += std::string(heroes.empty() ? "" : ",") + "{\"pos\":" + std::to_string(pos) +
              ",\"ismen\":" + std::to_string(ismen) +
              ",\"level\":3,\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}";
  testing_support::PutFile(g.savePath(), "{\"Gold\":700.0,\"CheckPoint\":40,\"allheroes\":[" + heroes + "]}");
  g.OnFirstActive();
  // The rows are read after one frame has run, so that they show their settled state and not one
  // from the middle of start-up.
  g.Step();
  for (int c = 0; c < 5; ++c) {
    const bool placed = c == 0 || c == 1 || c == 3;
    EXPECT_EQ(g.row(c).Find("lock")->ownActive(), !placed) << c;
    EXPECT_EQ(g.row(c).Find("levelicon")->ownActive(), !placed) << c;
    if (!placed) {
      // The next slot opens after stage 50, so that is the picture expected while the limit is 3.
      EXPECT_EQ(g.row(c).Find("levelicon")->Get<engine::Image>()->sprite(), "Sprite/level50") << c;
    }
  }
}

// ---- Cards -------------------------------------------------------------------------------------

TEST(CardRefresher, DrawTables) {
  using D = game::CardDraw;
  struct Case {
    int a, b;
    D::Kind kind;
    int heroId;
    std::string medicine;
    int skill;
  };
  // The first roll picks a table and the second an entry in it. The borders at 800, 950 and 1000
  // are tested from both sides: a second roll around 30 gives power up to 30 and Exp from 31 once
  // the first roll is above 800. Beyond 1000 no card is drawn.
  const Case first[] = {
      {1, 2, D::Hero, 1, "", 0},
      {800, 3, D::Hero, 2, "", 0},
      {1, 5, D::Medicine, -1, "Exp", 0},
      {400, 90, D::Medicine, -1, "power", 0},
      {800, 91, D::Skill, -1, "", 3},
      {801, 30, D::Medicine, -1, "power", 0},
      {950, 31, D::Medicine, -1, "Exp", 0},
      {900, 100, D::Skill, -1, "", 2},
      {951, 50, D::Medicine, -1, "Exp", 0},
      {1000, 51, D::Medicine, -1, "", 0},
      {960, 71, D::Skill, -1, "", 0},
      {999, 81, D::Medicine, -1, "Exp", 0},
      {1001, 1, D::None, -1, "", 0},
  };
  for (const Case& c : first) {
    D d = game::CardManger::DrawFirst(c.a, c.b);
    EXPECT_EQ(d.kind, c.kind) << c.a << "/" << c.b;
    EXPECT_EQ(d.heroId, c.heroId) << c.a << "/" << c.b;
    // A draw may name no medicine child, in which case the pointer can be null. A std::string must
    // not be built from null, so null is turned into an empty text and the two count as equal
    // here.
    EXPECT_EQ(d.medicineChild ? d.medicineChild : "", c.medicine) << c.a << "/" << c.b;
    EXPECT_EQ(d.skillIndex, c.skill) << c.a << "/" << c.b;
  }
  // One side is a std::string so that the characters are compared; two plain pointers would be
  // compared by address.
  EXPECT_EQ(game::CardManger::DrawSecond(19, 0).medicineChild, std::string("Exp"));
  EXPECT_EQ(game::CardManger::DrawSecond(20, 0).medicineChild, std::string("power"));
  // For a first roll of 35 the second one matters: at 9 there is no hero id, and from 10 on
  // showShoter is set.
  EXPECT_EQ(game::CardManger::DrawSecond(35, 9).heroId, -1);
  EXPECT_TRUE(game::CardManger::DrawSecond(35, 10).showShoter);
  EXPECT_EQ(game::CardManger::DrawSecond(60, 0).kind, D::Skill);
}

TEST(CardRefresher, SpawnsCardsWithTheirPictures) {
  HeroFieldScene g;
  g.OnFirstActive();
  engine::Object* holder = g.scene->CreateObject("CardHolder", g.scene->Find("Canvas"));
  auto* cards = holder->Add<game::CardManger>();
  cards->heronumber = 0;
  for (int i = 0; i < 40; ++i) {
    cards->Refreshcard();
    cards->Refreshcard1();
  }
  g.Step();
  int hero = 0, medicine = 0, skill = 0;
  for (int i = 0; i < holder->childCount(); ++i) {
    engine::Object* card = holder->child(i);
    // Each card sits at the origin of its holder, so a spawn that kept the prefab's own offset
    // would show here.
    EXPECT_EQ(card->localPosition(), engine::Vec2(0, 0));
    if (card->name() == "hero(Clone)") ++hero;
    if (card->name() == "Medicine(Clone)") ++medicine;
    if (card->name() == "Skill(Clone)") ++skill;
  }
  EXPECT_EQ(hero + medicine + skill, 80) << "with no weight for no card every call spawns one";
  // Medicine and skill cards are each required at least once among the 80. Hero cards are counted
  // in the sum only, and a run without one is accepted.
  EXPECT_GT(medicine, 0);
  EXPECT_GT(skill, 0);

  // The hero card's picture follows its class level.
  const std::pair<int, std::string> pictures[] = {
      {5, "Sprite/shoter_1"}, {15, "Sprite/shoter_2"}, {21, "Sprite/shoter_3"}};
  for (const auto& [level, sprite] : pictures) {
    g.state().PlayerController.ShoterTop = level;
    engine::Object* card = g.scene->Spawn("Prefabs/card/hero", holder);
    // The class is set after spawning but before the frame runs, so the picture chosen in that
    // frame belongs to class 1.
    card->Get<game::HeroCard>()->HeroId = 1;
    g.Step();
    EXPECT_EQ(card->Find("hero")->Get<engine::Image>()->sprite(), sprite) << level;
  }
}

}  // namespace
