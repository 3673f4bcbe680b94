// GemsLayer: the stone dialog that follows a bought rebirth (UIManager::Gems). It pays the
// rebirths' Holy Stones plainly ("BtnGetOne", 240 a rebirth) or, after an advertisement,
// at the higher rate ("BtnGetTwo"; the reward dispatch pays num x 400 for RewardCode::StoneDialog and
// closes the dialog).
//
// The bought rebirth sets `num` and the text "ObjGemsNum/TxtGemsNum" and opens the dialog.
#pragma once
#include "engine/component.h"
#include "game/platform/reward_dispatch.h"
#include "game/progression/rebirth_stone_dialog.h"

namespace game {

class GemsLayer : public engine::Component, public RebirthStoneDialog, public GemsAmount {
  ENGINE_COMPONENT(GemsLayer)

 public:
  int num = 0;  // rebirths just bought; 0 once their stones are paid

  void SetRebirths(int rebirths) override { num = rebirths; }
  int GemsNum() const override { return num; }

  void OnFirstActive() override;

  // The plain reward, then the dialog closes.
  void GetOneOnClick();
  // Asks for the advertisement that pays the higher reward; the dialog stays open.
  void GetTwoOnClick();

  void DescribeFields(engine::FieldList& out) const override;
};

}  // namespace game
