// The five talents of a hero panel, in row order, with what each row is called in the
// attribute panel and which columns of the talent table it reads.
#pragma once
#include "game/core/game_rules.h"
#include "game/core/tables.h"

namespace game {

struct TalentRow {
  const char* button;     // under the attribute panel: "Talent/damageBtn"
  const char* valueText;  // child of the button
  const char* priceText;  // child of the button's "gold"
  int unlockLevel;        // hero level from which the talent can be bought
  int SkillLevel::*price;
  int SkillLevel::*value;
  bool percent;       // the value text shows the growth-scaled level ("+8%"), not the value
  int chargeDivisor;  // rebirths / divisor raise what a level is charged
};

inline constexpr int kTalentCount = 5;
inline constexpr int kMaxTalentLevel = rules::kTopTalentLevel;

inline constexpr TalentRow kTalentRows[kTalentCount] = {
    {"Talent/damageBtn", "damageTxt", "damageGoldTxt", 20, &SkillLevel::damage, &SkillLevel::damageNum, false, 10},
    {"Talent/PctDamageBtn", "PctDamageTxt", "PctdamageGoldTxt", 40, &SkillLevel::PctDamage, &SkillLevel::PctDamageNum,
     true, 10},
    {"Talent/critBtn", "critTxt", "critGoldTxt", 65, &SkillLevel::crit, &SkillLevel::critNum, false, 10},
    {"Talent/PctCritBtn", "PctCritTxt", "PctCritGoldTxt", 75, &SkillLevel::PctCrit, &SkillLevel::PctCritNum, true, 10},
    {"Talent/PctSkillBtn", "PctSkillTxt", "PctSkillGoldTxt", 90, &SkillLevel::skill, &SkillLevel::skillNum, true, 50},
};

}  // namespace game
