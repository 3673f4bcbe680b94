/*
 * Builds the achievement tabs and keeps their dots and the shared notice in step. At creation it
 * stores the rebirth and star totals in the game state; on first activation it publishes its dots
 * and notice there, binds the buttons and lists the stage tab. Each row gets a copy of its record
 * and handles its own clicks, then comes back through RemoveRow and TabDot once claimed. The
 * notice is shared: rows show it for a claim that is not ready, and Prompt borrows it for the
 * advertisement message, which OnFrame times.
 */
#include "game/rewards/achievement_panel.h"

#include <vector>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/names.h"
#include "game/rewards/achievement_rules.h"
#include "game/rewards/item_achievement.h"

namespace game {

namespace {

// Does nothing when the notice, its text child or the text component is absent, so callers need
// not test first.
void SetNoticeText(engine::Object* notice, const char* text) {
  if (!notice) return;
  if (engine::Object* child = notice->Find(templates::kAchievementNoticeText))
    if (auto* t = child->Get<engine::Text>()) t->SetText(text);
}

}  // namespace

// Reports a missing child with its path and still returns null, so each caller tests the result
// before using it.
engine::Object* achievement::Child(const char* path) {
  engine::Object* o = object().Find(path);
  ENGINE_CHECK(scene().log(), o, std::string("achievement: no \"") + path + "\" in " + object().path());
  return o;
}

// Static and fed from the game state, so a row or a settled claim can ask for a dot without
// holding the panel. A type outside the three tabs gives null.
engine::Object* achievement::TabDot(const GameState& game, int isType) {
  switch (isType) {
    case achievements::kStage:
      return game.achievement.redCode.get();
    case achievements::kRebirth:
      return game.achievement.redCode_1.get();
    case achievements::kQuality:
      return game.achievement.redCode_2.get();
    default:
      return nullptr;
  }
}

// ---- Lifecycle -------------------------------------------------------------------------------

void achievement::OnCreate() {
  const engine::Prefs& prefs = scene().prefs();
  // Rows read these totals in planShow instead of counting for themselves, so they must be stored
  // before the first tab is listed.
  StateOf(*this).achievement.ZhanShengTimes = achievements::RebirthTotal(prefs);
  StateOf(*this).achievement.pinZhiTimes = achievements::StarTotal(prefs);
}

void achievement::OnFirstActive() {
  engine::Object& self = object();
  // The dots live inside the panel; the menu has a "RedCode" of its own.
  StateOf(*this).achievement.redCode = self.FindDescendant(templates::kAchievementTabDots[0]);
  StateOf(*this).achievement.redCode_1 = self.FindDescendant(templates::kAchievementTabDots[1]);
  StateOf(*this).achievement.redCode_2 = self.FindDescendant(templates::kAchievementTabDots[2]);
  // All three start dark whatever the scene saved; the loop at the end of this method lights the
  // ones that have something to claim.
  for (int type : {achievements::kStage, achievements::kRebirth, achievements::kQuality})
    if (engine::Object* dot = TabDot(StateOf(*this), type)) dot->SetActive(false);
  StateOf(*this).achievement.PropmTxt = Child(templates::kAchievementNotice);

  // The listeners hold a Ref and test it on each call, so a click or toggle that arrives once the
  // panel is gone does nothing.
  engine::Ref<achievement> ref(this);
  if (engine::Object* close = Child(templates::kAchievementClose)) closeBtn = close->Get<engine::Button>();
  if (closeBtn)
    closeBtn->onClick.AddListener([ref] {
      if (ref) ref->CloseBtnOnClick();
    });

  // Member pointers let one loop bind all three toggles: `field` says where the toggle is kept,
  // `build` which method lists its tab.
  struct Tab {
    const char* path;
    engine::Ref<engine::Toggle> achievement::*field;
    void (achievement::*build)();
  };
  const Tab tabs[] = {{"Toggle/guanqia", &achievement::guanqia, &achievement::guanqiaOnclick},
                      {"Toggle/zhuansheng", &achievement::zhuangshneg, &achievement::zhaunShengOnclick},
                      {"Toggle/pinzhi", &achievement::pinZhi, &achievement::pinZhiOnclick}};
  for (const Tab& tab : tabs) {
    // A toggle already set is kept; only an empty one is looked up by its path.
    engine::Ref<engine::Toggle>& toggle = this->*tab.field;
    if (!toggle)
      if (engine::Object* o = Child(tab.path)) toggle = o->Get<engine::Toggle>();
    // Any change lists the tab again, whichever way it went: switching tabs lists the old
    // one and then the new one, and the new one is what stays.
    if (toggle)
      toggle->onValueChanged.AddListener([ref, build = tab.build](bool) {
        if (achievement* panel = ref.get()) (panel->*build)();
      });
  }

  guanqiaOnclickStart();

  const auto counters = achievements::CountersNow(StateOf(*this), scene().prefs());
  for (const auto& [key, a] : StateOf(*this).UIManager.achievementDic)
    if (achievements::IsClaimable(a, counters, scene().prefs()))
      if (engine::Object* dot = TabDot(StateOf(*this), a.IsType)) dot->SetActive(true);
}

void achievement::OnFrame() {
  if (!IsPrompt) return;
  PromptTime -= time().delta;
  // Written on each frame of the countdown, so the advertisement message holds even though rows
  // use the same notice object.
  SetNoticeText(StateOf(*this).achievement.PropmTxt.get(), kAdLoading);
  if (PromptTime > 0) return;
  if (StateOf(*this).achievement.PropmTxt) StateOf(*this).achievement.PropmTxt->SetActive(false);
  // A row's ShowNotCompleted only shows the notice and sets no words, so the default sentence has
  // to be back before a row needs it.
  SetNoticeText(StateOf(*this).achievement.PropmTxt.get(), kNotCompleted);
  IsPrompt = false;
}

// ---- Operations ------------------------------------------------------------------------------

void achievement::Prompt() {
  if (StateOf(*this).achievement.PropmTxt) StateOf(*this).achievement.PropmTxt->SetActive(true);
  // A second call during the countdown starts the 2 seconds again; it does not add to them.
  PromptTime = 2;
  IsPrompt = true;
}

void achievement::CloseBtnOnClick() { object().Destroy(); }

void achievement::guanqiaOnclickStart() { ListTab(achievements::kStage); }
void achievement::guanqiaOnclick() { ListTab(achievements::kStage); }
void achievement::zhaunShengOnclick() { ListTab(achievements::kRebirth); }
void achievement::pinZhiOnclick() { ListTab(achievements::kQuality); }

void achievement::ListTab(int isType) {
  listed_ = isType;
  engine::Object* list = ItemPos.get();
  if (!ENGINE_CHECK(scene().log(), list, "achievement: no list (ItemPos) in " + object().path())) return;
  // Back to the top, with nothing left of the last list.
  if (list->childCount() > 0) {
    // The rising index relies on a destroyed child keeping its place until the loop has ended; if
    // Destroy took it out at once, every second row would be skipped.
    for (int i = 0; i < list->childCount(); ++i) list->child(i)->Destroy();
    // Only the vertical scroll is reset; the horizontal position stays as the scene has it.
    list->SetLocalPosition({list->localPosition().x, 0});
  }

  // Unclaimed first, then claimed, each in table order.
  const engine::Prefs& prefs = scene().prefs();
  // These point into achievementDic, so the table must not change before the rows are filled. With
  // 1 claimed and 2 and 3 unclaimed, the two passes give 2, 3, 1.
  std::vector<const Achievement*> rows;
  for (bool claimed : {false, true})
    for (const auto& [key, a] : StateOf(*this).UIManager.achievementDic)
      if (a.IsType == isType && achievements::IsClaimed(prefs, a.ID) == claimed) rows.push_back(&a);

  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Object* row = scene().Spawn(item, list);
    if (!row) return;  // the scene logged the missing template
    const Achievement& a = *rows[i];
    // Each row by its achievement, so that one can be told from the other by name.
    row->SetName(row->name() + "_" + std::to_string(a.ID));
    // With the default rowStep of 80 the rows sit at 0, -80, -160 and so on. RemoveRow moves rows
    // by the same step, so the two must agree.
    row->SetLocalPosition({0, -rowStep * static_cast<float>(i)});
    auto* r = row->Get<itemAchievement>();
    if (!ENGINE_CHECK(scene().log(), r, "achievement: the row template " + item + " has no itemAchievement")) return;
    // The row's OnFirstActive builds its text, reward and progress from these fields, so they have
    // to be filled before it runs.
    r->describe = a.describe;
    r->IsStone = a.IsStone;
    r->reward = a.reward;
    r->id = a.ID;
    r->condition = a.condition;
    r->IsType = a.IsType;
  }
}

// Closes the gap without listing the tab again: with rows at 0, -80 and -160, removing the middle
// one lifts the last to -80. It goes by child order, which ListTab makes the same as the order on
// screen. A row that is not under the list is only destroyed.
void achievement::RemoveRow(engine::Object& row) {
  engine::Object* list = ItemPos.get();
  if (list && row.parent() == list)
    for (int i = row.indexInParent() + 1; i < list->childCount(); ++i) {
      engine::Object& below = *list->child(i);
      below.SetLocalPosition(below.localPosition() + engine::Vec2{0, rowStep});
    }
  row.Destroy();
}

void achievement::DescribeFields(engine::FieldList& out) const {
  out.Add("achievement.ZhanShengTimes", StateOf(*this).achievement.ZhanShengTimes);
  out.Add("achievement.pinZhiTimes", StateOf(*this).achievement.pinZhiTimes);
  out.Add("achievement.IsPrompt", IsPrompt);
  out.Add("achievement.PromptTime", PromptTime);
  out.Add("achievement.listed", listed_);
}

}  // namespace game
