// swordsmen: the hero panel of one hero class (whatever the class; IsMen says which).
//
// It sits on the class's hero panel row (UIManager::HeroAttribute[IsMen]), next to the
// row's draggable portrait (UGUIDrag), and drives the class's attribute panel
// (messagePanel). It owns the class's progression numbers (level 1..100, five talent
// levels 1..50, rebirth count, star multiplier), computes the base and critical damage
// from them and publishes level, base damage, critical damage and skill bonus into the
// per-class fields of PlayerController, which the field heroes and skills read.
//
// Why one class in several files: the scene adds it and the driver, the save file and the
// autoplayer reach it by one component name with these field names, so it stays one class;
// what it does is split by job, one file each:
//   swordsmen.cpp          creation and first frame, the stored settings it starts from,
//                          inspection
//   swordsmen_model.cpp    the numbers: level attack, base and critical damage, what they
//                          publish, buying levels (the formulas themselves: hero_formulas.h)
//   swordsmen_talents.cpp  buying talents
//   swordsmen_rebirth.cpp  the full rebirth and its reward, the bought rebirth
//   swordsmen_view.cpp     the widget references: binding them, and everything that writes
//                          them (texts, locks, sprites, dots, glow, prompts); OnFrame too,
//                          whose work is the dots
//
// Lifecycle:
//   OnCreate()   aaa, and the rebirth count and star rank from stored settings
//   OnFirstActive()   (level and talents restored from the save by now) talent levels above 50
//             fold back, the attribute panel's children are bound and their buttons wired,
//             growth takes the rebirths, the talent rows are filled, then Reincarnate,
//             ChageAttack, Unlock
//   OnFrame()  the talents' reminder dots, the row's and attribute tab's dots, and the
//             doubled rebirth reward once its advertisement has paid out
//
// The attribute panel's and the row's widgets are bound on its first frame by the names of
// game/core/hero_panel_names.h, which content/ builds them under.
// A missing child is logged once and the panel carries on without it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/progression/talent_rows.h"

namespace game {

class breakthrough;
class UIManager;

class swordsmen : public engine::Component {
  ENGINE_COMPONENT(swordsmen)

 public:
  // ---- Class numbers (swordsmen_model.cpp) -------------------------------------------------
  int IsMen = 0;         // class index 0..4 (scene)
  int level = 1;         // hero level 1..100 (save file)
  int reincarnate = 2;   // rebirth count; replaced from stored settings at creation
  double growth = 1.0;   // growth factor (scene base); +0.05 per rebirth
  int attecknumber = 0;  // hero attack of the level table for `level`
  int stoneNumber = 0;   // working copy of the stone balance (rebirths)
  int baseDamage = 0;
  int critDamage = 0;
  // Talent levels 1..50 (save file).
  int damage = 1, PctDamage = 1, crit = 1, PctCrit = 1, PctSkill = 1;
  int breakthroughLevel = 0;  // star rank
  int aaa = 5;                // IsMen + 5: the star rank's stored key
  float a = 1.0f;             // star multiplier
  int CanUpLevel = 0;         // levels bought by the last purchase
  int stoneText = 0;          // stone figure of the rebirth reward dialog

