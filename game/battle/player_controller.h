// PlayerController: the field of fifteen hero positions ("Player") and the heroes on it.
//
// It lives with the battle, whose heroes spawn their shots under it; hero placement and the
// skills build on it from their own folders. What they rely on: the positions (ShotPos),
// the heroes standing there (players, rebuilt by fightes) and the root that projectiles are
// spawned under (AllButtle).
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/shared_state.h"

namespace game {

class PlayerController : public engine::Component, public PlayerControllerShared {
  ENGINE_COMPONENT(PlayerController)
 public:
  // The shared instance: the live one, else the first active PlayerController in the scene.
  static PlayerController* instance(engine::Scene& scene);

  std::vector<engine::Ref<engine::Object>> ShotPos;  // the 15 field positions, in order
  std::vector<engine::Ref<engine::Object>> players;  // hero models on the field
  engine::Ref<engine::Object> AllButtle;             // parent of projectiles and strike effects

  // Rebuilds `players` from the positions that hold exactly one child.
  void fightes();
  // The level-up effect on a hero model.
  void heroLeveUp(engine::Object& model);
  // Destroys `obj` after `timer` steps of 1.5 s.
  void violenttime(int timer, engine::Object& obj);
  // The effect of a free ATK SPD X2 (violentBuff) or Double DMG (wildBuff) over every hero
  // on the field, for 3 seconds of game time.
  void violentBuff();
  void wildBuff();

  void DescribeFields(engine::FieldList& out) const override;

 private:
  static engine::Ref<PlayerController> _instance;
  void PlayOnEveryHero(const char* effectTemplate);
};

}  // namespace game
