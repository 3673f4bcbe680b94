// The hero panel's view binding: the attribute panel's and the row's widgets found on the
// first frame, their buttons wired, and everything that writes them: the talent rows, the
// damage texts, the locks and covers, the sprites of the level band, the card, the dots,
// the glow of a fully upgraded hero and the prompts.
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/breakthrough.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"

namespace game {

namespace {

std::string PercentText(double growth, int talentLevel) {
  return "+" + std::to_string(static_cast<long long>(std::trunc(growth * talentLevel))) + "%";
}

}  // namespace

// ---- Binding -------------------------------------------------------------------------------

engine::Object* swordsmen::Child(engine::Object* root, std::string_view path) {
  // A null root counts as a missing child: it is reported and null comes back, so callers must be
  // ready for null.
  engine::Object* found = root ? root->Find(path) : nullptr;
  if (!found) ReportOnce("no child \"" + std::string(path) + "\" under " + (root ? root->path() : "(no panel)"));
  return found;
}

// Looks the widgets up by path under two roots, the row's own object and the attribute panel, and
// keeps them in members for the other methods. BindButtons comes last because it wires the buttons
// through those members.
void swordsmen::BindPanel() {
  using namespace objects::attribute;
  using objects::Path;
  engine::Object* row = &object();
  engine::Object* panel = messagePanel.get();
  // A missing panel is reported but does not end the binding: the parts under the row itself, such
  // as the lock, the dot and the card texts, are still looked up.
  if (!panel) ReportOnce("no attribute panel (messagePanel)");

  const std::string star = Path({kSkillPage, kStarPanel});
  breakthrough = ChildWidget<game::breakthrough>(panel, star);
  rewardPanel = Child(panel, kReward);
  heroZhuan = ChildWidget<engine::Text>(panel, Path({kIcon, kRebirthBadge, kRebirthBadgeText}));
  SetText(heroZhuan, std::to_string(reincarnate));
  lockImg = Child(row, objects::row::kLock);
  remind_6 = Child(row, objects::row::kDot);
  levelTxt = ChildWidget<engine::Text>(panel, kLevel);
  SetText(levelTxt, "Lv " + std::to_string(level));
  remind_7 = Child(panel, Path({kTalentTab, kTalentTabDot}));
  bulebg = ChildWidget<engine::Image>(panel, kGlow);
  // The glow and, further down, the rebirth prompt start hidden; Reincarnate switches them on once
  // the hero is fully upgraded.
  if (bulebg) bulebg->object().SetActive(false);
  reincarnateBtn = ChildWidget<engine::Button>(panel, Path({kRebirthDialog, kDialogYes}));
  AKeyMetempsychosisBtn = ChildWidget<engine::Button>(panel, Path({star, kStarRebirth}));
  propmtBtn = ChildWidget<engine::Button>(panel, Path({kIcon, kRebirthPrompt}));
  if (propmtBtn) propmtBtn->object().SetActive(false);
  baseDamageTxt = ChildWidget<engine::Text>(panel, kBaseDamage);
  critDamageTxt = ChildWidget<engine::Text>(panel, kCritDamage);

  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    // The fields of TalentParts refer to the panel's own members, so the assignments below fill
    // those members although parts is a local.
    TalentParts parts = Talent(i);
    parts.button = ChildWidget<engine::Button>(panel, Path({kTalentPage, t.button}));
    engine::Object* button = parts.button ? &parts.button->object() : nullptr;
    // Without its button a row has no root for its other parts, so they stay unbound and the loop
    // goes on with the next talent.
    if (!button) continue;
    parts.remind = Child(button, kTalentDot);
    parts.valueTxt = ChildWidget<engine::Text>(button, t.valueText);
    parts.priceTxt = ChildWidget<engine::Text>(button, Path({kTalentPricePlate, t.priceText}));
    parts.levelTxt = ChildWidget<engine::Text>(button, kTalentLevel);
    parts.cover = Child(button, kTalentCover);
  }

