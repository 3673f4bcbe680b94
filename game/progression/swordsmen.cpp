#include "game/progression/swordsmen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/game_rules.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/platform/audio_manger.h"
#include "game/progression/breakthrough.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/talent_rows.h"

namespace game {

namespace {

constexpr int kLevelUpSound = 6;

const HeroLevel* LevelRecord(int heroLevel) {
  auto it = UIManagerShared::HeroLvelUpGold.find(heroLevel);
  return it == UIManagerShared::HeroLvelUpGold.end() ? nullptr : &it->second;
}

std::string PercentText(double growth, int talentLevel) {
  return "+" + std::to_string(static_cast<long long>(std::trunc(growth * talentLevel))) + "%";
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------

void swordsmen::OnCreate() {
  aaa = IsMen + 5;
  reincarnate = StoredRebirths();
  breakthroughLevel = StoredStarRank();
}

int swordsmen::StoredRebirths() const {
  return IsHeroClass(IsMen) ? keys::Get(scene().prefs(), keys::Rebirth(IsMen)) : 0;
}

int swordsmen::StoredStarRank() const {
  return IsHeroClass(IsMen) ? keys::Get(scene().prefs(), keys::StarRank(IsMen)) : 0;
}

// ---- First active --------------------------------------------------------------------------

void swordsmen::OnFirstActive() {
  FoldTalentsOver50();
  BindPanel();
  growth += reincarnate * 0.05;
  RefreshTalentRows();
  Reincarnate();
  ChageAttack();
  Unlock();
  OfferUnpaidRebirthReward();
}

void swordsmen::FoldTalentsOver50() {
  // Saves from an older scheme kept a rebirth inside the damage talent as +50 levels; it
  // comes back out as a stored rebirth. The other talents only fold back.
  if (damage > kMaxTalentLevel) {
    damage -= kMaxTalentLevel;
    reincarnate += 1;
    if (IsHeroClass(IsMen)) keys::Set(scene().prefs(), keys::Rebirth(IsMen), reincarnate);
  }
  for (int* t : {&PctDamage, &crit, &PctCrit, &PctSkill})
    if (*t > kMaxTalentLevel) *t -= kMaxTalentLevel;
}

void swordsmen::ReportOnce(const std::string& text) {
  errors_.Report(scene().log(), "swordsmen " + std::to_string(IsMen) + ": " + text);
}

engine::Object* swordsmen::Child(engine::Object* root, const char* path) {
  engine::Object* found = root ? root->Find(path) : nullptr;
  if (!found) ReportOnce(std::string("no child \"") + path + "\" under " + (root ? root->path() : "(no panel)"));
  return found;
}

void swordsmen::BindPanel() {
  engine::Object* row = &object();
  engine::Object* panel = messagePanel.get();
  if (!panel) ReportOnce("no attribute panel (messagePanel)");

  breakthrough = ChildWidget<game::breakthrough>(panel, "Attribute/breakthrough");
  rewardPanel = Child(panel, "rewardPanel");
  heroZhuan = ChildWidget<engine::Text>(panel, "icon/herozhuan/TextNum");
  SetText(heroZhuan, std::to_string(reincarnate));
  lockImg = Child(row, "lock");
  remind_6 = Child(row, "remind");
  levelTxt = ChildWidget<engine::Text>(panel, "heroLevel");
  SetText(levelTxt, "Lv " + std::to_string(level));
  remind_7 = Child(panel, "AttributeToggle/remind_2");
  bulebg = ChildWidget<engine::Image>(panel, "bulebg");
  if (bulebg) bulebg->object().SetActive(false);
  reincarnateBtn = ChildWidget<engine::Button>(panel, "Panel/true");
  AKeyMetempsychosisBtn = ChildWidget<engine::Button>(panel, "Attribute/breakthrough/zhuanshengBtn");
  propmtBtn = ChildWidget<engine::Button>(panel, "icon/Button");
  if (propmtBtn) propmtBtn->object().SetActive(false);
  baseDamageTxt = ChildWidget<engine::Text>(panel, "baseDamageTxt");
  critDamageTxt = ChildWidget<engine::Text>(panel, "critDamageTxt");

  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    TalentParts parts = Talent(i);
    parts.button = ChildWidget<engine::Button>(panel, t.button);
    engine::Object* button = parts.button ? &parts.button->object() : nullptr;
    if (!button) continue;
    parts.remind = Child(button, "remind");
    parts.valueTxt = ChildWidget<engine::Text>(button, t.valueText);
    parts.priceTxt = ChildWidget<engine::Text>(button, (std::string("gold/") + t.priceText).c_str());
    parts.levelTxt = ChildWidget<engine::Text>(button, "level");
    parts.cover = Child(button, "BgBtn");
  }

  advertisingTrue = ChildWidget<engine::Button>(panel, "rewardPanel/advertisingTrue");
  advertisingFalse = ChildWidget<engine::Button>(panel, "rewardPanel/advertisingFalse");
  rewardText_ = ChildWidget<engine::Text>(panel, "rewardPanel/Text");
  engine::Ref<engine::Button>* skillButtons[5] = {&Btn_6, &Btn_7, &Btn_8, &Btn_9, &Btn_10};
  for (int i = 0; i < 5; ++i) {
    const std::string path = "Attribute/Btn_" + std::to_string(6 + i);
    *skillButtons[i] = ChildWidget<engine::Button>(panel, path.c_str());
  }
  cardLevel_ = ChildWidget<engine::Text>(row, "cardLevel");
  cardStars_ = ChildWidget<engine::Text>(row, "cardStars/Text");
  BindButtons();
}

void swordsmen::BindButtons() {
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
  int swordsmen::*level;
  engine::Ref<engine::Button> swordsmen::*button;
  engine::Ref<engine::Object> swordsmen::*remind;
  engine::Ref<engine::Text> swordsmen::*valueTxt;
  engine::Ref<engine::Text> swordsmen::*priceTxt;
  engine::Ref<engine::Text> swordsmen::*levelTxt;
  engine::Ref<engine::Object> swordsmen::*cover;
};

using S = swordsmen;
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
  return kTalentMembers[row >= 0 && row < kTalentCount ? row : kTalentCount - 1];
}

}  // namespace

