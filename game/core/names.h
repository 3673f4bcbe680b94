// The names that the game's code and its scene content must spell alike: the paths of the
// templates the game spawns and content/ registers, and the five hero classes with what
// each is called in templates, sprites and the data tables.
//
// A template path or a class's name is written here once; game/ spawns by these names and
// content/ registers its templates under the same ones, so the two cannot drift apart.
#pragma once
#include <string>

#include "game/core/tables.h"

namespace game {

// ---- Template paths -------------------------------------------------------------------------

namespace templates {

// Field heroes: "Prefabs/model/<model>" (see HeroModelTemplate).
inline constexpr const char* kHeroModelFolder = "Prefabs/model/";

// What the field heroes shoot and strike with, and the coin a hit drops. The object pool
// copies "Prefabs/buttle/<name>" by name.
inline constexpr const char* kBattleFolder = "Prefabs/buttle/";
inline constexpr const char* kSwordStrike = "Prefabs/buttle/SwordMenAtteck";
inline constexpr const char* kArrow = "Prefabs/buttle/arrow";
inline constexpr const char* kMageBolt = "Prefabs/buttle/mageButtle";
inline constexpr const char* kFireball = "Prefabs/buttle/fire";
inline constexpr const char* kBottle = "Prefabs/buttle/bottle";
inline constexpr const char* kAssassinStrike = "Prefabs/buttle/AssassinAtteck";
inline constexpr const char* kGoldDrop = "Prefabs/buttle/goldDrop";

// Monsters: "Prefabs/monster/<number>" for the wave table's monster numbers, and
// "Prefabs/monster/<boss name>" for the three bosses, chosen by the stage modulo 3.
inline constexpr const char* kMonsterFolder = "Prefabs/monster/";
inline constexpr const char* kBossNames[3] = {"werewolf_Boss", "treeSpirit_Boss", "wildboar_Boss"};

// Effects.
inline constexpr const char* kBossCome = "Prefabs/effects/BossCome";
inline constexpr const char* kLevelup = "Prefabs/effects/Levelup";
inline constexpr const char* kFireEffect = "Prefabs/effects/fireEffect";
inline constexpr const char* kWindEffect = "Prefabs/effects/windEffect";
inline constexpr const char* kViolentEffect = "Prefabs/effects/violent";  // ATK SPD X2 on every hero
inline constexpr const char* kWildEffect = "Prefabs/effects/wild";        // Double DMG on every hero
// The hero skills: "Prefabs/effects/heroeffect/<name>" for each class's casts and strike
// (game/skills/skill_strikes.h names them), and the puff of a used skill card.
inline constexpr const char* kSkillEffectFolder = "Prefabs/effects/heroeffect/";
inline constexpr const char* kCardDisappear = "Prefabs/effects/CardDisappear";

// Cards of the card refresher.
inline constexpr const char* kHeroCard = "Prefabs/card/hero";
inline constexpr const char* kSkillCard = "Prefabs/card/Skill";
inline constexpr const char* kMedicineCard = "Prefabs/card/Medicine";

// The interface: the treasure box and the dialogs.
inline constexpr const char* kTreasureBox = "Prefabs/BtnTreasureBox";
inline constexpr const char* kSettingPanel = "AllPanel/SettingPanel";
inline constexpr const char* kAchievementPanel = "AllPanel/achievementPanel";
inline constexpr const char* kAchievementItem = "Prefabs/achievementItem";       // one row of the panel
inline constexpr const char* kAdvertisingPanel = "AllPanel/advertisingPanel";    // a boost offer, first time
inline constexpr const char* kAdvertisingPanel2 = "AllPanel/advertisingPanel2";  // ... and every time after

// "Prefabs/monster/<number>".
std::string MonsterTemplate(int number);
// "Prefabs/monster/<kBossNames[index]>"; throws std::out_of_range outside 0..2.
std::string BossTemplate(int index);

}  // namespace templates

// ---- Hero classes ---------------------------------------------------------------------------

inline constexpr int kHeroClassCount = 5;

inline bool IsHeroClass(int heroClass) { return heroClass >= 0 && heroClass < kHeroClassCount; }

// What a class is called where. By index: 0 Warrior "swordsmen" "sword", 1 Archer "shoter",
// 2 Mage "mage", 3 Alchemy "alchemist", 4 Assassin "assassin" (its level-table columns are
// the "thieves_" ones).
struct HeroClassNames {
  const char* title;   // shown to the player: "Warrior"
  const char* model;   // the field model's template: "Prefabs/model/<model>"
  const char* sprite;  // sprite family: "Sprite/<sprite>_1", "Sprite/<sprite>Icon_1"
};

// The names of a class; throws std::out_of_range outside 0..4.
const HeroClassNames& NamesOf(int heroClass);

// "Prefabs/model/swordsmen" ... "Prefabs/model/assassin".
std::string HeroModelTemplate(int heroClass);

// Sprite band of a hero level: 1 up to 24, 2 from 25 to 49, 3 from 50.
int SpriteBand(int level);
// The class's portrait of a band, "Sprite/<sprite>_<band>" (hero panel rows, hero cards).
std::string PortraitSprite(int heroClass, int band);
// The class's icon of a band, "Sprite/<sprite>Icon_<band>" (the attribute panel).
std::string ClassIconSprite(int heroClass, int band);

// ---- Per-class table columns ----------------------------------------------------------------
// Each class has its own columns in the level table (declared in an order that is not the
// class order) and in the star table. These read the class's column of a record; each
// throws std::out_of_range outside 0..4.

// Critical chance in percent: swordsmen_v, shoter_v, mage_v, alchemist_v, thieves_v.
int CritChanceColumn(const HeroLevel& record, int heroClass);
// Attack interval in hundredths of a second: swordmen_s, shoter_s, mage_s, alchemist_s, thieves_s.
int IntervalColumn(const HeroLevel& record, int heroClass);
// Attack of the level: swordmen_atk, shoter_atk, mage_atk, alchemist_atk, thieves_atk.
int AttackColumn(const HeroLevel& record, int heroClass);
// Percent damage bonus of the star rank: buff_0 .. buff_4.
int StarBonusColumn(const HeroUpStar& record, int heroClass);

}  // namespace game
