// OfflineEarnings: gold for the time the player was away, offered in the dialog
// UIManager::offlineGold when the game starts and whenever it comes back to the foreground.
//
// The moment of the last known activity is the stored "离线时间"; the manager rewrites it at
// its save points and the offer at each look. The dialog's collect button runs
// GoldAddOnClick and its double button GaungGaoGoldOnClick; the watched advertisement pays
// GoldAddTwo. The time away and the amount of the last offer are the manager's ts1 and lx,
// which the driver and the bridge read.
//
// An offer is paid at most once: taking it (either button, or the single amount paid when
// no advertisement is ready for the double) closes it, and the dialog's buttons close the
// dialog, so a second press finds nothing to pay. An offer is never lost either: until it is
// taken its amount stays in the stored settings, so a game stopped with the dialog open
// offers it again at the next start, and a later look adds its own offer to the open one.
#pragma once
#include <string>

#include "game/core/money.h"

namespace game {

class UIManager;

class OfflineEarnings {
 public:
  explicit OfflineEarnings(UIManager& manager) : ui_(manager) {}

  void OfflineGold();          // measure the time away and show the offer
  void GoldAddOnClick();       // collect the offer once
  void GaungGaoGoldOnClick();  // ask for the double offer through an advertisement
  void GoldAddTwo();           // collect twice the offer
  // True once per offer shown: the caller pays it (the bridge's single payment uses it too).
  bool TakeOfflineOffer();

 private:
  void StoreOfflineTimeNow();
  Money KeptOffer();  // the stored open offer of a run that stopped, or 0
  static std::string MoneyText(Money amount);

  UIManager& ui_;
  bool open_ = false;  // an offer is shown and not yet paid
};

}  // namespace game