swordsmen::TalentParts swordsmen::Talent(int row) {
  const TalentMembers& m = MembersOf(row);
  return {this->*m.level,    this->*m.button,   this->*m.remind, this->*m.valueTxt,
          this->*m.priceTxt, this->*m.levelTxt, this->*m.cover};
}

// ---- Talent rows ---------------------------------------------------------------------------

void swordsmen::RefreshTalentRows() {
  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    TalentParts parts = Talent(i);
    const SkillLevel* record = TalentRecord(parts.level);
    if (!record) ReportOnce("the talent table has no level " + std::to_string(parts.level));
    const SkillLevel none;
    const SkillLevel& rec = record ? *record : none;
    SetText(parts.valueTxt,
            t.percent ? PercentText(growth, parts.level) : "+" + UIManager::GoldShow(growth * (rec.*t.value)));
    // What a press charges for the next level, so the row never disagrees with the answer.
    SetText(parts.priceTxt, PriceShow(TalentCharge(reincarnate, rec.*t.price, t.chargeDivisor)));
    SetText(parts.levelTxt, std::to_string(parts.level));
  }
}

// ---- Damage --------------------------------------------------------------------------------

void swordsmen::ChageAttack() {
  // Attack of the level table.
  if (const HeroLevel* record = LevelRecord(level); record && IsHeroClass(IsMen))
    attecknumber = AttackColumn(*record, IsMen);
  else
    ReportOnce("the level table has no level " + std::to_string(level));
  BaseDamage();
  CritDamage();
  Unlock();
  if (!IsHeroClass(IsMen)) return;
  // Publish for the field heroes and skills.
  PlayerControllerShared::Top(IsMen) = level;
  PlayerControllerShared::TopAttack(IsMen) = baseDamage;
  PlayerControllerShared::TopCrit(IsMen) = critDamage;
  const SkillLevel* skill = TalentRecord(PctSkill);
  PlayerControllerShared::SkillUp(IsMen) = skill ? skill->skillNum : 0;
  // Sprites of the level band.
  if (auto* image = object().Get<engine::Image>()) image->SetSprite(RowSprite());
  if (engine::Object* panel = messagePanel.get())
    if (engine::Object* icon = panel->Find("icon"))
      if (auto* image = icon->Get<engine::Image>()) image->SetSprite(IconSprite());
  ShowOnCard();
}

void swordsmen::ShowOnCard() {
  SetText(cardLevel_, "Lv " + std::to_string(level));
  SetText(cardStars_, std::to_string(breakthroughLevel));
}

