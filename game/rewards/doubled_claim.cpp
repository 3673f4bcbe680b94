/*
 * Settles a doubled claim from the id that the row left in doubleRequest when it asked for the
 * advertisement. The reward notice schedules Settle, which hands the claim to the listed row if
 * there is one and otherwise pays from the achievement table. Both ways clear IsDouble and the
 * request before paying and go through itemAchievement::PayDoubled, whose claimed check stops a
 * second payment.
 */
#include "game/rewards/doubled_claim.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/ui_manager.h"
#include "game/rewards/achievement_panel.h"
#include "game/rewards/item_achievement.h"

namespace game {

namespace {

// Names the scheduled call, so a second notice before it has run does not queue another.
constexpr const char* kSettle = "settle doubled claim";

itemAchievement* ListedRow(engine::Scene& scene, int id) {
  // A row marked for destruction can still be found in the tree, so it is passed over.
  for (itemAchievement* row : scene.root().GetAllInSubtree<itemAchievement>())
    if (row->id == id && !row->object().destroyPending()) return row;
  return nullptr;
}

const Achievement* RecordById(const GameState& game, int id) {
  for (const auto& [key, a] : game.UIManager.achievementDic)
    if (a.ID == id) return &a;
  return nullptr;
}

}  // namespace

void DoubledClaim::OnCreate() {
  // The advertisement's answer comes between two frames and the claim is paid in the next
  // one; until then the flag reads set and the row stays listed.
  due_ = StateOf(*this).doubledRewardDue.Subscribe([this](RewardCode code) {
    if (code == RewardCode::AchievementDouble && !IsCallPending(kSettle)) CallLater(kSettle, 0, [this] { Settle(); });
  });
}

void DoubledClaim::Settle() {
  if (!StateOf(*this).itemAchievement.IsDouble) return;  // set back meanwhile
  const std::optional<int> request = StateOf(*this).itemAchievement.doubleRequest;
  if (request)
    if (itemAchievement* row = ListedRow(scene(), *request)) {
      row->PayDoubledClaim();
      return;
    }
  // Cleared before the checks below, so a failed settlement leaves no request behind for a later
  // advertisement.
  StateOf(*this).itemAchievement.IsDouble = false;
  StateOf(*this).itemAchievement.doubleRequest.reset();
  const Achievement* a = request ? RecordById(StateOf(*this), *request) : nullptr;
  UIManager* ui = UIManager::instance(scene());
  if (!a || !ui) {
    scene().log().Error("a doubled achievement claim was watched, but no achievement asked for it; nothing paid");
    return;
  }
  // False means the achievement was claimed already; nothing changed, so the dots need no refresh.
  if (!itemAchievement::PayDoubled(*ui, *a)) return;
  if (engine::Object* dot = achievement::TabDot(StateOf(*this), a->IsType)) dot->SetActive(false);
  StateOf(*this).achievementsChanged.Notify();
}

}  // namespace game
