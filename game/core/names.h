// The names that the game's code and its scene content must spell alike: the paths of the
// templates the game spawns and content/ registers, the objects of the main scene the game
// finds by name, and the five hero classes with what each is called in templates, sprites
// and the data tables.
//
// A template path, a scene object's name or a class's name is written here once; game/
// spawns and finds by these names and content/ registers and builds under the same ones, so
// the two cannot drift apart.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr const char* kAchievementPanelCopy = "achievementPanel(Clone)";  // a spawned one's name
inline constexpr const char* kAchievementItem = "Prefabs/achievementItem";       // one row of the panel
inline constexpr const char* kAdvertisingPanel = "AllPanel/advertisingPanel";    // a boost offer, first time
inline constexpr const char* kAdvertisingPanel2 = "AllPanel/advertisingPanel2";  // ... and every time after

// A spawned copy is named after its template's last segment and "(Clone)"; these copies
// are looked for by that name.
inline constexpr const char* kTreasureBoxCopy = "BtnTreasureBox(Clone)";
inline constexpr const char* kAdvertisingPanel2Copy = "advertisingPanel2(Clone)";
inline constexpr const char* kFirstOfferName = "advertisingPanel";  // the first offer, renamed when spawned

// The parts of templates, under the spawned copy. A field hero model: its body, which drops
// and drags land on, its skill's charge bar, where a press starts the skill's drag, and
// the marker dragged.
inline constexpr const char* kHeroBody = "Body";
inline constexpr const char* kHeroChargeBar = "heroquality";
inline constexpr const char* kHeroDragStart = "drag";
inline constexpr const char* kHeroDragMarker = "Image";
// A hero card: its picture, and the ribbon of a card turned into an Archer.
inline constexpr const char* kHeroCardPicture = "hero";
inline constexpr const char* kHeroCardArcherRibbon = "shoter";
// A skill card's faces, one shown: the three boosts, and two class skills never shown.
inline constexpr const char* kSpeedFace = "violent";
inline constexpr const char* kDamageFace = "wild";
inline constexpr const char* kGoldFace = "MoreGold";
inline constexpr const char* kArcherFace = "ShoterSkill";
inline constexpr const char* kWarriorFace = "SwordSkill";
// The settings dialog: the way out, the storage line, and the save code's file buttons or,
// where the page offers no files, the hint in their place.
inline constexpr const char* kSettingClose = "CloseBtn";
inline constexpr const char* kSettingStorage = "TxtStorage";
inline constexpr const char* kSettingCodeFiles = "SaveCodeFiles";
inline constexpr const char* kSettingCodeHint = "TxtCodeHint";
// A boost offer: the advertisement's long grant, the free short one, and the way out.
inline constexpr const char* kOfferWatch = "TrueBut";
inline constexpr const char* kOfferFree = "FalseBut";
inline constexpr const char* kOfferClose = "CloseBtn";
// The achievement panel: the way out, the three tabs (stages, rebirths, star ranks) in
// their group, and the list with its rows.
inline constexpr const char* kAchievementClose = "CloseBtn";
inline constexpr const char* kAchievementTabs = "Toggle";
inline constexpr const char* kAchievementTabNames[3] = {"guanqia", "zhuansheng", "pinzhi"};
inline constexpr const char* kAchievementTabDots[3] = {"RedCode", "RedCode_1", "RedCode_2"};  // one in each tab
inline constexpr const char* kAchievementNotice = "PromptImg";
inline constexpr const char* kAchievementNoticeText = "Text";
inline constexpr const char* kAchievementList = "List";
inline constexpr const char* kAchievementRows = "ItemPos";  // under the list
// An achievement row: what to do, the progress bar with its figure, what is shown while
// unclaimed (the reward of either kind, the plain and the doubled claim) and once claimed.
inline constexpr const char* kItemText = "describeTxt";
inline constexpr const char* kItemProgress = "scrollBar";
inline constexpr const char* kItemProgressText = "PlanTxt";  // under the bar
inline constexpr const char* kItemUnclaimed = "weilingqu";
inline constexpr const char* kItemGold = "gold";     // under the unclaimed part
inline constexpr const char* kItemStones = "stone";  // under the unclaimed part
inline constexpr const char* kItemClaim = "receiveBtn";
inline constexpr const char* kItemClaimDouble = "doubleBtn";
inline constexpr const char* kItemClaimed = "yiilingqu";

// "Prefabs/monster/<number>".
std::string MonsterTemplate(int number);
// "Prefabs/monster/<kBossNames[index]>"; throws std::out_of_range outside 0..2.
std::string BossTemplate(int index);

}  // namespace templates

// ---- Scene objects --------------------------------------------------------------------------
// The objects of the main scene that the game finds by name or by path. Each name is
// relative to the object its group names; MainScenePaths lists them all as full paths, and
// a test checks that every one resolves in the built main scene.

