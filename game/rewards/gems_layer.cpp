#include "game/rewards/gems_layer.h"

#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"

namespace game {

void GemsLayer::OnFirstActive() {
  OnChildClick(*this, objects::kStoneTake, &GemsLayer::GetOneOnClick);
  OnChildClick(*this, objects::kStoneTakeMore, &GemsLayer::GetTwoOnClick);
}

void GemsLayer::GetOneOnClick() {
  keys::Add(scene().prefs(), keys::stone, static_cast<long long>(std::trunc(BoughtRebirthStones(num))));
  keys::Set(scene().prefs(), keys::RebirthRewardBought, 0);
  // Settled: an advertisement asked for before and paid after this pays nothing more.
  num = 0;
  object().SetActive(false);
  // The stones and the settled dialog reach the disk together, at once.
  if (UIManager* ui = UIManager::instance(scene())) ui->SaveByJson();
}

void GemsLayer::GetTwoOnClick() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return;
  ShowRewardAd(*ui, RewardCode::StoneDialog);
}

void GemsLayer::DescribeFields(engine::FieldList& out) const { out.Add("GemsLayer.num", num); }

}  // namespace game
