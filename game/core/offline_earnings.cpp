#include "game/core/offline_earnings.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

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
  std::optional<Money> offer;
  if (!last) {
    // An unreadable moment cannot be measured from; the next one can.
    ui_.scene().log().Error("UIManager: the stored offline time \"" + keys::Get(prefs, keys::OfflineTime) +
                            "\" is not a date and time; no offline offer this time");
  } else {
    // A new calendar day ends the day's VIP and its video count.
    if (now.dayNumber() >= last->dayNumber() + 1) {
      if (VipStatus* vip = FindVipStatus(ui_.object())) vip->VIPexpire();
      keys::Set(prefs, keys::VIPVideoNum, 0);
    }
    ui_.ts1 = now.SecondsSince(*last);
    offer = OfflineOffer(StateOf(ui_).UIManager, ui_.ts1 / 60.0, StateOf(ui_).UIManager.CheckPoint);
  }
  // The moment was moved on above, so an offer not taken yet is the only record of the time
  // it pays for: one still open in this run, or one a stopped run left, is added to and
  // never replaced.
  const Money kept = open_ ? ui_.lx : KeptOffer();
  if (!offer && (open_ || kept <= 0)) return;
  ui_.lx = kept + offer.value_or(0);
  open_ = true;
  keys::Set(prefs, keys::OfflineOfferOpen, MoneyText(ui_.lx));
  if (!ui_.offlineGold) return;
  ui_.offlineGold->SetActive(true);
  if (engine::Object* amount = ui_.offlineGold->Find(objects::kOfflineGoldAmount))
    if (auto* text = amount->Get<engine::Text>()) text->SetText(UIManager::GoldShow(ui_.lx));
}

bool OfflineEarnings::TakeOfflineOffer() {
  const bool open = open_;
  open_ = false;
  // Forgotten with the payment: the caller saves both at once.
  if (open) ui_.scene().prefs().DeleteKey(keys::OfflineOfferOpen.name);
  return open && ui_.lx > 0;
}

Money OfflineEarnings::KeptOffer() {
  engine::Prefs& prefs = ui_.scene().prefs();
  if (!keys::Exists(prefs, keys::OfflineOfferOpen)) return 0;
  const std::string text = keys::Get(prefs, keys::OfflineOfferOpen);
  // Read as a JSON number: the same in every locale and every standard library the game is
  // built with (the browser's has no from_chars for floating point).
  const nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  const Money amount = value.is_number() ? value.get<Money>() : -1;
  if (!std::isfinite(amount) || amount < 0) {
    ui_.scene().log().Error("UIManager: the stored open offline offer \"" + text +
                            "\" is not an amount of gold; it is dropped");
    prefs.DeleteKey(keys::OfflineOfferOpen.name);
    return 0;
  }
  return amount;
}

std::string OfflineEarnings::MoneyText(Money amount) { return nlohmann::json(amount).dump(); }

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
  if (AdBridge* sdk = FindAdBridge(ui_.scene())) sdk->testRewardShow(true);
}

void OfflineEarnings::GoldAddTwo() {
  if (TakeOfflineOffer()) {
    StateOf(ui_).wallet.Earn(2 * ui_.lx);
    if (AdBridge* sdk = FindAdBridge(ui_.scene())) sdk->LogEvent("ad_double_offline_revenue");
  }
  StoreOfflineTimeNow();
  // The reward dispatch saves once the advertisement's whole reward is counted.
}

void OfflineEarnings::StoreOfflineTimeNow() { keys::StoreOfflineTime(ui_.scene().prefs(), ui_.scene().clock().Now()); }

}  // namespace game
