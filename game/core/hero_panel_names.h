// The names inside the hero panel of each class: its row among the hero panel's slots (the
// draggable portrait with its card texts and lock) and its attribute panel (the header,
// the talents, the skills with the star panel, and the dialogs over them).
//
// content/ builds each part under these names, game/ binds its widgets by them on the
// panel's first frame and the autoplayer taps by them. Each name is relative to the part
// its group says; HeroPanelPaths lists every one as a full path in the main scene, and a
// test finds them all, so a part built under another name fails the suite.
#pragma once
#include <string>
#include <vector>

namespace game::objects {

// "HeroAttribute<class>", in its frame "CardFrame<class>" among the hero panel's slots,
// and "AttributePanel<class>", under the hero panel itself.
std::string HeroRowName(int heroClass);
std::string HeroRowFrameName(int heroClass);
inline constexpr const char* kAttributePanelPrefix = "AttributePanel";
std::string AttributePanelName(int heroClass);  // kAttributePanelPrefix and the class

// ---- Under a class's row ---------------------------------------------------------------------
namespace row {
inline constexpr const char* kLock = "lock";            // the cover while no slot is free
inline constexpr const char* kNextSlot = "levelicon";   // the stage at which the next slot opens
inline constexpr const char* kDot = "remind";           // a talent can be bought
inline constexpr const char* kPrice = "sprice";         // the next level's price, or "MAX"
inline constexpr const char* kCardLevel = "cardLevel";  // "Lv 12" on the name plate
inline constexpr const char* kCardStars = "cardStars";  // the star rank on the name plate...
inline constexpr const char* kCardStarsText = "Text";   // ... its text
}  // namespace row

// ---- Under a class's attribute panel ---------------------------------------------------------
namespace attribute {
// The header: the class icon with the rebirth count badge and the glowing rebirth prompt
// over it, the level and the two damage figures.
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kRebirthBadge = "herozhuan";  // under the icon
inline constexpr const char* kRebirthBadgeText = "TextNum";
inline constexpr const char* kRebirthPrompt = "Button";    // under the icon
inline constexpr const char* kRebirthPromptGlow = "icon";  // under the prompt
inline constexpr const char* kLevel = "heroLevel";
inline constexpr const char* kBaseDamage = "baseDamageTxt";
inline constexpr const char* kCritDamage = "critDamageTxt";
inline constexpr const char* kGlow = "bulebg";  // behind a fully upgraded hero's panel
inline constexpr const char* kClose = "BtnClose";

// The two tabs and the pages they show; the talents' tab has the dot of a talent to buy.
inline constexpr const char* kTalentTab = "AttributeToggle";
inline constexpr const char* kTalentTabDot = "remind_2";
inline constexpr const char* kSkillTab = "SkillToggle";
inline constexpr const char* kTalentPage = "Talent";
inline constexpr const char* kSkillPage = "Attribute";

// One talent button on the talents' page: its own value and price text names, and the
// parts every talent button has.
struct TalentNames {
  const char* button;  // under the talents' page
  const char* value;   // under the button
  const char* price;   // under the button's price plate
};
// In row order: attack, attack %, critical damage, critical %, skill %.
inline constexpr TalentNames kTalents[5] = {
    {"damageBtn", "damageTxt", "damageGoldTxt"},
    {"PctDamageBtn", "PctDamageTxt", "PctdamageGoldTxt"},
    {"critBtn", "critTxt", "critGoldTxt"},
    {"PctCritBtn", "PctCritTxt", "PctCritGoldTxt"},
    {"PctSkillBtn", "PctSkillTxt", "PctSkillGoldTxt"},
};
inline constexpr const char* kTalentDot = "remind";
inline constexpr const char* kTalentPricePlate = "gold";
inline constexpr const char* kTalentLevel = "level";
inline constexpr const char* kTalentCover = "BgBtn";  // over a talent not unlocked yet

// The five skill buttons on the skills' page, "Btn_6" .. "Btn_10", each with its lock.
inline constexpr int kSkillButtonCount = 5;
std::string SkillButtonName(int index);  // 0..4
inline constexpr const char* kSkillLock = "lock";

// The star panel, on the skills' page: the tier frame with the rank, the stones' bar, the
// upgrade button (and the grey one while it cannot be bought) with its confirmation, the
// button to the rebirth-count dialog, and its own reward dialog.
inline constexpr const char* kStarPanel = "breakthrough";
inline constexpr const char* kStarTier = "kuang";
inline constexpr const char* kStarTierRank = "TxtRank";  // under the tier frame
inline constexpr const char* kStarStones = "sliderStar";
inline constexpr const char* kStarStonesText = "Text";  // under the stones' bar
inline constexpr const char* kStarUpgrade = "levelStarBrn";
inline constexpr const char* kStarUpgradeDot = "remind";  // under the upgrade button
inline constexpr const char* kStarUpgradeGrey = "blackBtn";
inline constexpr const char* kStarUpgradeDialog = "UpPanel";
inline constexpr const char* kStarRebirth = "zhuanshengBtn";
inline constexpr const char* kStarRebirthForVip = "zhuanshengforVIPBtn";  // over it for a player not VIP

// The rebirth confirmation the glowing prompt opens.
inline constexpr const char* kRebirthDialog = "Panel";

// The parts of the confirmations (the rebirth's and the star upgrade's): what it takes and
// pays, yes and no.
inline constexpr const char* kDialogText = "Text";
inline constexpr const char* kDialogYes = "true";
inline constexpr const char* kDialogNo = "false";

// A stone reward dialog, of a rebirth (under the attribute panel) or of a star upgrade
// (under the star panel): the amount, twice it for a video, or take it.
inline constexpr const char* kReward = "rewardPanel";
inline constexpr const char* kRewardText = "Text";
inline constexpr const char* kRewardDouble = "advertisingTrue";
inline constexpr const char* kRewardTake = "advertisingFalse";

// The label of a button built with one ("Star Upgrade" on the star panel's).
inline constexpr const char* kButtonLabel = "Text";
}  // namespace attribute

// Every name above, for one class, as its full path in the main scene
// ("Canvas/UIManager/getcard/AttributePanel0/Talent/damageBtn/gold/damageGoldTxt").
std::vector<std::string> HeroPanelPaths(int heroClass);

}  // namespace game::objects
