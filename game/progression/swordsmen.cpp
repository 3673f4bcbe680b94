// The hero panel's lifecycle: where it starts from (stored settings, then the save) and what
// it shows to inspection; its frame work is the view's (swordsmen_view.cpp). swordsmen.h says
// which file holds the rest.
#include "game/progression/swordsmen.h"

#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"

namespace game {

// ---- Creation ------------------------------------------------------------------------------

namespace {
constexpr const char* kPayDoubled = "pay doubled rebirth reward";
}  // namespace

void swordsmen::OnCreate() {
  // The handler just raises a flag, so hearing the tables load does no panel work on the spot.
  tablesHeard_ = state().tablesLoaded.Subscribe([this] { charges_.tablesChanged = true; });
  // The advertisement's answer comes between two frames and the reward is paid in the next
  // one; until then the flag reads set.
  doubledDue_ = state().doubledRewardDue.Subscribe([this](RewardCode code) {
    // The name doubles as the key of the pending call: a second notice arriving before the call
    // has run schedules nothing, so the bonus is not queued twice.
    if (code == RewardCode::RebirthDouble && !IsCallPending(kPayDoubled))
      CallLater(kPayDoubled, 0, [this] { RebirthAdBonus(); });
  });
  aaa = IsMen + 5;
  reincarnate = StoredRebirths();
  breakthroughLevel = StoredStarRank();
}

// The class is checked before a settings key is built from it; a panel with any other index counts
// as having no rebirths.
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
  // Adds to the growth already there, relying on the count read in OnCreate: 4 rebirths raise it
  // by 0.2. Running this a second time would count the same rebirths twice.
  growth += reincarnate * 0.05;
  RefreshTalentRows();
  Reincarnate();
  ChageAttack();
  Unlock();
  OfferUnpaidStarReward();
  OfferUnpaidRebirthReward();
}

// A setting still at 1 means the star reward was left open, so the panel comes up again with its
// skill tab selected. Each widget on the way may be absent; the rest is then skipped.
void swordsmen::OfferUnpaidStarReward() {
  if (!IsHeroClass(IsMen) || keys::Get(scene().prefs(), keys::StarRewardOpen(IsMen)) != 1) return;
  OpenPanelAlone();
  if (messagePanel)
    if (engine::Object* tab = messagePanel->Find(objects::attribute::kSkillTab))
      if (auto* toggle = tab->Get<engine::Toggle>()) toggle->SetIsOn(true);
}

// Siblings are closed by name prefix, which leaves other children of the same parent as they are.
// The loop can close this panel too, so it has to be switched on after it.
void swordsmen::OpenPanelAlone() {
  if (!messagePanel) return;
  if (engine::Object* all = messagePanel->parent())
    for (int i = 0; i < all->childCount(); ++i)
      if (all->child(i)->name().rfind(objects::kAttributePanelPrefix, 0) == 0) all->child(i)->SetActive(false);
  messagePanel->SetActive(true);
}

// The class index in front keeps the same message from two class panels distinct.
void swordsmen::ReportOnce(const std::string& text) {
  errors_.Report(scene().log(), "swordsmen " + std::to_string(IsMen) + ": " + text);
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
  // Worked out at the time of the call, unlike the stored fields above.
  out.Add("swordsmen.nextLevelCharge", NextLevelCharge());
}

}  // namespace game