namespace objects {

// At the top of the scene.
inline constexpr const char* kCanvas = "Canvas";

// Under the canvas.
inline constexpr const char* kManager = "UIManager";                    // the game manager's object
inline constexpr const char* kAdBridge = "Guanggao";                    // the advertisement bridge
inline constexpr const char* kTreasureBoxPath = "TreasureBoxPosition";  // its waypoints
inline constexpr const char* kTreasureBoxDialog = "ImgPromptTreasureBox";

// Under the game manager's object.
inline constexpr const char* kField = "Player";      // the 15 hero positions (FieldPositionName)
inline constexpr const char* kBossAnchors = "Boss";  // the stage controller and its anchors
inline constexpr const char* kBoostBar = "bg";       // the three boost buttons
inline constexpr const char* kFunctionMenu = "BtnFunction";
inline constexpr const char* kHeroPanel = "getcard";        // the toggles and the five hero rows
inline constexpr const char* kOfflineGold = "offlineGold";  // the offline earnings dialog
inline constexpr const char* kVipPanel = "ImgVIP";
inline constexpr const char* kRebirthCountDialog = "ImgZhuanSheng";
inline constexpr const char* kStoneDialog = "Gems";
inline constexpr const char* kGiftDialog = "ImgGift";
inline constexpr const char* kNewbieGuide = "NewbieGuide";

// The text of the prompt banner and of the skill description, under each.
inline constexpr const char* kCaption = "Text";
// Beside each running boost's time text (its sibling): the boost's icon.
inline constexpr const char* kBoostTimerIcon = "Image";

// Under the boost bar.
inline constexpr const char* kMoreGoldButton = "MoreGold";
inline constexpr const char* kAttackSpeedButton = "AtteckSpeed";
inline constexpr const char* kAttackButton = "Atteck";

// Under the function menu: its closed face with the dot of achievements to claim, its open
// face, and the list that slides out with its entries.
inline constexpr const char* kMenuClosedFace = "Dropdown";
inline constexpr const char* kMenuClosedDot = "Image";  // under the closed face
inline constexpr const char* kMenuOpenFace = "Button";
inline constexpr const char* kMenuList = "Template";
inline constexpr const char* kMenuEntries = "Template/Viewport/Content";
// The entries, under kMenuEntries; the VIP one has the mask shown to a player not VIP.
inline constexpr const char* kSettingsEntry = "SettingBtn";
inline constexpr const char* kAchievementsEntry = "achievementBtn";
inline constexpr const char* kGiftEntry = "BtnGift";
inline constexpr const char* kVipEntry = "BtnVIP";
inline constexpr const char* kVipMask = "ImgVIPMask";

// Under the hero panel: its slots, and under them where the tutorial's hand starts, the
// purchase multiplier and the automatic-skill toggle.
inline constexpr const char* kHeroSlots = "CardSlot_Up";
inline constexpr const char* kGuideStart = "card_3";
inline constexpr const char* kMultiplierButton = "upgradeBtn";
inline constexpr const char* kAutoSkillButton = "SkillsReleaseBtn";

// Under the field: "Pos0" .. "Pos14".
inline constexpr int kFieldPositionCount = 15;
std::string FieldPositionName(int index);

// Under the guide: the shade with its holes, and the marker on the position to place on.
inline constexpr const char* kGuideShade = "ChoseBlack";
inline constexpr const char* kGuideMarker = "halo_1";

// The amounts the offline earnings dialog and the stone dialog offer (the latter in a frame),
// and the offline earnings dialog's two ways to take them.
inline constexpr const char* kOfflineGoldAmount = "TxtGoldNum";
inline constexpr const char* kOfflineGoldTake = "BtnGoldAdd";
inline constexpr const char* kOfflineGoldTakeMore = "BtnGaungGao";  // twice, after an advertisement
inline constexpr const char* kStoneAmountFrame = "ObjGemsNum";
inline constexpr const char* kStoneAmount = "TxtGemsNum";

// The parts of the dialogs, under the dialog. The treasure box's reward dialog:
inline constexpr const char* kBoxText = "TxtInformation";  // what the box holds
inline constexpr const char* kBoxPicture = "ImgResource";  // gold or stones
inline constexpr const char* kBoxConfirm = "BtnTrue";      // watch an advertisement for it
inline constexpr const char* kBoxClose = "BtnClose";
// The VIP panel: what is shown to a player not VIP, and to one who is.
inline constexpr const char* kVipOffer = "TxtInformation3";
inline constexpr const char* kVipProgress = "TxtVideoNum";
inline constexpr const char* kVipWatch = "BtnVideo";
inline constexpr const char* kVipOn = "TxtVIPOn";
inline constexpr const char* kVipConfirm = "BtnSure";
// The rebirth-count dialog: the count with its two steps, what it costs and pays, and the
// two ways out.
inline constexpr const char* kRebirthCount = "TxtZhuanShengNum";
inline constexpr const char* kRebirthCountUp = "BtnAddNum";
inline constexpr const char* kRebirthCountDown = "BtnReduceNum";
inline constexpr const char* kRebirthPrice = "TextGoldNum";
inline constexpr const char* kRebirthStones = "TxtStones";
inline constexpr const char* kRebirthConfirm = "BtnConfirm";
inline constexpr const char* kRebirthExit = "BtnZhuanShengExit";
// The stone dialog: the plain payment, and the one after an advertisement.
inline constexpr const char* kStoneTake = "BtnGetOne";
inline constexpr const char* kStoneTakeMore = "BtnGetTwo";
// The gift code dialog.
inline constexpr const char* kGiftInput = "InputField";
inline constexpr const char* kGiftConfirm = "BtnSure";

// "a/b/c".
std::string Path(std::initializer_list<std::string_view> names);

// Every name above as its full path in the main scene ("Canvas/UIManager/BtnFunction").
std::vector<std::string> MainScenePaths();

}  // namespace objects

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
