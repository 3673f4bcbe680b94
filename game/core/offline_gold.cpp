// Offline earnings: the offer for the time away and its two collect buttons.
//
// The offer is paid at most once: taking it (either button, or the single amount paid when
// no advertisement is ready for the double) closes it, and the dialog's buttons close the
// dialog, so a second press finds nothing to pay.
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/manager_services.h"
#include "game/core/settings_keys.h"
#include "game/core/stage_gold.h"
#include "game/core/ui_manager.h"

namespace game {

void UIManager::OfflineGold() {
  engine::Prefs& prefs = scene().prefs();
  const engine::DateTime now = scene().clock().Now();
  const std::optional<engine::DateTime> last = keys::LoadOfflineTime(prefs);
  StoreOfflineTimeNow();
  if (!last) {
    // An unreadable moment cannot be measured from; the next one can.
    scene().log().Error("UIManager: the stored offline time \"" + keys::Get(prefs, keys::OfflineTime) +
                        "\" is not a date and time; no offline offer this time");
    return;
  }
  // A new calendar day ends the day's VIP and its video count.
  if (now.dayNumber() >= last->dayNumber() + 1) {
    if (VipStatus* vip = FindVipStatus(object())) vip->VIPexpire();
    keys::Set(prefs, keys::VIPVideoNum, 0);
  }
  ts1 = now.SecondsSince(*last);
  const std::optional<double> offer = OfflineOffer(ts1 / 60.0, CheckPoint);
  if (!offer) return;
  lx = *offer;
  offlineOfferOpen_ = true;
  if (!offlineGold) return;
  offlineGold->SetActive(true);
  if (engine::Object* amount = offlineGold->Find("TxtGoldNum"))
    if (auto* text = amount->Get<engine::Text>()) text->SetText(GoldShow(lx));
}

bool UIManager::TakeOfflineOffer() {
  const bool open = offlineOfferOpen_;
  offlineOfferOpen_ = false;
  return open && lx > 0;
}

void UIManager::GoldAddOnClick() {
  if (TakeOfflineOffer()) MyGold(0, lx);
  StoreOfflineTimeNow();
}

void UIManager::GaungGaoGoldOnClick() {
  threeBuffChase = 4;
  if (AdBridge* sdk = FindAdBridge()) sdk->testRewardShow(true);
}

void UIManager::GoldAddTwo() {
  if (TakeOfflineOffer()) {
    MyGold(0, 2 * lx);
    if (AdBridge* sdk = FindAdBridge()) sdk->LogEvent("ad_double_offline_revenue");
  }
  StoreOfflineTimeNow();
}

}  // namespace game
