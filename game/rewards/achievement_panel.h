// achievement: the achievement panel, spawned from "AllPanel/achievementPanel"; the
// advertisement bridge finds the open one by its name "achievementPanel(Clone)".
//
// Three tabs list the achievements of one counter each: "Toggle/guanqia" the stage reached,
// "Toggle/zhuansheng" the rebirth total and "Toggle/pinzhi" the star total. A tab lists its
// unclaimed achievements first, then the claimed ones, each in table order, as rows spawned
// from `item` under `ItemPos`. The tabs' red dots ("RedCode", "RedCode_1", "RedCode_2",
// inside the panel) are lit when it opens for the tabs that have something to claim; a claim
// puts out its tab's dot.
//
// "PromptImg" (child "Text") is the panel's notice: "Achievement not completed." when a row
// cannot be claimed yet (1 s), "Ad loading, please try again later!" when a doubled claim
// finds no advertisement ready (2 s). "CloseBtn" destroys the panel.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/platform/android_sdk_control.h"

namespace game {

class achievement : public engine::Component, public AdRefusalPrompt {
  ENGINE_COMPONENT(achievement)

 public:
  static constexpr const char* kNotCompleted = "Achievement not completed.";
  static constexpr const char* kAdLoading = "Ad loading, please try again later!";

  // ---- Scene values ------------------------------------------------------------------------
  std::string item;                     // template path of one row
  engine::Ref<engine::Object> ItemPos;  // the rows are listed under it, from its top down
  float rowStep = 80;                   // distance between two rows

  // ---- Found when first active -------------------------------------------------------------
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Toggle> guanqia, zhuangshneg, pinZhi;

  bool IsPrompt = false;
  float PromptTime = 0;

  // The "Ad loading" notice for 2 s; the bridge calls it when no advertisement is ready.
  void Prompt() override;
  void CloseBtnOnClick();
  // List one tab: the stage tab (at opening and from its toggle), rebirths, star ranks.
  void guanqiaOnclickStart();
  void guanqiaOnclick();
  void zhaunShengOnclick();
  void pinZhiOnclick();
  // Lists the tab of `isType` from the top.
  void ListTab(int isType);
  // A claimed row leaves the list: the rows below it move up into its place, and the list
  // stays where the player had scrolled it.
  void RemoveRow(engine::Object& row);

  // The red dot of the tab of `isType` on the open panel, or null.
  static engine::Object* TabDot(const GameState& game, int isType);

  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  engine::Object* Child(const char* path);
  int listed_ = 0;  // the IsType of the tab listed last
};

}  // namespace game
