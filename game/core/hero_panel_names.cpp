/*
 * Builds the object names that depend on a hero class or button index, and from them the full
 * paths of the objects in one class's row and panel. HeroPanelPaths uses the same small name
 * functions that other code can call, so a name and its path agree. Nothing is stored between
 * calls, and no index is range-checked: a wrong class simply yields names with that number.
 */
#include "game/core/hero_panel_names.h"

#include "game/core/names.h"

namespace game::objects {

std::string HeroRowName(int heroClass) { return "HeroAttribute" + std::to_string(heroClass); }
std::string HeroRowFrameName(int heroClass) { return "CardFrame" + std::to_string(heroClass); }
std::string AttributePanelName(int heroClass) { return kAttributePanelPrefix + std::to_string(heroClass); }

// The button numbers start at 6, so index 0 gives "Btn_6" and index 1 gives "Btn_7".
std::string attribute::SkillButtonName(int index) { return "Btn_" + std::to_string(6 + index); }

// The result is a flat list of complete paths: the fixed parts first, then the talents, then the
// skill locks.
std::vector<std::string> HeroPanelPaths(int heroClass) {
  using namespace attribute;
  // Each prefix extends one above it, so an object that moves in the scene is corrected in one
  // line for everything below it.
  const std::string heroPanel = Path({kCanvas, kManager, kHeroPanel});
  // Frame and row carry the same number: class 2 has HeroAttribute2 inside CardFrame2.
  const std::string rowPath = Path({heroPanel, kHeroSlots, HeroRowFrameName(heroClass), HeroRowName(heroClass)});
  const std::string panel = Path({heroPanel, AttributePanelName(heroClass)});
  const std::string icon = Path({panel, kIcon});
  const std::string prompt = Path({icon, kRebirthPrompt});
  const std::string rebirth = Path({panel, kRebirthDialog});
  const std::string reward = Path({panel, kReward});
  const std::string skills = Path({panel, kSkillPage});
  const std::string star = Path({skills, kStarPanel});
  const std::string upgrade = Path({star, kStarUpgradeDialog});
  // The star panel has its own reward and upgrade dialogs, whose parts share names with those
  // directly under the panel; only the parent path tells them apart.
  const std::string starReward = Path({star, kReward});
  std::vector<std::string> paths = {
      Path({rowPath, row::kLock}),
      Path({rowPath, row::kNextSlot}),
      Path({rowPath, row::kDot}),
      Path({rowPath, row::kPrice}),
      Path({rowPath, row::kCardLevel}),
      Path({rowPath, row::kCardStars, row::kCardStarsText}),
      Path({icon, kRebirthBadge, kRebirthBadgeText}),
      Path({prompt, kRebirthPromptGlow}),
      Path({panel, kLevel}),
      Path({panel, kBaseDamage}),
      Path({panel, kCritDamage}),
      Path({panel, kGlow}),
      Path({panel, kClose}),
      Path({panel, kTalentTab, kTalentTabDot}),
      Path({panel, kSkillTab}),
      Path({rebirth, kDialogText}),
      Path({rebirth, kDialogYes}),
      Path({rebirth, kDialogNo}),
      Path({reward, kRewardText}),
      Path({reward, kRewardDouble}),
      Path({reward, kRewardTake}),
      Path({star, kStarTier, kStarTierRank}),
      Path({star, kStarStones, kStarStonesText}),
      Path({star, kStarUpgrade, kStarUpgradeDot}),
      Path({star, kStarUpgradeGrey}),
      Path({star, kStarUpgrade, kButtonLabel}),
      Path({star, kStarRebirth}),
      Path({star, kStarRebirthForVip}),
      Path({upgrade, kDialogText}),
      Path({upgrade, kDialogYes}),
      Path({upgrade, kDialogNo}),
      Path({starReward, kRewardText}),
      Path({starReward, kRewardDouble}),
      Path({starReward, kRewardTake}),
  };
  // Adds five paths per talent; the price sits one level deeper, on its plate.
  for (const TalentNames& t : kTalents) {
    const std::string button = Path({panel, kTalentPage, t.button});
    for (const std::string& part :
         {Path({button, t.value}), Path({button, kTalentPricePlate, t.price}), Path({button, kTalentDot}),
          Path({button, kTalentLevel}), Path({button, kTalentCover})})
      paths.push_back(part);
  }
  // Lists only the lock under each skill button, not the button itself.
  for (int i = 0; i < kSkillButtonCount; ++i) paths.push_back(Path({skills, SkillButtonName(i), kSkillLock}));
  return paths;
}

}  // namespace game::objects
