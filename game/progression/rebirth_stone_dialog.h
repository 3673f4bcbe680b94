// What a bought rebirth hands to the stone dialog (UIManager::Gems). The dialog belongs to
// the rewards and implements this; the rebirth finds it on the dialog's object.
//
//   if (auto* dialog = gems->Get<RebirthStoneDialog>()) dialog->SetRebirths(5);
#pragma once

namespace game {

class UIManager;

class RebirthStoneDialog {
 public:
  virtual ~RebirthStoneDialog() = default;
  // The number of rebirths just bought, whose stones the dialog pays.
  virtual void SetRebirths(int num) = 0;
};

// Opens the stone dialog (UIManager::Gems) for `num` bought rebirths, with its text.
void ShowBoughtRebirthStones(UIManager& ui, int num);
// At start: opens it again for bought rebirths whose stones a stop left unpaid
// (keys::RebirthRewardBought).
void OfferUnpaidBoughtRebirthStones(UIManager& ui);

}  // namespace game
