// itemAchievement: one row of the achievement panel, spawned from the panel's row template
// under its list. The panel copies the record's values into it before its first frame.
//
// Children of the row:
//   "describeTxt"                 the achievement's text
//   "weilingqu"                   shown while unclaimed: the reward and the two buttons
//     "receiveBtn" "doubleBtn"    plain claim, and the doubled claim after an advertisement
//     "gold" "stone"              the reward figure of a gold or a stone achievement
//   "scrollBar"                   the progress bar (a Scrollbar, through its size), "PlanTxt"
//   "yiilingqu"                   shown once claimed
//
// A claim of a row that is not complete shows the panel's notice "Achievement not
// completed." for 1 s of real time and changes nothing. A claim pays, marks the achievement
// claimed, hides its tab's red dot, refreshes the menu's dots and lists the tab again, so the
// claimed row moves to the end of it.
//
// The doubled claim asks for an advertisement (RewardCode::AchievementDouble) and remembers which
// achievement asked. When the advertisement has been watched (IsDouble), DoubledClaim on
// the game manager settles it in the next frame: the row of that achievement pays twice
// (PayDoubledClaim) while it is listed; if no such row is listed any more (the panel or the
// tab was closed meanwhile), DoubledClaim pays it itself. Either way it is paid once: a
// claim never pays an achievement that is already claimed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/tables.h"

namespace game {

class UIManager;

class itemAchievement : public engine::Component {
  ENGINE_COMPONENT(itemAchievement)

 public:
  // ---- From the record (set by the panel) ----------------------------------------------------
  std::string describe;
  int IsStone = 0;
  int reward = 0;
  int IsType = 0;
  int id = 0;
  int condition = 0;

  // ---- Widgets, found when first active -----------------------------------------------------
  engine::Ref<engine::Text> describeTxt;
  engine::Ref<engine::Button> receiveBtn, doubleBtn;
  engine::Ref<engine::Object> GoldReword, StoneReword;
  engine::Ref<engine::Scrollbar> plan;
  engine::Ref<engine::Text> planTxt;
  engine::Ref<engine::Object> yilingqu, weilingqu;
  // The sprite both claim buttons wear while the achievement is not reached, so they look
  // disabled; a press still answers "Achievement not completed." (scene; empty: unchanged).
  std::string notReachedSprite;

  // ---- State ----------------------------------------------------------------------------------
  bool IsCanGet = false;  // claimable, decided when first active
  bool IsPromptImg = false;
  float PromptImgTime = 0;

  void planShow();
  void receiveOnClick();
  void doubleOnClick();
  // The advertisement of this row's doubled claim has been watched: it pays twice and the
  // row goes, as after a plain claim.
  void PayDoubledClaim();

  // The record this row shows.
  Achievement record() const;

  // The doubled claim of `a`: marks it claimed, pays twice its reward and logs
  // "ad_double_achievement", unless it was claimed already (then nothing is paid and false
  // comes back). The caller puts out the dots.
  static bool PayDoubled(UIManager& ui, const Achievement& a);

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  void ShowNotCompleted();
  // After a claim: the row goes, its tab's dot goes, the menu's dots and the list follow.
  void AfterClaim();
  engine::Object* Child(std::string_view path);
};

}  // namespace game
