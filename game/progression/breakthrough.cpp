/*
 * Runs the star panel of one hero class: it shows rank and stones, sells the next rank and pays
 * the stone reward that follows. The star table is read by the rank being left, so the record of
 * LevelStar prices the next step and the record of LevelStar - 1 holds the reward just earned. A
 * purchase stores the new rank and marks its reward as open. The reward dialog then pays it once
 * directly, or twice after an advertisement, whose answer arrives through doubledRewardDue and is
 * handled one frame later.
 */
#include "game/progression/breakthrough.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/swordsmen.h"

namespace game {

namespace {

constexpr int kTierSteps = 6;  // five stars, then the step into the next tier
constexpr int kRefreshFrames = 30;

void SetButtonText(const engine::Ref<engine::Button>& button, const std::string& text) {
  if (!button) return;
  if (engine::Object* label = button->object().Find(objects::attribute::kButtonLabel))
    if (auto* t = label->Get<engine::Text>()) t->SetText(text);
}

void SetButtonActive(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->object().SetActive(on);
}

}  // namespace

namespace {
// Names the delayed call. IsCallPending and CallLater must be given the same name, or a repeated
// notice would queue a second call.
constexpr const char* kPayDoubled = "pay doubled star reward";
}  // namespace

// The class key in front tells which class's panel a message comes from.
void breakthrough::ReportOnce(const std::string& text) {
  errors_.Report(scene().log(), "breakthrough " + std::to_string(ismen) + ": " + text);
}

// Everything stored per class uses the index `ismen - 5`, so key 7 is index 2. Code that forms
// this index must pass this check first, or it would address a class outside 0..4.
bool breakthrough::HasClassKey() const { return ismen >= 5 && ismen <= 9; }

int breakthrough::StoredRank() const {
  return HasClassKey() ? keys::Get(scene().prefs(), keys::StarRank(ismen - 5)) : 0;
}

// Rank 0 has no earlier record to take a reward from, hence the test on LevelStar. It needs the
// rank that OnCreate loaded.
bool breakthrough::RewardLeftOpen() const {
  return HasClassKey() && LevelStar > 0 && keys::Get(scene().prefs(), keys::StarRewardOpen(ismen - 5)) == 1;
}

// ---- Creation and first active -----------------------------------------------------------

void breakthrough::OnCreate() {
  if (!HasClassKey()) ReportOnce("ismen is not a star-rank key 5..9; the rank stays 0 and is never stored");
  LevelStar = StoredRank();
  stoneNumber = keys::Get(scene().prefs(), keys::stone);
  // The advertisement's answer comes between two frames and the reward is paid in the next
  // one; until then the flag reads set.
  doubledDue_ = StateOf(*this).doubledRewardDue.Subscribe([this](RewardCode code) {
    if (code == RewardCode::StarDouble && !IsCallPending(kPayDoubled))
      CallLater(kPayDoubled, 0, [this] { PayDoubledReward(); });
  });
}

void breakthrough::OnFirstActive() {
  engine::Object& self = object();
  // The widget type is taken from the field itself, so one lambda binds sliders, buttons and
  // texts. A missing child is reported and leaves the field null.
  auto bind = [&](auto& field, const std::string& path) {
    using Widget = std::remove_reference_t<decltype(*field)>;
    engine::Object* o = self.Find(path);
    field = o ? o->template Get<Widget>() : nullptr;
    if (!field) ReportOnce(std::string("no ") + Widget::kTypeName + " \"" + path + "\" under " + self.path());
  };
  using namespace objects::attribute;
  using objects::Path;
  bind(sliderBar, kStarStones);
  bind(levelStarBtn, kStarUpgrade);
  bind(stoneNumberTxt, Path({kStarStones, kStarStonesText}));
  bind(blackBtn, kStarUpgradeGrey);
  bind(trueUpstar, Path({kStarUpgradeDialog, kDialogYes}));
  bind(offerText_, Path({kStarUpgradeDialog, kDialogText}));
  // The reward panel is a plain object rather than a widget, so it is looked up without `bind`.
  rewardPanel = self.Find(kReward);
  if (!rewardPanel) ReportOnce(std::string("no \"") + kReward + "\" under " + self.path());
  bind(rewardText_, Path({kReward, kRewardText}));
  bind(advertisingTrue, Path({kReward, kRewardDouble}));
  bind(advertisingFalse, Path({kReward, kRewardTake}));

  OnClick(advertisingTrue, *this, &breakthrough::advertisingTrueOnClick);
  OnClick(advertisingFalse, *this, &breakthrough::advertisingFalseOnClick);
  OnClick(trueUpstar, *this, &breakthrough::UpStarOnClick);
  OnClick(blackBtn, *this, &breakthrough::blackBtnOnClick);

  ShowTier(LevelStar);
  refreshShow();
  if (RewardLeftOpen()) ShowReward();
}

void breakthrough::ShowTier(int rank) {
  const HeroUpStar* record = StarRecord(state(), rank);
  if (!record) {
    ReportOnce("the star table has no rank " + std::to_string(rank));
    return;
  }
  if (kuang) {
    kuang->SetSprite("Sprite/" + record->starColor);
    if (engine::Object* label = kuang->object().Find(objects::attribute::kStarTierRank))
      if (auto* text = label->Get<engine::Text>()) text->SetText("Rank " + std::to_string(rank));
  }
  // The stars show the steps within the tier. Rank 8 gives 8 % 6 = 2, so the first two are lit;
  // rank 12 gives 0, and a new tier starts with all of them off.
  const int lit = rank % kTierSteps;
  for (size_t i = 0; i < starlist.size(); ++i) {
    engine::Image* star = starlist[i].get();
    if (!star) continue;
    star->object().SetActive(static_cast<int>(i) < lit);
    if (static_cast<int>(i) < lit) star->SetSprite("Sprite/star/" + record->starColor);
  }
}

// ---- Showing -----------------------------------------------------------------------------

void breakthrough::ShowStones() {
  stoneNumber = keys::Get(scene().prefs(), keys::stone);
  const HeroUpStar* record = StarRecord(state(), LevelStar);
  const int need = record ? record->stone : 0;
  SetText(stoneNumberTxt, UIManager::GoldShow(stoneNumber) + "/" + UIManager::GoldShow(need));
  // A price of 0, which also stands for a missing record, shows a full bar and avoids a division
  // by zero.
  if (sliderBar) sliderBar->SetValue(need > 0 ? static_cast<float>(stoneNumber) / static_cast<float>(need) : 1.0f);
}

void breakthrough::refreshShow() {
  ShowStones();
  const HeroUpStar* record = StarRecord(state(), LevelStar);
  if (!record) ReportOnce("the star table has no rank " + std::to_string(LevelStar));
  // The last step of a tier reads differently: rank 5 gives 5 % 6 = 5 and \"Advance\", rank 6
  // gives 0 and \"Star Upgrade\".
  const std::string label = LevelStar % kTierSteps == kTierSteps - 1 ? "Advance" : "Star Upgrade";
  // A rank without a record counts as unaffordable. This test comes first because the price is
  // read through the pointer.
  if (!record || stoneNumber < record->stone) {
    SetActive(remind, false);
    SetButtonActive(levelStarBtn, false);
    SetButtonActive(blackBtn, true);
  } else {
    SetButtonActive(levelStarBtn, true);
    SetActive(remind, true);
    SetButtonActive(blackBtn, false);
  }
  SetButtonText(levelStarBtn, label);
  SetButtonText(blackBtn, label);
  ShowOffer(record);
  // This must come after the choice above, which looks only at the stones: at the top rank the
  // grey button shows however many there are.
  if (LevelStar > rules::kTopStarRank - 1) {
    SetActive(remind, false);
    SetButtonActive(levelStarBtn, false);
    SetButtonActive(blackBtn, true);
    SetButtonText(blackBtn, "MAX");
  }
}

void breakthrough::ShowOffer(const HeroUpStar* record) {
  // With nothing left to buy, the text keeps its last content.
  if (!record || LevelStar > rules::kTopStarRank - 1) return;
  SetText(offerText_, "Spend " + UIManager::GoldShow(record->stone) + " Holy Stones to raise this hero to Rank " +
                          std::to_string(LevelStar + 1) + "? You get " + UIManager::GoldShow(record->rewardStone) +
                          " Holy Stones back.");
}

// ---- Every frame -------------------------------------------------------------------------

void breakthrough::OnFrame() {
  if (time().frameCount % kRefreshFrames == 0) refreshShow();
}

// ---- Upgrading -----------------------------------------------------------------------------

void breakthrough::UpStarOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  if (state().UIManager.CheckPoint < rules::kStarRankStage) {
    ui->PromptTxt("Need to clear stage " + std::to_string(rules::kStarRankStage) +
                  " to upgrade star rank, let's push forward!");
    return;
  }
  engine::Prefs& prefs = scene().prefs();
  // Read afresh, because the shown amount is refreshed only at intervals and other code may have
  // changed the stones since.
  stoneNumber = keys::Get(prefs, keys::stone);
  const HeroUpStar* record = StarRecord(state(), LevelStar);
  if (!record) {
    ReportOnce("the star table has no rank " + std::to_string(LevelStar));
    return;
  }
  if (stoneNumber < record->stone) {
    ui->PromptTxt("Not Enough Holy Stone");
    return;
  }
  // Checked before anything is spent, so a panel without a valid key cannot take stones for a rank
  // it could not store.
  if (LevelStar > rules::kTopStarRank - 1 || !HasClassKey()) return;
  // The confirmation is the parent of the yes button. It closes only here, once the purchase goes
  // through; a refused click leaves it open.
  if (trueUpstar)
    if (engine::Object* confirmation = trueUpstar->object().parent()) confirmation->SetActive(false);
  // The max keeps a negative price in the table from adding stones. A price of 120 is booked as
  // -120.
  stoneNumber = keys::Add(prefs, keys::stone, -static_cast<long long>(std::max(0, record->stone)));
  LevelStar += 1;
  keys::Set(prefs, keys::StarRank(ismen - 5), LevelStar);
  LogEvent(scene(), "nru_star_" + std::to_string(LevelStar));
  // The new rank reaches every class's published damage.
  ShowTier(LevelStar);
  for (const auto& row : ui->HeroAttribute)
    if (row)
      if (swordsmen* panel = row->Get<swordsmen>()) panel->ChageAttack();
  StateOf(*this).achievementsChanged.Notify();
  ShowReward();
  // Set once LevelStar is raised, so that a later start finds the reward under the new rank: after
  // buying rank 7 it is read from record 6.
  keys::Set(prefs, keys::StarRewardOpen(ismen - 5), 1);
  // The stones spent, the rank bought and the reward owed reach the disk together, at once.
  ui->SaveByJson();
}