  // ---- Scene references (swordsmen_view.cpp) -----------------------------------------------
  engine::Ref<engine::Object> messagePanel;  // the class's attribute panel (scene)
  engine::Ref<engine::Text> heroZhuan, levelTxt, baseDamageTxt, critDamageTxt;
  engine::Ref<engine::Button> damageBtn, PctDamageBtn, critBtn, PctCritBtn, PctSkillBtn;
  engine::Ref<engine::Text> damageTxt, damageGoldTxt, damageLevelTxt;
  engine::Ref<engine::Text> PctDamageTxt, PctdamageGoldTxt, PctDamageLevelTxt;
  engine::Ref<engine::Text> critTxt, critGoldTxt, critLevelTxt;
  engine::Ref<engine::Text> PctCritTxt, PctCritGoldTxt, PctCritLevelTxt;
  engine::Ref<engine::Text> PctSkillTxt, PctSkillGoldTxt, PctSkillLevelTxt;
  engine::Ref<engine::Object> Btn_1, Btn_2, Btn_3, Btn_4, Btn_5;                 // talent covers ("BgBtn")
  engine::Ref<engine::Object> remind_1, remind_2, remind_3, remind_4, remind_5;  // talent dots
  engine::Ref<engine::Object> remind_6;                                          // dot on the hero panel row
  engine::Ref<engine::Object> remind_7;                                          // dot on the attribute tab
  engine::Ref<engine::Button> Btn_6, Btn_7, Btn_8, Btn_9, Btn_10;                // skill descriptions, child "lock"
  engine::Ref<engine::Button> reincarnateBtn, AKeyMetempsychosisBtn, propmtBtn;
  engine::Ref<engine::Image> bulebg;  // glow of a fully upgraded hero
  engine::Ref<engine::Object> lockImg;
  engine::Ref<engine::Object> rewardPanel;
  engine::Ref<engine::Button> advertisingTrue, advertisingFalse;
  engine::Ref<game::breakthrough> breakthrough;  // the class's star panel (bound only)

  // ---- Lifecycle (swordsmen.cpp; OnFrame in swordsmen_view.cpp) ----------------------------
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;

  void DescribeFields(engine::FieldList& out) const override;

  // ---- Model (swordsmen_model.cpp) ---------------------------------------------------------
  // Recomputes level attack, base and critical damage, publishes the class's four numbers
  // into PlayerController, and shows them: the texts, the locks and the sprites.
  void ChageAttack();
  // The base damage from the star rank, the rebirths and the damage talents read anew, and
  // the critical damage from it; only the numbers (ChageAttack shows them).
  void BaseDamage();
  void CritDamage();
  // Buys up to upGradeLevel levels (never past 100), one spend of the wallet per level, while the
  // balance covers what that level is charged. Buys nothing when the first level is not
  // covered.
  void HeroLevelChange();
  // What the level table charges at the current level (its gold, raised by the rebirths):
  // the price of the next level. 0 when the table has no such level.
  double NextLevelCharge() const;
  // The text of skill a - 5 of this class (a = 6..10), empty otherwise.
  std::string SkillDescription(int a) const;

  // ---- Talents (swordsmen_talents.cpp) ------------------------------------------------------
  // One press buys up to upGradeLevel levels of a talent the hero level has unlocked, each
  // level tested against what it is charged.
  void damageBtnOnClick();
  void PctDamageBtnOnClick();
  void critBtnBtnOnClick();
  void PctCritBtnOnClick();
  void PctSkillBtnOnClick();

  // A star reward a stop left open (keys::StarRewardOpen): the panel opens on the skills
  // page, whose star panel shows the dialog again.
  void OfferUnpaidStarReward();
  // This class's attribute panel open, every other class's closed.
  void OpenPanelAlone();

  // ---- Rebirth (swordsmen_rebirth.cpp) ------------------------------------------------------
  // Full rebirth from the confirmation panel ("Panel/true"): level and talents back to 1, one
  // rebirth more, and the stone reward dialog.
  void ReincarnateOnClick();
  // The confirmation's text ("Panel/Text"): what a full rebirth takes and pays, and the ten
  // stages a player without VIP gives up with the plain reward from stage 112 on.
  void ShowRebirthOffer();
  // The reward dialog: twice the stones through an advertisement, or the plain reward.
  void advertisingTrueOnClick();
  void advertisingFalseOnClick();
  // Opens the rebirth-count dialog for this class ("Attribute/breakthrough/zhuanshengBtn").
  void AKeyMetempsychosisOnClick();
  // Bought rebirth of `zhuannum` rebirths, confirmed in the rebirth-count dialog.
  void ZhuanshengOnClick(int zhuannum);

  // ---- View (swordsmen_view.cpp) ------------------------------------------------------------
  // Skill lock icons and talent covers.
  void Unlock();
  // Milestone announcements for the current level (20, 25, 30, 40, 50, 65, 75, 90).
  void UnlockPrompt();
  // The description of skill a - 5 (a = 6..10).
  void Prompt(int a);
  // The glow of a fully upgraded hero (level 100, every talent 50).
  void Reincarnate();
  // The value, price and level texts of the five talent rows.
  void RefreshTalentRows();
  // The row sprite and the attribute icon sprite for the current level.
  std::string RowSprite() const;
  std::string IconSprite() const;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  // ---- Lifecycle (swordsmen.cpp) -----------------------------------------------------------
  int StoredRebirths() const;
  int StoredStarRank() const;
  void ReportOnce(const std::string& text);

