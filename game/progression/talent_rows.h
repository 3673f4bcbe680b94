// The five talents of a hero panel, in row order, with what each row is called in the
// attribute panel and which columns of the talent table it reads.
#pragma once
#include <iterator>

#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/tables.h"

namespace game {

struct TalentRow {
  const char* button;     // under the attribute panel's talents' page
  const char* valueText;  // child of the button
  const char* priceText;  // child of the button's price plate
  int unlockLevel;        // hero level from which the talent can be bought
  int SkillLevel::*price;
  int SkillLevel::*value;
  bool percent;       // the value text shows the growth-scaled level ("+8%"), not the value
  int chargeDivisor;  // rebirths / divisor raise what a level is charged
};

inline constexpr int kTalentCount = 5;
inline constexpr int kMaxTalentLevel = rules::kTopTalentLevel;

namespace detail {
// The row's widget names, in the row order of the names' own table.
constexpr TalentRow Row(int i, int unlockLevel, int SkillLevel::*price, int SkillLevel::*value, bool percent,
                        int chargeDivisor) {
  const objects::attribute::TalentNames& n = objects::attribute::kTalents[i];
  return {n.button, n.value, n.price, unlockLevel, price, value, percent, chargeDivisor};
}
}  // namespace detail

inline constexpr TalentRow kTalentRows[kTalentCount] = {
    detail::Row(0, 20, &SkillLevel::damage, &SkillLevel::damageNum, false, 10),
    detail::Row(1, 40, &SkillLevel::PctDamage, &SkillLevel::PctDamageNum, true, 10),
    detail::Row(2, 65, &SkillLevel::crit, &SkillLevel::critNum, false, 10),
    detail::Row(3, 75, &SkillLevel::PctCrit, &SkillLevel::PctCritNum, true, 10),
    detail::Row(4, 90, &SkillLevel::skill, &SkillLevel::skillNum, true, 50),
};
static_assert(std::size(objects::attribute::kTalents) == kTalentCount);

}  // namespace game
