/*
 * Pays out what a watched advertisement earned, as chosen by `threeBuffChase`. Boosts and offline
 * gold go straight to the game manager, stones and stage gold are credited here, and doubled
 * rewards are only recorded as owed. Whichever branch runs, even one that could pay nothing,
 * control goes on to the VIP count and then one save.
 */
#include "game/platform/reward_dispatch.h"

#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/stage_gold.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

void AddStones(engine::Prefs& prefs, long long stones) { keys::Add(prefs, keys::stone, stones); }

void PayStoneDialog(UIManager& ui) {
  engine::Object* dialog = ui.Gems.get();
  if (!dialog) {
    ui.scene().log().Error("reward 8: no stone reward dialog; nothing paid");
    return;
  }
  // The dialog closes and its flag is reset before the amount is looked up, so both happen even
  // when no amount is found.
  dialog->SetActive(false);
  keys::Set(ui.scene().prefs(), keys::RebirthRewardBought, 0);
  // The LL factor makes the product long long, so a large count cannot overflow int. A count of 3
  // pays 1200 stones.
  if (const auto* gems = FindImplementation<GemsAmount>(dialog))
    AddStones(ui.scene().prefs(), gems->GemsNum() * 400LL);
  else
    ui.scene().log().Error("reward 8: the stone reward dialog offers no amount; nothing paid");
}

void PayTreasureBox(UIManager& ui) {
  // A Box_index other than 0 or 1 pays nothing and logs nothing.
  if (ui.Box_index == 1) {
    AddStones(ui.scene().prefs(), 1000);
  } else if (ui.Box_index == 0) {
    // The gold depends on the current stage. An empty result means the stage has no hit points to
    // derive it from.
    if (const auto gold = TreasureBoxGold(StateOf(ui).UIManager, StateOf(ui).UIManager.CheckPoint))
      StateOf(ui).wallet.Earn(*gold);
    else
      ui.scene().log().Error("reward 9: no hit points for stage " + std::to_string(StateOf(ui).UIManager.CheckPoint) +
                             "; nothing paid");
  }
}

}  // namespace

void ThreeBuffOnclick(UIManager& ui) {
  switch (ui.threeBuffChase) {
    case RewardCode::MoreGold:
      ui.MoreGoldOnClick(true);
      break;
    case RewardCode::AttackSpeed:
      ui.AttackSpeedOnClick(true);
      break;
    case RewardCode::Attack:
      ui.AttackOnClick(true);
      break;
    case RewardCode::OfflineDouble:
      ui.GoldAddTwo();
      break;
    case RewardCode::StarDouble:
    case RewardCode::RebirthDouble:
    case RewardCode::AchievementDouble:
      StateOf(ui).OweDoubledReward(ui.threeBuffChase);
      break;
    case RewardCode::StoneDialog:
      PayStoneDialog(ui);
      break;
    case RewardCode::TreasureBox:
      PayTreasureBox(ui);
      break;
    case RewardCode::None:
      break;
  }
  if (VipStatus* vip = FindVipStatus(ui.object()))
    vip->VIPVideoOnClick();
  else
    ui.scene().log().Error(std::string("UIManager: no VIP panel on \"") + objects::kVipPanel +
                           "\"; the advertisement was not counted");
  // What the advertisement paid (gold, stones, a boost) and the count toward VIP reach the
  // disk at once, together. The rewards that a panel pays in its next frame (the doubled ones)
  // are saved by that panel when it pays.
  ui.SaveByJson();
}

}  // namespace game