  // ---- Model (swordsmen_model.cpp) ---------------------------------------------------------
  void FoldTalentsOver50();
  // The class's level, damage and skill bonus for the field heroes and skills.
  void PublishNumbers();
  // Buys up to `n` levels from level `from` on, one spend each, while the balance covers
  // what chargeOf(level) says that level costs (nullopt: no such level); sets CanUpLevel.
  // Testing each level against its own charge keeps the balance from going below zero.
  void BuyLevels(UIManager& ui, int from, int n, const std::function<std::optional<double>(int)>& chargeOf);

  // ---- Talents (swordsmen_talents.cpp) ------------------------------------------------------
  // One press on talent row `row` (0 damage .. 4 skill).
  void BuyTalent(int row);

  // ---- Rebirth (swordsmen_rebirth.cpp) ------------------------------------------------------
  // Pays the doubled full-rebirth reward once its advertisement has paid out.
  void RebirthAdBonus();
  // The full-rebirth reward dialog with this class's stones; at start, again when a stop
  // left it open (keys::RebirthRewardOpen); and paying it, which settles that key.
  void ShowRebirthReward();
  void OfferUnpaidRebirthReward();
  void SettleRebirthReward(int stones);
  bool IsVip() const;

  // ---- View (swordsmen_view.cpp) ------------------------------------------------------------
  // The fields and widgets of talent row `row` (the order of kTalentRows).
  struct TalentParts {
    int& level;
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::Object>& remind;
    engine::Ref<engine::Text>& valueTxt;
    engine::Ref<engine::Text>& priceTxt;
    engine::Ref<engine::Text>& levelTxt;
    engine::Ref<engine::Object>& cover;
  };
  TalentParts Talent(int row);

  void BindPanel();
  void BindButtons();
  // The damage texts, the locks, and for a hero class the sprites of its level band and
  // its card.
  void ShowNumbers();
  void ShowGlow(engine::Graphic& graphic, engine::TweenHandle& tween);
  void HideGlow();
  // The class's level and star rank on its card in the hero panel.
  void ShowOnCard();
  // A child of `root` by path; logs once when absent.
  engine::Object* Child(engine::Object* root, std::string_view path);
  template <class T>
  T* ChildWidget(engine::Object* root, std::string_view path);

  engine::Ref<engine::Text> rewardText_;             // "rewardPanel/Text": "x " and the stones
  engine::Ref<engine::Text> cardLevel_, cardStars_;  // the card's level and star rank
  engine::TweenHandle glowTween_, promptGlowTween_;
  engine::ReportOnce errors_;

  // The talents' dots compare the gold every frame with each talent's next charge, which is
  // worked out again only when the hero's level, a talent level, the rebirths or the talent
  // table (tablesLoaded) have changed since.
  struct TalentCharges {
    int level = -1, reincarnate = -1;
    int talentLevels[kTalentCount] = {-1, -1, -1, -1, -1};
    bool tablesChanged = true;
    bool open[kTalentCount] = {};  // open, below the top level and in the table
    double charge[kTalentCount] = {};
  };
  // Whether the charges were worked out from other inputs than the ones now.
  bool TalentChargesStale() const;
  void WorkOutTalentCharges();
  TalentCharges charges_;
  engine::Subscription tablesHeard_;
  engine::Subscription doubledDue_;  // a watched advertisement's doubled rebirth reward
};

template <class T>
T* swordsmen::ChildWidget(engine::Object* root, std::string_view path) {
  engine::Object* o = Child(root, path);
  T* widget = o ? o->Get<T>() : nullptr;
  if (o && !widget) ReportOnce(std::string("no ") + T::kTypeName + " on \"" + o->path() + "\"");
  return widget;
}

}  // namespace game
