#include "game/core/offline_earnings.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/stage_gold.h"
#include "game/core/ui_manager.h"

namespace game {

void OfflineEarnings::OfflineGold() {
  engine::Prefs& prefs = ui_.scene().prefs();
  const engine::DateTime now = ui_.scene().clock().Now();
  const std::optional<engine::DateTime> last = keys::LoadOfflineTime(prefs);
  StoreOfflineTimeNow();
  if (!last) {
    // An unreadable moment cannot be measured from; the next one can.
    ui_.scene().log().Error("UIManager: the stored offline time \"" + keys::Get(prefs, keys::OfflineTime) +
                            "\" is not a date and time; no offline offer this time");
    return;
  }
  // A new calendar day ends the day's VIP and its video count.
  if (now.dayNumber() >= last->dayNumber() + 1) {
    if (VipStatus* vip = FindVipStatus(ui_.object())) vip->VIPexpire();
    keys::Set(prefs, keys::VIPVideoNum, 0);
  }
  ui_.ts1 = now.SecondsSince(*last);
  const std::optional<Money> offer =
      OfflineOffer(StateOf(ui_).UIManager, ui_.ts1 / 60.0, StateOf(ui_).UIManager.CheckPoint);
  if (!offer) return;
  ui_.lx = *offer;
  open_ = true;
  if (!ui_.offlineGold) return;
  ui_.offlineGold->SetActive(true);
  if (engine::Object* amount = ui_.offlineGold->Find(objects::kOfflineGoldAmount))
    if (auto* text = amount->Get<engine::Text>()) text->SetText(UIManager::GoldShow(ui_.lx));
}

bool OfflineEarnings::TakeOfflineOffer() {
  const bool open = open_;
  open_ = false;
  return open && ui_.lx > 0;
}

void OfflineEarnings::GoldAddOnClick() {
  const bool paid = TakeOfflineOffer();
  if (paid) StateOf(ui_).wallet.Earn(ui_.lx);
  StoreOfflineTimeNow();
  // The gold and the moment it was counted up to reach the disk together, at once: neither
  // can be lost, or paid again at the next start, without the other.
  if (paid) ui_.SaveByJson();
}

void OfflineEarnings::GaungGaoGoldOnClick() {
  ui_.threeBuffChase = RewardCode::OfflineDouble;
  if (AdBridge* sdk = FindAdBridge()) sdk->testRewardShow(true);
}

void OfflineEarnings::GoldAddTwo() {
  if (TakeOfflineOffer()) {
    StateOf(ui_).wallet.Earn(2 * ui_.lx);
    if (AdBridge* sdk = FindAdBridge()) sdk->LogEvent("ad_double_offline_revenue");
  }
  StoreOfflineTimeNow();
  // The reward dispatch saves once the advertisement's whole reward is counted.
}

void OfflineEarnings::StoreOfflineTimeNow() { keys::StoreOfflineTime(ui_.scene().prefs(), ui_.scene().clock().Now()); }

}  // namespace game
