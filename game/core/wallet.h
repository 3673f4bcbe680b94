// Wallet: the player's gold, and who hears of a change.
//
// Earn and Spend are the only changes during play; each tells `changed` the new amount
// (the gold counter listens). Spend does not check the balance: the buyer checks before
// it buys. Loading a save and the driver's `set` write Gold itself and tell no one.
#pragma once
#include "engine/notifier.h"
#include "game/core/money.h"

namespace game {

struct Wallet {
  Money Gold = 500.0;
  engine::Notifier<Money> changed;

  void Earn(Money amount) {
    Gold += amount;
    changed.Notify(Gold);
  }
  void Spend(Money amount) {
    Gold -= amount;
    changed.Notify(Gold);
  }
};

}  // namespace game