  advertisingTrue = ChildWidget<engine::Button>(panel, Path({kReward, kRewardDouble}));
  advertisingFalse = ChildWidget<engine::Button>(panel, Path({kReward, kRewardTake}));
  rewardText_ = ChildWidget<engine::Text>(panel, Path({kReward, kRewardText}));
  engine::Ref<engine::Button>* skillButtons[kSkillButtonCount] = {&Btn_6, &Btn_7, &Btn_8, &Btn_9, &Btn_10};
  for (int i = 0; i < kSkillButtonCount; ++i)
    *skillButtons[i] = ChildWidget<engine::Button>(panel, Path({kSkillPage, SkillButtonName(i)}));
  cardLevel_ = ChildWidget<engine::Text>(row, objects::row::kCardLevel);
  cardStars_ = ChildWidget<engine::Text>(row, Path({objects::row::kCardStars, objects::row::kCardStarsText}));
  BindButtons();
}

void swordsmen::BindButtons() {
  // Reads the button members, so it must run after BindPanel has looked them up.
  OnClick(damageBtn, *this, &swordsmen::damageBtnOnClick);
  OnClick(PctDamageBtn, *this, &swordsmen::PctDamageBtnOnClick);
  OnClick(critBtn, *this, &swordsmen::critBtnBtnOnClick);
  OnClick(PctCritBtn, *this, &swordsmen::PctCritBtnOnClick);
  OnClick(PctSkillBtn, *this, &swordsmen::PctSkillBtnOnClick);
  OnClick(reincarnateBtn, *this, &swordsmen::ReincarnateOnClick);
  // The glowing prompt opens the confirmation (the scene's part); it says what it pays.
  OnClick(propmtBtn, *this, &swordsmen::ShowRebirthOffer);
  OnClick(AKeyMetempsychosisBtn, *this, &swordsmen::AKeyMetempsychosisOnClick);
  OnClick(advertisingTrue, *this, &swordsmen::advertisingTrueOnClick);
  OnClick(advertisingFalse, *this, &swordsmen::advertisingFalseOnClick);
  // Skill description buttons: Prompt(6) .. Prompt(10).
  engine::Ref<swordsmen> self(this);
  engine::Ref<engine::Button>* skillButtons[5] = {&Btn_6, &Btn_7, &Btn_8, &Btn_9, &Btn_10};
  for (int i = 0; i < 5; ++i)
    if (engine::Button* b = skillButtons[i]->get()) {
      // Copied into the listener, so each button keeps its own number: i = 0 gives 6 for Btn_6, i
      // = 4 gives 10 for Btn_10. That is the range Prompt accepts.
      const int which = 6 + i;
      b->onClick.AddListener([self, which] {
        if (self) self->Prompt(which);
      });
    }
}

namespace {

// The members of each talent row, in the order of kTalentRows. The frame loop reads two of
// them for every row of every panel, without gathering the whole row.
struct TalentMembers {
  // Pointers to members rather than addresses, so one constant table serves each swordsmen object;
  // a row is read with this->*. The entries below are filled by position, so the field order here
  // must match theirs.
  int swordsmen::*level;
  engine::Ref<engine::Button> swordsmen::*button;
  engine::Ref<engine::Object> swordsmen::*remind;
  engine::Ref<engine::Text> swordsmen::*valueTxt;
  engine::Ref<engine::Text> swordsmen::*priceTxt;
  engine::Ref<engine::Text> swordsmen::*levelTxt;
  engine::Ref<engine::Object> swordsmen::*cover;
};

using S = swordsmen;
// An index here must mean the same talent as in kTalentRows, because both are read with one i.
// Index 2, for example, pairs crit with the unlock level 65 and the crit price column; swapping
// two entries in one table alone would charge one talent and raise another.
constexpr TalentMembers kTalentMembers[kTalentCount] = {
    {&S::damage, &S::damageBtn, &S::remind_1, &S::damageTxt, &S::damageGoldTxt, &S::damageLevelTxt, &S::Btn_1},
    {&S::PctDamage, &S::PctDamageBtn, &S::remind_2, &S::PctDamageTxt, &S::PctdamageGoldTxt, &S::PctDamageLevelTxt,
     &S::Btn_2},
    {&S::crit, &S::critBtn, &S::remind_3, &S::critTxt, &S::critGoldTxt, &S::critLevelTxt, &S::Btn_3},
    {&S::PctCrit, &S::PctCritBtn, &S::remind_4, &S::PctCritTxt, &S::PctCritGoldTxt, &S::PctCritLevelTxt, &S::Btn_4},
    {&S::PctSkill, &S::PctSkillBtn, &S::remind_5, &S::PctSkillTxt, &S::PctSkillGoldTxt, &S::PctSkillLevelTxt,
     &S::Btn_5},
};

// Any other row reads as the last one.
const TalentMembers& MembersOf(int row) {
  // Keeps the index inside the table: -1 and 5 both give entry 4.
  return kTalentMembers[row >= 0 && row < kTalentCount ? row : kTalentCount - 1];
}

}  // namespace

