// HeroSlots: the class prices and the slot limit, on the game manager's object.
//
// The prices of one more level (UIManager::SwordSprice ... AssassinSprice) follow the level
// table and the class's rebirths; the slot limit (UIManager::HeroUpnmber) follows the
// stage. The manager refreshes both when it first becomes active and level purchases and
// rebirths ask for the prices again through its ChangeSprice; a stage clear (the slot
// limit) and a placement (both) are heard from the game state.
#pragma once
#include "engine/component.h"
#include "engine/notifier.h"
#include "game/core/manager_services.h"

namespace game {

class HeroSlots : public engine::Component, public HeroSlotsService {
  ENGINE_COMPONENT(HeroSlots)

 public:
  // Prices from the level table, raised by the class's rebirths, and the rows' price
  // texts; a class at the top level reads MAX.
  void ChangeSprice(UIManager& ui) override;
  // From stage 2 on: the slot limit of the stage. While a slot is free the rows' locks go
  // and the heroes ask for company; when none is, a locked row shows where the next opens.
  void HeroUpNumber(UIManager& ui) override;

  void OnCreate() override;  // listens for stage clears and placements

 private:
  engine::Subscription stageCleared_, heroPlaced_;
};

}  // namespace game
