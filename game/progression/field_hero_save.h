// FieldHeroSave: the heroes' part of the save file, on the game manager's object.
//
// Which positions the file numbers, what it keeps of a hero on the field (its class and
// its class panel's level and talent levels) and how a restored hero takes its place. The
// game manager's save and load (game/core/save_file.cpp) ask it for each hero.
#pragma once
#include <vector>

#include "engine/component.h"
#include "game/core/manager_services.h"

namespace game {

class FieldHeroSave : public engine::Component, public FieldHeroSaveService {
  ENGINE_COMPONENT(FieldHeroSave)

 public:
  // The field controller's positions (PlayerController::ShotPos); without the controller,
  // the children of "Player" tagged "Pos", in order. None when a listed position is gone.
  std::vector<engine::Object*> FieldPositions(const UIManager& ui) const override;
  bool ReadFieldHero(const UIManager& ui, engine::Object& model, Allhero& out) const override;
  void ApplyFieldHero(UIManager& ui, engine::Object& model, const Allhero& entry) override;
};

}  // namespace game
