/*
 * Turns class numbers, monster numbers and object names into the strings and table columns by
 * which the game looks things up. Whatever depends on a hero class goes through one constant
 * table, read through a single range-checked accessor, so a bad class number throws instead of
 * reading past the end. Scene paths are joined from names by one helper, and the full list of them
 * is built afresh on each call. No state is kept between calls.
 */
#include "game/core/names.h"

#include <stdexcept>

namespace game {

namespace {

// One row per class: its names and its columns in the two tables.
struct HeroClassEntry {
  HeroClassNames names;
  // Pointers to members: each says which int field to read and is applied to the record the caller
  // passes, so the table holds no level data itself.
  int HeroLevel::*critChance;
  int HeroLevel::*interval;
  int HeroLevel::*attack;
  int HeroUpStar::*starBonus;
};

// A row's position is its class number, so rows cannot be reordered. The three HeroLevel pointers
// share one type, in the order chance, interval, attack: two swapped by mistake would still
// compile and read the wrong column.
const HeroClassEntry kClasses[kHeroClassCount] = {
    {{"Warrior", "swordsmen", "sword"},
     &HeroLevel::swordsmen_v,
     &HeroLevel::swordmen_s,
     &HeroLevel::swordmen_atk,
     &HeroUpStar::buff_0},
    {{"Archer", "shoter", "shoter"},
     &HeroLevel::shoter_v,
     &HeroLevel::shoter_s,
     &HeroLevel::shoter_atk,
     &HeroUpStar::buff_1},
    {{"Mage", "mage", "mage"}, &HeroLevel::mage_v, &HeroLevel::mage_s, &HeroLevel::mage_atk, &HeroUpStar::buff_2},
    {{"Alchemy", "alchemist", "alchemist"},
     &HeroLevel::alchemist_v,
     &HeroLevel::alchemist_s,
     &HeroLevel::alchemist_atk,
     &HeroUpStar::buff_3},
    {{"Assassin", "assassin", "assassin"},
     &HeroLevel::thieves_v,
     &HeroLevel::thieves_s,
     &HeroLevel::thieves_atk,
     &HeroUpStar::buff_4},
};

// The check must come before the indexing: class 5 or -1 throws std::out_of_range, and NamesOf and
// the column readers let that through to their callers.
const HeroClassEntry& EntryOf(int heroClass) {
  if (!IsHeroClass(heroClass)) throw std::out_of_range("no hero class " + std::to_string(heroClass));
  return kClasses[heroClass];
}

}  // namespace

// The number is not checked against the registered templates; 7 simply gives "Prefabs/monster/7".
std::string templates::MonsterTemplate(int number) { return kMonsterFolder + std::to_string(number); }
std::string templates::BossTemplate(int index) {
  if (index < 0 || index >= 3) throw std::out_of_range("no boss " + std::to_string(index));
  return std::string(kMonsterFolder) + kBossNames[index];
}

const HeroClassNames& NamesOf(int heroClass) { return EntryOf(heroClass).names; }

std::string HeroModelTemplate(int heroClass) {
  return templates::kHeroModelFolder + std::string(NamesOf(heroClass).model);
}

int SpriteBand(int level) { return level <= 24 ? 1 : level <= 49 ? 2 : 3; }

// The band goes in unchecked. For class 0 at level 30, SpriteBand gives 2 and the result is
// "Sprite/sword_2".
std::string PortraitSprite(int heroClass, int band) {
  return std::string("Sprite/") + NamesOf(heroClass).sprite + "_" + std::to_string(band);
}

std::string ClassIconSprite(int heroClass, int band) {
  return std::string("Sprite/") + NamesOf(heroClass).sprite + "Icon_" + std::to_string(band);
}

// The class's member pointer is applied to the record, so class 4 reads thieves_v here.
int CritChanceColumn(const HeroLevel& record, int heroClass) { return record.*EntryOf(heroClass).critChance; }
int IntervalColumn(const HeroLevel& record, int heroClass) { return record.*EntryOf(heroClass).interval; }
int AttackColumn(const HeroLevel& record, int heroClass) { return record.*EntryOf(heroClass).attack; }
int StarBonusColumn(const HeroUpStar& record, int heroClass) { return record.*EntryOf(heroClass).starBonus; }

namespace objects {

std::string Path(std::initializer_list<std::string_view> names) {
  std::string path;
  for (std::string_view name : names) {
    // A slash goes in before a name only once the path has text, so "a" and "b" give "a/b". A name
    // may itself hold slashes, as kMenuEntries does.
    if (!path.empty()) path += '/';
    path += name;
  }
  return path;
}

std::string FieldPositionName(int index) { return "Pos" + std::to_string(index); }

std::vector<std::string> MainScenePaths() {
  const std::string manager = Path({kCanvas, kManager});
  const std::string menu = Path({manager, kFunctionMenu});
  const std::string entries = Path({menu, kMenuEntries});
  const std::string box = Path({kCanvas, kTreasureBoxDialog});
  const std::string vip = Path({manager, kVipPanel});
  const std::string rebirth = Path({manager, kRebirthCountDialog});
  const std::string gift = Path({manager, kGiftDialog});
  const std::string slots = Path({manager, kHeroPanel, kHeroSlots});
  const std::string guide = Path({manager, kNewbieGuide});
  // Nothing collects the names automatically: a scene name missing from this list is not covered
  // by a check that walks it.
  std::vector<std::string> paths = {
      kCanvas,
      manager,
      Path({kCanvas, kAdBridge}),
      Path({kCanvas, kTreasureBoxPath}),
      Path({kCanvas, kTreasureBoxDialog}),
      Path({manager, kField}),
      Path({manager, kBossAnchors}),
      Path({manager, kBoostBar, kMoreGoldButton}),
      Path({manager, kBoostBar, kAttackSpeedButton}),
      Path({manager, kBoostBar, kAttackButton}),
      Path({slots, kGuideStart}),
      Path({slots, kMultiplierButton}),
      Path({slots, kAutoSkillButton}),
      Path({guide, kGuideShade}),
      Path({guide, kGuideMarker}),
      Path({manager, kOfflineGold, kOfflineGoldAmount}),
      Path({manager, kOfflineGold, kOfflineGoldTake}),
      Path({manager, kOfflineGold, kOfflineGoldTakeMore}),
      Path({manager, kVipPanel}),
      Path({manager, kRebirthCountDialog}),
      Path({manager, kStoneDialog, kStoneAmountFrame, kStoneAmount}),
      Path({manager, kStoneDialog, kStoneTake}),
      Path({manager, kStoneDialog, kStoneTakeMore}),
      Path({manager, kGiftDialog}),
      Path({manager, kNewbieGuide}),
      Path({menu, kMenuClosedFace, kMenuClosedDot}),
      Path({menu, kMenuOpenFace}),
      Path({menu, kMenuList}),
      Path({entries, kSettingsEntry}),
      Path({entries, kAchievementsEntry}),
      Path({entries, kGiftEntry}),
      Path({entries, kVipEntry, kVipMask}),
      Path({box, kBoxText}),
      Path({box, kBoxPicture}),
      Path({box, kBoxConfirm}),
      Path({box, kBoxClose}),
      Path({vip, kVipOffer}),
      Path({vip, kVipProgress}),
      Path({vip, kVipWatch}),
      Path({vip, kVipOn}),
      Path({vip, kVipConfirm}),
      Path({rebirth, kRebirthCount}),
      Path({rebirth, kRebirthCountUp}),
      Path({rebirth, kRebirthCountDown}),
      Path({rebirth, kRebirthPrice}),
      Path({rebirth, kRebirthStones}),
      Path({rebirth, kRebirthConfirm}),
      Path({rebirth, kRebirthExit}),
      Path({gift, kGiftInput}),
      Path({gift, kGiftConfirm}),
  };
  // Numbering starts at 0, so the 15 positions add Pos0 to Pos14 after the fixed paths.
  for (int i = 0; i < kFieldPositionCount; ++i) paths.push_back(Path({manager, kField, FieldPositionName(i)}));
  return paths;
}

}  // namespace objects

}  // namespace game