void swordsmen::BaseDamage() {
  breakthroughLevel = StoredStarRank();
  if (IsHeroClass(IsMen)) {
    if (const HeroUpStar* star = StarRecord(breakthroughLevel))
      a = StarMultiplier(StarBonusColumn(*star, IsMen));
    else
      ReportOnce("the star table has no rank " + std::to_string(breakthroughLevel));
  }
  reincarnate = StoredRebirths();
  const SkillLevel* d = TalentRecord(damage);
  const SkillLevel* pd = TalentRecord(PctDamage);
  const long long flat = static_cast<long long>(d ? d->damageNum : 0) + (pd ? pd->PctDamageNum : 0);
  baseDamage =
      BaseDamageOf(a, attecknumber, static_cast<int>(std::clamp<long long>(flat, INT32_MIN, INT32_MAX)), growth);
  SetText(baseDamageTxt, UIManager::GoldShow(baseDamage));
}

void swordsmen::CritDamage() {
  const SkillLevel* pc = TalentRecord(PctCrit);
  const SkillLevel* c = TalentRecord(crit);
  const long long flat = static_cast<long long>(pc ? pc->PctCritNum : 0) + (c ? c->critNum : 0);
  critDamage =
      CritDamageOf(IsMen, growth, static_cast<int>(std::clamp<long long>(flat, INT32_MIN, INT32_MAX)), baseDamage);
  SetText(critDamageTxt, UIManager::GoldShow(critDamage));
}

std::string swordsmen::RowSprite() const {
  if (!IsHeroClass(IsMen)) return {};
  return PortraitSprite(IsMen, SpriteBand(level));
}

std::string swordsmen::IconSprite() const {
  if (!IsHeroClass(IsMen)) return {};
  return ClassIconSprite(IsMen, SpriteBand(level));
}

// ---- Locks ---------------------------------------------------------------------------------

void swordsmen::Unlock() {
  auto lockOf = [](const engine::Ref<engine::Button>& b) -> engine::Object* {
    return b ? b->object().Find("lock") : nullptr;
  };
  // Skill locks; the star rank is read anew for each test.
  if (engine::Object* l = lockOf(Btn_6)) l->SetActive(level < 30 && reincarnate == 0);
  if (engine::Object* l = lockOf(Btn_7); l && reincarnate >= 1) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_8); l && StoredStarRank() >= 6) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_9); l && StoredStarRank() >= 18) l->SetActive(false);
  if (engine::Object* l = lockOf(Btn_10); l && StoredStarRank() >= 30) l->SetActive(false);
  // Talent covers.
  for (int i = 0; i < kTalentCount; ++i) {
    engine::Ref<engine::Object>& cover = Talent(i).cover;
    SetActive(cover, true);
    if (level >= kTalentRows[i].unlockLevel) SetActive(cover, false);
  }
}

// ---- Every frame ---------------------------------------------------------------------------

void swordsmen::OnFrame() {
  // A dot on each talent that is open, below 50 and affordable: its next level's charge
  // is covered, as a press tests it.
  const double gold = UIManagerShared::Gold;
  bool any = false;
  for (int i = 0; i < kTalentCount; ++i) {
    const TalentRow& t = kTalentRows[i];
    const TalentMembers& m = kTalentMembers[i];
    const int talentLevel = this->*m.level;
    // The table is searched only for rows that are open and not at the top: five panels
    // ask every frame.
    const bool open = level >= t.unlockLevel && talentLevel < kMaxTalentLevel;
    const SkillLevel* record = open ? TalentRecord(talentLevel) : nullptr;
    const bool on = record && TalentCharge(reincarnate, record->*t.price, t.chargeDivisor) <= gold;
    SetActive(this->*m.remind, on);
    any = any || on;
  }
  // The row's and the attribute tab's dots follow the talents'.
  SetActive(remind_6, any);
  SetActive(remind_7, any);
  RebirthAdBonus();
}

// ---- Buying levels -------------------------------------------------------------------------

double swordsmen::NextLevelCharge() const {
  const HeroLevel* record = LevelRecord(level);
  return record ? LevelCharge(reincarnate, record->gold) : 0;
}

void swordsmen::BuyLevels(UIManager& ui, int from, int n, const std::function<std::optional<double>(int)>& chargeOf) {
  CanUpLevel = 0;
  for (int i = 0; i < n; ++i) {
    const std::optional<double> charge = chargeOf(from + i);
    if (!charge || UIManagerShared::Gold < *charge) break;
    ui.MyGold(1, *charge);
    CanUpLevel = i + 1;
  }
}

