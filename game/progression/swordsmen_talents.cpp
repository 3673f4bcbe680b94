// Talent purchases of the hero panel: five talents per class, each from level 1 to 50,
// bought with gold once the hero level has unlocked them.
//
// The price a row shows is the table price scaled by growth; what a level is charged is
// the table price raised by the rebirths (talent_rows.h names the divisor). Each level is
// tested against what it will be charged, so a purchase never takes the balance below
// zero.
#include <algorithm>
#include <optional>
#include <string>

#include "game/core/ui_manager.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"

namespace game {

void swordsmen::damageBtnOnClick() { BuyTalent(0); }
void swordsmen::PctDamageBtnOnClick() { BuyTalent(1); }
void swordsmen::critBtnBtnOnClick() { BuyTalent(2); }
void swordsmen::PctCritBtnOnClick() { BuyTalent(3); }
void swordsmen::PctSkillBtnOnClick() { BuyTalent(4); }

void swordsmen::BuyTalent(int row) {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) {
    ReportOnce("no UIManager to pay a talent with");
    return;
  }
  const TalentRow& t = kTalentRows[row];
  int& talent = Talent(row).level;
  // Locked below its hero level.
  if (level < t.unlockLevel) {
    ui->PromptTxt("Unlock this feature at Hero Lv.<color=#FF0000>" + std::to_string(t.unlockLevel) + "</color>!");
    return;
  }
  const SkillLevel* record = TalentRecord(state(), talent);
  if (!record) {
    ReportOnce("the talent table has no level " + std::to_string(talent));
    return;
  }
  // The price the row shows, and what the first level is charged.
  const double price = growth * (record->*t.price);
  const double firstCharge = TalentCharge(reincarnate, record->*t.price, t.chargeDivisor);
  // Buy while below 50 and the first level is covered.
  if (talent < kMaxTalentLevel && firstCharge <= state().wallet.Gold) {
    const int n = std::min(kMaxTalentLevel - talent, state().UIManager.upGradeLevel);
    BuyLevels(*ui, talent, n, [this, &t](int from) -> std::optional<double> {
      const SkillLevel* next = TalentRecord(state(), from);
      if (!next) {
        ReportOnce("the talent table has no level " + std::to_string(from));
        return std::nullopt;
      }
      return TalentCharge(reincarnate, next->*t.price, t.chargeDivisor);
    });
    talent += CanUpLevel;
    RefreshTalentRows();
    ChageAttack();
    ui->SaveByJson();
    Reincarnate();
    return;
  }
  // Refused.
  if (talent >= kMaxTalentLevel) {
    if (price <= state().wallet.Gold) ui->PromptTxt("Highest Level");
  } else {
    ui->PromptTxt("Insufficient Gold");
  }
  Reincarnate();
}

}  // namespace game