void breakthrough::blackBtnOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || LevelStar > rules::kTopStarRank - 1) return;  // the button reads MAX
  // The stage is tested first, as in UpStarOnClick, so a player short of both stage and stones is
  // told of the stage.
  if (state().UIManager.CheckPoint < rules::kStarRankStage)
    ui->PromptTxt("Need to clear stage " + std::to_string(rules::kStarRankStage) +
                  " to upgrade star rank, let's push forward!");
  else
    ui->PromptTxt("Not Enough Holy Stone");
}

// Only shows the amount for a single payment; the stones are credited in PayReward. A missing
// record reads \"x 0\".
void breakthrough::ShowReward() {
  const HeroUpStar* record = StarRecord(state(), LevelStar - 1);
  SetActive(rewardPanel, true);
  SetText(rewardText_, "x " + std::to_string(record ? record->rewardStone : 0));
}

// `times` is 1 for the plain reward and 2 after an advertisement, so a reward of 50 pays 50 or
// 100. Without a record it returns before the open mark is cleared, and the reward stays owed.
void breakthrough::PayReward(int times) {
  const HeroUpStar* record = StarRecord(state(), LevelStar - 1);
  if (!record) {
    ReportOnce("the star table has no rank " + std::to_string(LevelStar - 1) + " to pay its reward");
    return;
  }
  stoneNumber =
      keys::Add(scene().prefs(), keys::stone, static_cast<long long>(times) * std::max(0, record->rewardStone));
  // Cleared before the save below, so the payment and the end of the debt are saved together and a
  // restart does not offer the reward again.
  if (HasClassKey()) keys::Set(scene().prefs(), keys::StarRewardOpen(ismen - 5), 0);
  ShowStones();
  if (UIManager* ui = UIManager::instance(scene())) ui->SaveByJson();
}