void swordsmen::HeroLevelChange() {
  UIManager* ui = UIManager::instance();
  if (!ui) {
    ReportOnce("no UIManager to pay a level with");
    return;
  }
  // At most upGradeLevel levels, never past 100.
  const int n = std::min(rules::kTopLevel - level, UIManagerShared::upGradeLevel);
  // Each level is tested against what it is charged, so the balance never goes below
  // zero; a call that buys nothing leaves everything as it was.
  BuyLevels(*ui, level, n, [this](int from) -> std::optional<double> {
    const HeroLevel* record = LevelRecord(from);
    if (!record) {
      ReportOnce("the level table has no level " + std::to_string(from));
      return std::nullopt;
    }
    return LevelCharge(reincarnate, record->gold);
  });
  if (CanUpLevel == 0) return;
  level += CanUpLevel;
  SetText(levelTxt, "Lv " + std::to_string(level));
  ChageAttack();
  Unlock();
  UnlockPrompt();
  if (AudioManger* audio = AudioManger::instance()) audio->AudioPlay(kLevelUpSound);
  Reincarnate();
}

void swordsmen::UnlockPrompt() {
  if (!IsHeroClass(IsMen)) return;
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  const std::string hero = std::string("<color=#FF0000>") + NamesOf(IsMen).title + "</color>";
  const std::string lv = "<color=#FF0000>" + std::to_string(level) + "</color>";
  const std::string digit = std::to_string(IsMen);
  switch (level) {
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

// ---- Skill texts and the glow ----------------------------------------------------------------

std::string swordsmen::SkillDescription(int which) const {
  auto it = UIManagerShared::HeroSkill.find(IsMen);
  if (it == UIManagerShared::HeroSkill.end()) return {};
  const Skill& s = it->second;
  switch (which) {
    case 6:
      return s.oneSkill;
    case 7:
      return s.twoSkill;
    case 8:
      return s.threeSkill;
    case 9:
      return s.fourSkill;
    case 10:
      return s.fiveSkill;
    default:
      return {};
  }
}

void swordsmen::Prompt(int which) {
  if (which < 6 || which > 10) return;
  if (UIManagerShared::HeroSkill.find(IsMen) == UIManagerShared::HeroSkill.end()) {
    ReportOnce("the skill table has no class " + std::to_string(IsMen));
    return;
  }
  if (UIManager* ui = UIManager::instance()) ui->SkillShowOnClick(SkillDescription(which));
}

void swordsmen::ShowGlow(engine::Graphic& graphic, engine::TweenHandle& tween) {
  // One endless pulse per widget: a second call while it pulses leaves it alone.
  if (tween.active()) return;
  tween = engine::Tween::Fade(graphic, 1.0f, 0.5f).SetRepeat(-1, engine::RepeatMode::BackAndForth);
}

void swordsmen::HideGlow() {
  glowTween_.Kill();
  promptGlowTween_.Kill();
  if (bulebg) bulebg->object().SetActive(false);
  if (propmtBtn) propmtBtn->object().SetActive(false);
}

void swordsmen::Reincarnate() {
  const bool full = level == rules::kTopLevel && damage == kMaxTalentLevel && PctDamage == kMaxTalentLevel &&
                    crit == kMaxTalentLevel && PctCrit == kMaxTalentLevel && PctSkill == kMaxTalentLevel;
  if (!full) return;
  if (bulebg) {
    bulebg->object().SetActive(true);
    ShowGlow(*bulebg, glowTween_);
  }
  if (propmtBtn) {
    propmtBtn->object().SetActive(true);
    if (engine::Object* icon = propmtBtn->object().Find("icon"))
      if (auto* image = icon->Get<engine::Image>()) ShowGlow(*image, promptGlowTween_);
  }
}

// ---- Inspection ------------------------------------------------------------------------------

void swordsmen::DescribeFields(engine::FieldList& out) const {
  out.Add("swordsmen.IsMen", IsMen);
  out.Add("swordsmen.level", level);
  out.Add("swordsmen.reincarnate", reincarnate);
  out.Add("swordsmen.growth", growth);
  out.Add("swordsmen.attecknumber", attecknumber);
  out.Add("swordsmen.baseDamage", baseDamage);
  out.Add("swordsmen.critDamage", critDamage);
  out.Add("swordsmen.damage", damage);
  out.Add("swordsmen.PctDamage", PctDamage);
  out.Add("swordsmen.crit", crit);
  out.Add("swordsmen.PctCrit", PctCrit);
  out.Add("swordsmen.PctSkill", PctSkill);
  out.Add("swordsmen.breakthroughLevel", breakthroughLevel);
  out.Add("swordsmen.aaa", aaa);
  out.Add("swordsmen.a", a);
  out.Add("swordsmen.CanUpLevel", CanUpLevel);
  out.Add("swordsmen.stoneNumber", stoneNumber);
  out.Add("swordsmen.stoneText", stoneText);
  out.Add("swordsmen.nextLevelCharge", NextLevelCharge());
}

}  // namespace game
