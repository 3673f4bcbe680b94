// Rebirths of the hero panel: a class gains rebirths, which raise its growth for good and
// pay Holy Stones.
//
// Full rebirth: a fully upgraded hero (level 100, every talent 50) glows; its prompt opens
// the confirmation panel, and confirming sends the class back to level 1 and talents 1
// with one rebirth more and a stone reward that an advertisement doubles. A player without
// VIP who takes the plain reward from stage 112 on goes back ten stages.
// Bought rebirth: the rebirth-count dialog sells 1, 2, 5 or 10 rebirths for gold; level and
// talents stay and the stone dialog follows.
// Both need a stage above 50.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/number_format.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/rebirth_stone_dialog.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"
#include "game/progression/zhuan_sheng_layer.h"

namespace game {

namespace {

constexpr int kStageDropFrom = 112;
constexpr int kStageDrop = 10;
std::string TooEarly() {
  return "Strive harder! Clear Stage " + std::to_string(rules::kRebirthStage) + " to rebirth! Come on!!";
}

int AddClamped(int a, long long b) {
  return static_cast<int>(
      std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The heroes on the field take the class's new figures and drop a charged skill.
void RefreshFieldHeroes(engine::Scene& scene) {
  PlayerController* field = PlayerController::instance(scene);
  if (!field) return;
  for (const auto& model : field->players)
    if (model)
      if (hero* h = model->Get<hero>()) {
        h->ChageAttack();
        h->Skillfree();
      }
}

}  // namespace

bool swordsmen::IsVip() const { return keys::Get(scene().prefs(), keys::VIP) == 1; }

// ---- Full rebirth ----------------------------------------------------------------------------

void swordsmen::ReincarnateOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || !IsHeroClass(IsMen)) {
    ReportOnce("no UIManager or no hero class for a rebirth");
    return;
  }
  if (state().UIManager.CheckPoint <= rules::kRebirthStage) {
    ui->PromptTxt(TooEarly());
    return;
  }
  engine::Prefs& prefs = scene().prefs();
  reincarnate = AddClamped(reincarnate, 1);
  growth += 0.05;
  LogEvent(scene(), "nru_rebieth_" + std::to_string(reincarnate));
  keys::Set(prefs, keys::Rebirth(IsMen), reincarnate);
  state().achievementsChanged.Notify();
  keys::Set(prefs, keys::zhuanshangTimes, state().achievement.ZhanShengTimes);

  SetText(heroZhuan, std::to_string(reincarnate));
  HideGlow();
  if (reincarnateBtn)
    if (engine::Object* confirmation = reincarnateBtn->object().parent()) confirmation->SetActive(false);

  // Back to level 1 and talents 1; the percent talents read +1% until their next refresh.
  damage = level = PctDamage = crit = PctCrit = PctSkill = 1;
  RefreshTalentRows();
  for (int i = 0; i < kTalentCount; ++i)
    if (kTalentRows[i].percent) SetText(Talent(i).valueTxt, "+1%");
  Unlock();
  ChageAttack();
  ui->ChangeSprice();
  SetText(levelTxt, "Lv " + std::to_string(level));
  ui->ImgBgController();

  ShowRebirthReward();
  // The open dialog is stored with the rebirth: a game stopped before the player takes the
  // reward offers it again at the next start.
  keys::Set(prefs, keys::RebirthRewardOpen(IsMen), 1);

  ui->SaveByJson();
  RefreshFieldHeroes(scene());
}

void swordsmen::ShowRebirthOffer() {
  const int stones = RebirthStones(AddClamped(reincarnate, 1), IsVip());
  std::string text = "Rebirth? Level and talents go back to 1, growth +5% for good. You get " +
                     UIManager::GoldShow(stones) + " Holy Stones, " + UIManager::GoldShow(2.0 * stones) +
                     " with a video.";
  if (state().UIManager.CheckPoint >= kStageDropFrom && !IsVip())
    text += " Without VIP the plain reward costs 10 stages.";
  SetText(ChildWidget<engine::Text>(
              messagePanel.get(), objects::Path({objects::attribute::kRebirthDialog, objects::attribute::kDialogText})),
          text);
}

void swordsmen::ShowRebirthReward() {
  stoneText = RebirthStones(reincarnate, IsVip());
  SetActive(rewardPanel, true);
  SetText(rewardText_, "x " + std::to_string(stoneText));
}

void swordsmen::OfferUnpaidRebirthReward() {
  if (!IsHeroClass(IsMen) || keys::Get(scene().prefs(), keys::RebirthRewardOpen(IsMen)) != 1) return;
  // The class's attribute panel opens on its reward dialog, as the rebirth left it.
  OpenPanelAlone();
  ShowRebirthReward();
}

void swordsmen::SettleRebirthReward(int stones) {
  stoneNumber = keys::Add(scene().prefs(), keys::stone, stones);
  if (IsHeroClass(IsMen)) keys::Set(scene().prefs(), keys::RebirthRewardOpen(IsMen), 0);
}

void swordsmen::advertisingTrueOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  state().UIManager.IsheroID = IsMen;
  ShowRewardAd(*ui, RewardCode::RebirthDouble);
}