// Gathers one row's members as references, so a write through the result, such as the level
// BuyTalent raises, lands in this panel.
swordsmen::TalentParts swordsmen::Talent(int row) {
  const TalentMembers& m = MembersOf(row);
  return {this->*m.level,    this->*m.button,   this->*m.remind, this->*m.valueTxt,
          this->*m.priceTxt, this->*m.levelTxt, this->*m.cover};
}

// ---- Talent rows ---------------------------------------------------------------------------

void swordsmen::RefreshTalentRows() {
  // Rewrites the texts of all the rows from the current levels, growth and rebirths. Nothing here
  // watches those values, so a change to one of them shows only after another call, as BuyTalent
  // makes after a purchase.
  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    TalentParts parts = Talent(i);
    const SkillLevel* record = TalentRecord(state(), parts.level);
    if (!record) ReportOnce("the talent table has no level " + std::to_string(parts.level));
    // Stands in when the table has no record for the level, so the row is still written after the
    // report and no null is read.
    const SkillLevel none;
    const SkillLevel& rec = record ? *record : none;
    // A percent row shows growth times the talent level and takes nothing from the table; the
    // other rows show growth times the table's value column.
    SetText(parts.valueTxt,
            t.percent ? PercentText(growth, parts.level) : "+" + UIManager::GoldShow(growth * (rec.*t.value)));
    // What a press charges for the next level, so the row never disagrees with the answer.
    SetText(parts.priceTxt, PriceShow(TalentCharge(reincarnate, rec.*t.price, t.chargeDivisor)));
    SetText(parts.levelTxt, std::to_string(parts.level));
  }
}

// ---- Damage, sprites and the card ----------------------------------------------------------

void swordsmen::ShowNumbers() {
  // The damage texts and the locks are refreshed whatever the class index is; the sprites and the
  // card below need a valid one.
  SetText(baseDamageTxt, UIManager::GoldShow(baseDamage));
  SetText(critDamageTxt, UIManager::GoldShow(critDamage));
  Unlock();
  if (!IsHeroClass(IsMen)) return;
  // Sprites of the level band.
  if (auto* image = object().Get<engine::Image>()) image->SetSprite(RowSprite());
  if (engine::Object* panel = messagePanel.get())
    if (engine::Object* icon = panel->Find(objects::attribute::kIcon))
      if (auto* image = icon->Get<engine::Image>()) image->SetSprite(IconSprite());
  ShowOnCard();
}

void swordsmen::ShowOnCard() {
  SetText(cardLevel_, "Lv " + std::to_string(level));
  SetText(cardStars_, std::to_string(breakthroughLevel));
}

std::string swordsmen::RowSprite() const {
  // PortraitSprite is asked only for a valid class index; any other gives an empty name.
  // IconSprite keeps the same rule.
  if (!IsHeroClass(IsMen)) return {};
  return PortraitSprite(IsMen, SpriteBand(level));
}

std::string swordsmen::IconSprite() const {
  if (!IsHeroClass(IsMen)) return {};
  return ClassIconSprite(IsMen, SpriteBand(level));
}

