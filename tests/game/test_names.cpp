// The names the game and its scene content share: every template the game spawns is one the
// shipped content registers, every scene object the game finds is one the main scene has,
// and each hero class reads its own columns of the tables.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/scene/ad_overlay.h"
#include "engine/resources.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "tests/game/game_scene.h"

namespace {

// Works on a bare Resources, with no scene built, so a pass proves registration and nothing about
// a template's parts. Those are checked by spawning copies in a later test.
TEST(Names, TheShippedContentRegistersEveryTemplateTheGameSpawns) {
  engine::Resources resources;
  content::RegisterTemplates(resources);
  using namespace game::templates;
  // The list is kept by hand: a new template constant is not covered until it is added here.
  std::vector<std::string> paths = {
      kSwordStrike,       kArrow,          kMageBolt,   kFireball,         kBottle,
      kAssassinStrike,    kGoldDrop,       kBossCome,   kLevelup,          kFireEffect,
      kWindEffect,        kHeroCard,       kSkillCard,  kMedicineCard,     kTreasureBox,
      kSettingPanel,      kViolentEffect,  kWildEffect, kAchievementPanel, kAdvertisingPanel,
      kAdvertisingPanel2, kAchievementItem};
  // Hero and boss paths come from functions of an index, so loops add them. The boss count is a
  // plain 3 here, so a further boss needs this bound raised.
  for (int c = 0; c < game::kHeroClassCount; ++c) paths.push_back(game::HeroModelTemplate(c));
  for (int b = 0; b < 3; ++b) paths.push_back(BossTemplate(b));
  for (const std::string& path : paths) EXPECT_NE(resources.FindTemplate(path), nullptr) << path;
}

TEST(Names, EveryNamedSceneObjectIsInTheMainScene) {
  testing_support::GameScene g;
  g.OnFirstActive();
  const std::vector<std::string> paths = game::objects::MainScenePaths();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  EXPECT_GT(paths.size(), 20u);
  for (const std::string& path : paths) EXPECT_NE(g.scene->Find(path), nullptr) << path;
  // Parts found under objects the game manager is given, not found by name itself.
  game::UIManager& ui = g.ui();
  // Asserted, because the lines below dereference both; a null here must end the test and not
  // crash it.
  ASSERT_TRUE(ui.PromptImg && ui.SkillShow);
  EXPECT_NE(ui.PromptImg->Find(game::objects::kCaption), nullptr);
  EXPECT_NE(ui.SkillShow->Find(game::objects::kCaption), nullptr);
  // The loop holds pointers to the UI manager's own references. Each icon is looked for from the
  // parent of the timer's text, so moving a text to another parent can fail this even when both
  // objects still exist.
  for (const engine::Ref<engine::Text>* timer : {&ui.MoreGoldTxt, &ui.AtteckSpeedTxt, &ui.AtteckTxt}) {
    ASSERT_TRUE(*timer);
    EXPECT_NE((*timer)->object().parent()->Find(game::objects::kBoostTimerIcon), nullptr) << (*timer)->object().path();
  }
}

TEST(Names, EveryNamedPartOfASpawnedTemplateIsThere) {
  testing_support::GameScene g;
  g.OnFirstActive();
  using namespace game::templates;
  using game::objects::Path;
  engine::Object& canvas = g.Find(game::objects::kCanvas);
  struct Case {
    const char* path;
    const char* copyName;  // what a copy is looked for by, or null
    std::vector<std::string> parts;
  };
  // Path joins names into one nested path, so a part is found only if each parent on the way has
  // its expected name too. The treasure box lists no parts: for it, just the spawn and the name of
  // the copy are checked.
  const Case cases[] = {
      {kAchievementPanel,
       kAchievementPanelCopy,
       {kAchievementClose, Path({kAchievementList, kAchievementRows}),
        Path({kAchievementNotice, kAchievementNoticeText}),
        Path({kAchievementTabs, kAchievementTabNames[0], kAchievementTabDots[0]}),
        Path({kAchievementTabs, kAchievementTabNames[1], kAchievementTabDots[1]}),
        Path({kAchievementTabs, kAchievementTabNames[2], kAchievementTabDots[2]})}},
      {kAchievementItem,
       nullptr,
       {kItemText, Path({kItemProgress, kItemProgressText}), Path({kItemUnclaimed, kItemGold}),
        Path({kItemUnclaimed, kItemStones}), Path({kItemUnclaimed, kItemClaim}),
        Path({kItemUnclaimed, kItemClaimDouble}), kItemClaimed}},
      {kAdvertisingPanel, nullptr, {kOfferWatch, kOfferFree, kOfferClose}},
      {kAdvertisingPanel2, kAdvertisingPanel2Copy, {kOfferWatch, kOfferFree, kOfferClose}},
      {kTreasureBox, kTreasureBoxCopy, {}},
      {kHeroCard, nullptr, {kHeroCardPicture, kHeroCardArcherRibbon}},
      {kSkillCard, nullptr, {kSpeedFace, kDamageFace, kGoldFace, kArcherFace, kWarriorFace}},
  };
  for (const Case& c : cases) {
    // Copies pile up under the canvas during the loop. Parts are looked up from the returned copy
    // itself, so one left by an earlier case cannot satisfy a later one.
    const engine::Object* copy = g.scene->Spawn(c.path, &canvas);
    ASSERT_NE(copy, nullptr) << c.path;
    // The null check is needed: comparing a std::string with a null char pointer is undefined.
    if (c.copyName) {
      EXPECT_EQ(copy->name(), c.copyName);
    }
    for (const std::string& part : c.parts) EXPECT_NE(copy->Find(part), nullptr) << c.path << " " << part;
  }
  // The settings dialog's parts sit deeper; it looks for them anywhere inside.
  const engine::Object* settings = g.scene->Spawn(kSettingPanel, &canvas);
  ASSERT_NE(settings, nullptr);
  // The close button must be at its exact path, while the three parts below may sit at any depth.
  // Moving one of those within the dialog keeps the test passing; moving the button does not.
  EXPECT_NE(settings->Find(kSettingClose), nullptr);
  for (const char* part : {kSettingStorage, kSettingCodeFiles, kSettingCodeHint})
    EXPECT_NE(settings->FindDescendant(part), nullptr) << part;
  for (int heroClass = 0; heroClass < game::kHeroClassCount; ++heroClass) {
    const engine::Object* model = g.scene->Spawn(game::HeroModelTemplate(heroClass), &canvas);
    ASSERT_NE(model, nullptr) << heroClass;
    for (const char* part : {kHeroBody, kHeroChargeBar, kHeroDragStart, kHeroDragMarker})
      EXPECT_NE(model->Find(part), nullptr) << heroClass << " " << part;
  }
  // The simulated host's advertisement, which the autoplayer closes once watched.
  content::AdOverlay overlay = content::BuildAdOverlay(canvas);
  // Compares addresses: the path must lead to the very object that holds the overlay's close
  // button, not just to some object of that name.
  EXPECT_EQ(g.scene->Find(Path({content::kAdOverlayName, content::kAdOverlayClose})), &overlay.close->object());
}

TEST(Names, EveryNamedPartOfEachHeroPanelIsInTheMainScene) {
  testing_support::GameScene g;
  g.OnFirstActive();
  for (int c = 0; c < game::kHeroClassCount; ++c) {
    const std::vector<std::string> paths = game::objects::HeroPanelPaths(c);
    // As with the main scene's list, a short or empty result must fail here and not slip through
    // the loop.
    EXPECT_GT(paths.size(), 50u);
    for (const std::string& path : paths) EXPECT_NE(g.scene->Find(path), nullptr) << path;
  }
}

TEST(Names, EachClassReadsItsOwnColumns) {
  // Every column its own value: tens by class in the level table's declaration order
  // (Warrior, Mage, Archer, Assassin, Alchemy), units by kind of column.
  game::HeroLevel level;
  level.swordsmen_v = 1, level.swordmen_s = 2, level.swordmen_atk = 3;
  level.mage_v = 11, level.mage_s = 12, level.mage_atk = 13;
  level.shoter_v = 21, level.shoter_s = 22, level.shoter_atk = 23;
  level.thieves_v = 31, level.thieves_s = 32, level.thieves_atk = 33;
  level.alchemist_v = 41, level.alchemist_s = 42, level.alchemist_atk = 43;
  game::HeroUpStar star;
  star.buff_0 = 100, star.buff_1 = 101, star.buff_2 = 102, star.buff_3 = 103, star.buff_4 = 104;

  struct Case {
    int heroClass;
    int crit, interval, attack;
  };
  // Class numbers do not follow the table's declaration order. Class 1 expects 21, 22, 23 from the
  // shoter columns, though mage is declared second; an accessor that went by declaration order
  // would return 11 for its crit column and fail. Classes 3 and 4 are swapped in the same way.
  const Case cases[] = {{0, 1, 2, 3}, {1, 21, 22, 23}, {2, 11, 12, 13}, {3, 41, 42, 43}, {4, 31, 32, 33}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::CritChanceColumn(level, c.heroClass), c.crit) << c.heroClass;
    EXPECT_EQ(game::IntervalColumn(level, c.heroClass), c.interval) << c.heroClass;
    EXPECT_EQ(game::AttackColumn(level, c.heroClass), c.attack) << c.heroClass;
    // The star columns do go by class number: class 3 expects 103, the value put in buff_3.
    EXPECT_EQ(game::StarBonusColumn(star, c.heroClass), 100 + c.heroClass) << c.heroClass;
  }
  // One past the last class and one below the first: a bad class number must throw and not read
  // some other class's column.
  EXPECT_THROW(game::AttackColumn(level, 5), std::out_of_range);
  EXPECT_THROW(game::StarBonusColumn(star, -1), std::out_of_range);
}

}  // namespace