void swordsmen::RebirthAdBonus() {
  if (!state().swordsmen.IsZhuan || IsMen != state().UIManager.IsheroID) return;
  state().swordsmen.IsZhuan = false;
  // Only a reward dialog still waiting for its advertisement is paid; one settled with the
  // plain reward has paid already.
  if (!rewardPanel || !rewardPanel->ownActive()) {
    scene().log().Info("swordsmen " + std::to_string(IsMen) +
                       ": a doubled rebirth reward arrived with no reward "
                       "dialog waiting; nothing paid");
    return;
  }
  const int r = StoredRebirths();
  SettleRebirthReward(2 * RebirthStones(r, IsVip()));
  LogEvent(scene(), "ad_double_Rebirth");
  SetActive(rewardPanel, false);
  // The stones and the settled dialog reach the disk together, at once.
  if (UIManager* ui = UIManager::instance(scene())) ui->SaveByJson();
}

void swordsmen::advertisingFalseOnClick() {
  UIManager* ui = UIManager::instance(scene());
  SettleRebirthReward(RebirthStones(reincarnate, IsVip()));
  if (ui && state().UIManager.CheckPoint >= kStageDropFrom && !IsVip()) {
    state().UIManager.CheckPoint -= kStageDrop;
    SetText(ui->monsterlevel, std::to_string(state().UIManager.CheckPoint));
    SetText(ui->nextmosterlevel, std::to_string(state().UIManager.CheckPoint + 1));
  }
  SetActive(rewardPanel, false);
  // The stones, the settled dialog and a lower stage reach the disk together, at once.
  if (ui) ui->SaveByJson();
}

// ---- Bought rebirth --------------------------------------------------------------------------

void swordsmen::AKeyMetempsychosisOnClick() {
  UIManager* ui = UIManager::instance(scene());
  engine::Object* dialog = ui ? ui->ZhuanSheng.get() : nullptr;
  ZhuanShengLayer* layer = dialog ? dialog->Get<ZhuanShengLayer>() : nullptr;
  engine::Button* confirm = dialog ? ChildWidget<engine::Button>(dialog, objects::kRebirthConfirm) : nullptr;
  if (!layer || !confirm) {
    ReportOnce("no rebirth-count dialog (UIManager.ZhuanSheng with ZhuanShengLayer and BtnConfirm)");
    return;
  }
  dialog->SetActive(true);
  layer->reincarnate = reincarnate;
  layer->TxtGoldNum();
  // The confirm button acts for the panel that opened the dialog last.
  engine::Ref<swordsmen> self(this);
  engine::Ref<ZhuanShengLayer> layerRef(layer);
  confirm->onClick.RemoveAllListeners();
  confirm->onClick.AddListener([self, layerRef] {
    if (!self || !layerRef) return;
    if (const std::optional<int> count = layerRef->Count()) self->ZhuanshengOnClick(*count);
  });
}

void swordsmen::ZhuanshengOnClick(int zhuannum) {
  UIManager* ui = UIManager::instance(scene());
  engine::Object* dialog = ui ? ui->ZhuanSheng.get() : nullptr;
  ZhuanShengLayer* layer = dialog ? dialog->Get<ZhuanShengLayer>() : nullptr;
  if (!layer || !IsHeroClass(IsMen)) {
    ReportOnce("no rebirth-count dialog or no hero class for a bought rebirth");
    return;
  }
  if (zhuannum < 1) {
    ReportOnce("a bought rebirth of " + std::to_string(zhuannum) + " rebirths");
    return;
  }
  if (state().UIManager.CheckPoint <= rules::kRebirthStage) {
    ui->PromptTxt(TooEarly());
    return;
  }
  const double price = layer->ZS(zhuannum);
  if (state().wallet.Gold < price) {
    ui->PromptTxt("Insufficient Gold");
    return;
  }
  reincarnate = AddClamped(reincarnate, zhuannum);
  growth += zhuannum * 0.05;
  LogEvent(scene(), "nru_rebieth_" + std::to_string(reincarnate));
  keys::Set(scene().prefs(), keys::Rebirth(IsMen), reincarnate);
  SetText(heroZhuan, std::to_string(reincarnate));
  StateOf(*this).achievementsChanged.Notify();
  // Levels stay; values and prices follow the new growth.
  RefreshTalentRows();
  Unlock();
  ChageAttack();
  // The stone dialog, stored as open with the rebirths.
  ShowBoughtRebirthStones(*ui, zhuannum);
  keys::Set(scene().prefs(), keys::RebirthRewardBought, zhuannum);
  RefreshFieldHeroes(scene());
  StateOf(*ui).wallet.Spend(price);
  layer->Close();
  // Rebirths are stored settings and gold is in the save file: both go to disk now, so a
  // crash cannot keep the rebirths and give the gold back.
  ui->SaveByJson();
}

void ShowBoughtRebirthStones(UIManager& ui, int num) {
  engine::Object* gems = ui.Gems.get();
  if (!ENGINE_CHECK(ui.scene().log(), gems, "no stone dialog (UIManager.Gems)")) return;
  gems->SetActive(true);
  if (auto* stones = gems->Get<RebirthStoneDialog>())
    stones->SetRebirths(num);
  else
    ui.scene().log().Error("no stone dialog component on " + gems->path());
  engine::Object* amount = gems->Find(objects::Path({objects::kStoneAmountFrame, objects::kStoneAmount}));
  if (auto* text = amount ? amount->Get<engine::Text>() : nullptr)
    text->SetText("X" + FloatText(BoughtRebirthStones(num)) + " Holy Stones.");
}

void OfferUnpaidBoughtRebirthStones(UIManager& ui) {
  const int num = keys::Get(ui.scene().prefs(), keys::RebirthRewardBought);
  if (num > 0) ShowBoughtRebirthStones(ui, num);
}

}  // namespace game