// ---- Locks ---------------------------------------------------------------------------------

void swordsmen::Unlock() {
  // Gives null for an unbound button or one without a lock child, and each test below then skips
  // that skill.
  auto lockOf = [](const engine::Ref<engine::Button>& b) -> engine::Object* {
    return b ? b->object().Find(objects::attribute::kSkillLock) : nullptr;
  };
  // Skill locks; the star rank is read anew for each test.
  if (engine::Object* l = lockOf(Btn_6)) l->SetActive(level < 30 && reincarnate == 0);
  // This lock and the three after it are only ever lifted here, never put back, while the first
  // one is set both ways on each call. A star rank of 18 lifts those of Btn_8 and Btn_9 and leaves
  // Btn_10 as it is.
  if (engine::Object* l = lockOf(Btn_7); l && reincarnate >= 1) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_8); l && StoredStarRank() >= 6) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_9); l && StoredStarRank() >= 18) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_10); l && StoredStarRank() >= 30) l->SetActive(false);
  // Talent covers.
  for (int i = 0; i < kTalentCount; ++i) {
    engine::Ref<engine::Object>& cover = Talent(i).cover;
    // The cover goes on first and comes off if the level suffices, so it returns when the level
    // has dropped below the unlock. At level 65 rows 0 to 2 are uncovered (20, 40, 65) and rows 3
    // and 4 stay covered (75, 90).
    SetActive(cover, true);
    if (level >= kTalentRows[i].unlockLevel) SetActive(cover, false);
  }
}

// ---- Dots ----------------------------------------------------------------------------------

// Every frame: the talents' dots, the row's and the attribute tab's that follow them, and
// the doubled rebirth reward once its advertisement has paid. It sits here with the dots,
// its main work.
void swordsmen::OnFrame() {
  // A dot on each talent that is open, below 50 and affordable: its next level's charge
  // is covered, as a press tests it.
  if (TalentChargesStale()) WorkOutTalentCharges();
  // Gold is read afresh each frame and is no part of the cached charges, so earning or spending
  // moves the dots without working the charges out again.
  const double gold = state().wallet.Gold;
  bool any = false;
  for (int i = 0; i < kTalentCount; ++i) {
    // The open test is needed beside the charge: a closed row is stored with charge 0, which a
    // balance of zero would already cover. A charge equal to the balance counts as covered, as in
    // BuyTalent.
    const bool on = charges_.open[i] && charges_.charge[i] <= gold;
    SetActive(this->*kTalentMembers[i].remind, on);
    any = any || on;
  }
  // The row's and the attribute tab's dots follow the talents'.
  SetActive(remind_6, any);
  SetActive(remind_7, any);
}

// Compares the inputs the charges were worked out from with the current ones. Growth is not among
// them because it scales only the shown values, not the charge. A new input to TalentCharge or to
// the open test has to be compared here too, or the dots would go by old charges.
bool swordsmen::TalentChargesStale() const {
  if (charges_.tablesChanged || charges_.level != level || charges_.reincarnate != reincarnate) return true;
  for (int i = 0; i < kTalentCount; ++i)
    if (charges_.talentLevels[i] != this->*kTalentMembers[i].level) return true;
  return false;
}

// Stores the inputs together with the results, so that TalentChargesStale answers false until one
// of them changes or tablesChanged is set again.
void swordsmen::WorkOutTalentCharges() {
  charges_.level = level;
  charges_.reincarnate = reincarnate;
  charges_.tablesChanged = false;
  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    const int talentLevel = this->*kTalentMembers[i].level;
    charges_.talentLevels[i] = talentLevel;
    const bool open = level >= t.unlockLevel && talentLevel < kMaxTalentLevel;
    // The table is searched only for a talent that is unlocked and below the top level. An open
    // talent whose level has no record is stored as closed, so it gets no dot.
    const SkillLevel* record = open ? TalentRecord(state(), talentLevel) : nullptr;
    charges_.open[i] = record != nullptr;
    charges_.charge[i] = record ? TalentCharge(reincarnate, record->*t.price, t.chargeDivisor) : 0;
  }
}

