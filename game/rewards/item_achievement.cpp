/*
 * Shows one achievement and carries out its claim. The panel fills the fields after spawning the
 * row; OnFirstActive then finds the children, and planShow sets the progress and IsCanGet, which
 * both buttons test. A plain claim is paid on the click. A doubled one only records a request and
 * starts the advertisement; DoubledClaim later calls PayDoubledClaim on the row, or the static
 * PayDoubled if the row is no longer listed. Claims made on the row end in AfterClaim, which
 * removes it and announces the change.
 */
#include "game/rewards/item_achievement.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/rewards/achievement_panel.h"
#include "game/rewards/achievement_rules.h"

namespace game {

namespace {
constexpr float kNoticeSeconds = 1;  // "Achievement not completed.", in real time
}  // namespace

// The values go in by position, so this list has to follow any change in the order of
// Achievement's members.
Achievement itemAchievement::record() const { return {id, IsStone, IsType, describe, reward, condition}; }

// A missing child is logged and comes back as null; the callers then leave that part of the row
// alone.
engine::Object* itemAchievement::Child(std::string_view path) {
  engine::Object* o = object().Find(path);
  ENGINE_CHECK(scene().log(), o, "itemAchievement: no \"" + std::string(path) + "\" in " + object().path());
  return o;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void itemAchievement::OnFirstActive() {
  engine::Ref<itemAchievement> ref(this);
  // `bind` borrows `ref` only while this method runs, but each listener takes its own copy and
  // tests it, so a click after the row is gone does nothing.
  const auto bind = [&ref](engine::Button* button, void (itemAchievement::*handler)()) {
    if (button)
      button->onClick.AddListener([ref, handler] {
        if (itemAchievement* row = ref.get()) (row->*handler)();
      });
  };

  // Its words and its two buttons.
  using namespace templates;
  using objects::Path;
  if (engine::Object* o = Child(kItemText)) describeTxt = o->Get<engine::Text>();
  if (describeTxt) describeTxt->SetText(describe);
  if (engine::Object* o = Child(Path({kItemUnclaimed, kItemClaim}))) receiveBtn = o->Get<engine::Button>();
  if (engine::Object* o = Child(Path({kItemUnclaimed, kItemClaimDouble}))) doubleBtn = o->Get<engine::Button>();
  bind(receiveBtn.get(), &itemAchievement::receiveOnClick);
  bind(doubleBtn.get(), &itemAchievement::doubleOnClick);

  // The reward figure of its kind.
  GoldReword = Child(Path({kItemUnclaimed, kItemGold}));
  StoneReword = Child(Path({kItemUnclaimed, kItemStones}));
  const bool stones = IsStone != 0;
  if (GoldReword) GoldReword->SetActive(!stones);
  if (StoneReword) StoneReword->SetActive(stones);
  if (engine::Object* shown = stones ? StoneReword.get() : GoldReword.get())
    if (auto* text = shown->GetInSubtree<engine::Text>(true)) text->SetText(achievements::RewardText(stones, reward));

  if (engine::Object* o = Child(kItemProgress)) plan = o->Get<engine::Scrollbar>();
  if (engine::Object* o = Child(Path({kItemProgress, kItemProgressText}))) planTxt = o->Get<engine::Text>();
  // Needs the bar and text found just above, and must come before the sprite choice below, which
  // reads the IsCanGet it sets.
  planShow();

  // Claimed, or the way to claim it.
  yilingqu = Child(kItemClaimed);
  weilingqu = Child(kItemUnclaimed);
  const bool claimed = achievements::IsClaimed(scene().prefs(), id);
  if (yilingqu) yilingqu->SetActive(claimed);
  if (weilingqu) weilingqu->SetActive(!claimed);
  // Only an unclaimed row whose condition is not met changes its button images; an empty
  // notReachedSprite leaves them as they are.
  if (!claimed && !IsCanGet && !notReachedSprite.empty())
    for (engine::Button* button : {receiveBtn.get(), doubleBtn.get()})
      if (auto* image = button ? button->object().Get<engine::Image>() : nullptr) image->SetSprite(notReachedSprite);
}

void itemAchievement::OnFrame() {
  if (IsPromptImg) {
    PromptImgTime -= time().realDelta;
    if (PromptImgTime <= 0) {
      if (state().achievement.PropmTxt) state().achievement.PropmTxt->SetActive(false);
      IsPromptImg = false;
    }
  }
}

// ---- Progress --------------------------------------------------------------------------------

void itemAchievement::planShow() {
  // Starts from the rebirth total and replaces it for the other two tabs. The stage is read live,
  // while the totals are those the panel stored when it was created.
  int counter = state().achievement.ZhanShengTimes;
  if (IsType == achievements::kStage) counter = state().UIManager.CheckPoint;
  if (IsType == achievements::kQuality) counter = state().achievement.pinZhiTimes;
  const auto p = achievements::ProgressOf(IsType, achievements::IsClaimed(scene().prefs(), id), counter, condition);
  if (plan) plan->size = p.bar;
  if (planTxt) planTxt->SetText(p.text);
  // A claimed row leaves IsCanGet untouched, since ProgressOf reports false for it whatever the
  // counter says.
  if (!achievements::IsClaimed(scene().prefs(), id)) IsCanGet = p.canGet;
}

// ---- Claims ----------------------------------------------------------------------------------

void itemAchievement::ShowNotCompleted() {
  // Shows the panel's shared notice without setting its text; the panel's OnFrame puts the default
  // words back after an advertisement message.
  if (state().achievement.PropmTxt) state().achievement.PropmTxt->SetActive(true);
  IsPromptImg = true;
  // Clicking again while the notice is up starts the second over.
  PromptImgTime = kNoticeSeconds;
}

void itemAchievement::receiveOnClick() {
  if (!IsCanGet) {
    ShowNotCompleted();
    return;
  }
  engine::Prefs& prefs = scene().prefs();
  // Tested again at the click, because the claim may have been paid since the row was drawn. Such
  // a row pays nothing but still leaves the list.
  if (!achievements::IsClaimed(prefs, id)) {
    achievements::MarkClaimed(prefs, id);
    if (UIManager* ui = UIManager::instance(scene())) {
      achievements::Pay(*ui, prefs, achievements::RewardOf(IsStone != 0, reward, false));
      // The claim flag and what it paid reach the disk together, at once.
      ui->SaveByJson();
    }
  }
  AfterClaim();
}

// Pays nothing itself: it leaves the reward code and this row's id where the answer to the
// advertisement will look for them.
void itemAchievement::doubleOnClick() {
  if (!IsCanGet) {
    ShowNotCompleted();
    return;
  }
  if (UIManager* ui = UIManager::instance(scene())) ui->threeBuffChase = RewardCode::AchievementDouble;
  // Stored before the advertisement is requested, so the request is in place however soon the
  // answer comes. It is an id and not a pointer, because the row may be gone by then.
  StateOf(*this).itemAchievement.doubleRequest = id;
  if (AdBridge* sdk = FindAdBridge(scene()))
    sdk->testRewardShow(false);
  else
    scene().log().Error("itemAchievement: no advertisement bridge for the doubled claim");
}

void itemAchievement::PayDoubledClaim() {
  // The request is used up before paying, so another Settle finds IsDouble off and returns.
  StateOf(*this).itemAchievement.IsDouble = false;
  StateOf(*this).itemAchievement.doubleRequest.reset();
  // The result is not needed here: if the achievement was claimed already, the row has to leave
  // the list all the same.
  if (UIManager* ui = UIManager::instance(scene())) PayDoubled(*ui, record());
  AfterClaim();
}

// Static, and takes its scene from `ui`, so a claim can be paid from the table record when no row
// is listed. Returns true only if it paid.
bool itemAchievement::PayDoubled(UIManager& ui, const Achievement& a) {
  engine::Prefs& prefs = ui.scene().prefs();
  // Keeps the reward to one payment: a plain claim made while the advertisement was pending has
  // already set this flag.
  if (achievements::IsClaimed(prefs, a.ID)) {
    ui.scene().log().Info("achievement " + std::to_string(a.ID) +
                          " was claimed already; the doubled claim pays nothing");
    return false;
  }
  achievements::MarkClaimed(prefs, a.ID);
  achievements::Pay(ui, prefs, achievements::RewardOf(a.IsStone != 0, a.reward, true));
  // Saved after both the mark and the payment, so the file written holds the two together.
  ui.SaveByJson();
  if (AdBridge* sdk = FindAdBridge(ui.scene())) sdk->LogEvent("ad_double_achievement");
  return true;
}

// Runs after the claim is marked, because the listeners told at the end recount from the stored
// flags. The lines after the removal still use this row, so they count on Destroy leaving it alive
// until the method returns.
void itemAchievement::AfterClaim() {
  // Only this row goes; the list keeps its place, so the player's next claim is where it was.
  if (achievement* panel = object().GetInAncestors<achievement>())
    panel->RemoveRow(object());
  else
    object().Destroy();
  if (engine::Object* dot = achievement::TabDot(state(), IsType)) dot->SetActive(false);
  // AchievementDots listens to this and works out the menu's dots again.
  state().achievementsChanged.Notify();
}

void itemAchievement::DescribeFields(engine::FieldList& out) const {
  out.Add("itemAchievement.id", id);
  out.Add("itemAchievement.IsType", IsType);
  out.Add("itemAchievement.IsStone", IsStone);
  out.Add("itemAchievement.reward", reward);
  out.Add("itemAchievement.condition", condition);
  out.Add("itemAchievement.IsCanGet", IsCanGet);
  out.Add("itemAchievement.IsPromptImg", IsPromptImg);
}

}  // namespace game