void breakthrough::advertisingTrueOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  // Set before the advertisement is requested, so that whenever the answer comes, PayDoubledReward
  // can tell which panel asked.
  StateOf(*this).breakthrough.asking = this;
  ShowRewardAd(*ui, RewardCode::StarDouble);
}

void breakthrough::advertisingFalseOnClick() {
  // The dialog no longer waits for the advertisement.
  if (StateOf(*this).breakthrough.asking.get() == this) StateOf(*this).breakthrough.asking = nullptr;
  PayReward(1);
  SetActive(rewardPanel, false);
}

// Each class's panel subscribes, so one advertisement may bring several of them here. The panel
// that asked settles it; if none is asking any more, the first to arrive does. Clearing the flag
// makes the others return at the first test.
void breakthrough::PayDoubledReward() {
  if (!StateOf(*this).breakthrough.IsBreakthrough) return;  // paid, or set back, meanwhile
  engine::Component* asker = StateOf(*this).breakthrough.asking.get();
  if (asker && asker != this) return;  // the asking panel pays it
  StateOf(*this).breakthrough.IsBreakthrough = false;
  StateOf(*this).breakthrough.asking = nullptr;
  // Only a reward dialog still waiting for its advertisement is paid.
  if (!asker || !rewardPanel || !rewardPanel->ownActive()) {
    scene().log().Info("breakthrough: a doubled star reward arrived with no reward dialog waiting; nothing paid");
    return;
  }
  // Closed before paying, so the dialog no longer counts as waiting and its buttons cannot take
  // the same reward again.
  rewardPanel->SetActive(false);
  PayReward(2);
  LogEvent(scene(), "ad_double_star_award");
}

void breakthrough::OnClickaaaaaaaaaaaaa() { scene().prefs().DeleteAll(); }

void breakthrough::DescribeFields(engine::FieldList& out) const {
  out.Add("breakthrough.ismen", ismen);
  out.Add("breakthrough.LevelStar", LevelStar);
  out.Add("breakthrough.stoneNumber", stoneNumber);
}

}  // namespace game