// ---- Prompts -------------------------------------------------------------------------------

void swordsmen::UnlockPrompt() {
  // Announces what the current level unlocks. It matches exact levels, so it has to be called at
  // each level reached: after a step from 24 straight to 26, nothing is said for 25.
  if (!IsHeroClass(IsMen)) return;
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  const std::string hero = std::string("<color=#FF0000>") + NamesOf(IsMen).title + "</color>";
  const std::string lv = "<color=#FF0000>" + std::to_string(level) + "</color>";
  // The class index followed by 0 or 1 makes the argument of HeroUpPrompt: class 2 passes "20" at
  // level 25 and "21" at level 50.
  const std::string digit = std::to_string(IsMen);
  switch (level) {
    // These four levels, and 90 below, equal the unlock levels in kTalentRows but are written out
    // here, so a change there needs the same change here.
    case 20:
    case 40:
    case 65:
    case 75:
      ui->PromptTxt("Congratulations to " + hero + " for unlocking Lv. " + lv + " attribute bonus.");
      break;
    case 90:
      ui->PromptTxt("Congratulations to " + hero + " for unlocking Lv. " + lv + " skill bonus.");
      break;
    case 25:
      ui->HeroUpPrompt(digit + "0");
      break;
    case 50:
      ui->HeroUpPrompt(digit + "1");
      break;
    case 30:
      ui->SkillreleaseClick();
      break;
    default:
      break;
  }
}

void swordsmen::Prompt(int which) {
  if (which < 6 || which > 10) return;
  // The class must be in the skill table before SkillDescription is asked for a text; a missing
  // one is reported and nothing opens.
  if (state().UIManager.HeroSkill.find(IsMen) == state().UIManager.HeroSkill.end()) {
    ReportOnce("the skill table has no class " + std::to_string(IsMen));
    return;
  }
  if (UIManager* ui = UIManager::instance(scene())) ui->SkillShowOnClick(SkillDescription(which));
}

// ---- The glow ------------------------------------------------------------------------------

void swordsmen::ShowGlow(engine::Graphic& graphic, engine::TweenHandle& tween) {
  // One endless pulse per widget: a second call while it pulses leaves it alone.
  if (tween.active()) return;
  tween = engine::Tween::Fade(graphic, 1.0f, 0.5f).SetRepeat(-1, engine::RepeatMode::BackAndForth);
}

// The pulses repeat without end, so they are killed here as well as hidden. The handles are the
// ones ShowGlow tests, and it starts no new pulse while a handle is active.
void swordsmen::HideGlow() {
  glowTween_.Kill();
  promptGlowTween_.Kill();
  if (bulebg) bulebg->object().SetActive(false);
  if (propmtBtn) propmtBtn->object().SetActive(false);
}

// Performs no rebirth itself: it shows the glow and the rebirth prompt when the hero is fully
// upgraded. It never hides them, which is left to HideGlow. Repeated calls do no harm, since
// ShowGlow leaves a running pulse alone.
void swordsmen::Reincarnate() {
  // All six conditions must hold at once: a single talent at 49 keeps the glow from being switched
  // on.
  const bool full = level == rules::kTopLevel && damage == kMaxTalentLevel && PctDamage == kMaxTalentLevel &&
                    crit == kMaxTalentLevel && PctCrit == kMaxTalentLevel && PctSkill == kMaxTalentLevel;
  if (!full) return;
  if (bulebg) {
    bulebg->object().SetActive(true);
    ShowGlow(*bulebg, glowTween_);
  }
  if (propmtBtn) {
    propmtBtn->object().SetActive(true);
    // The pulse runs on a child image of the prompt; if that child is missing, the button is still
    // shown, without a pulse.
    if (engine::Object* icon = propmtBtn->object().Find(objects::attribute::kRebirthPromptGlow))
      if (auto* image = icon->Get<engine::Image>()) ShowGlow(*image, promptGlowTween_);
  }
}

}  // namespace game
