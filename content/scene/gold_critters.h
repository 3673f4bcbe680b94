// Gold critters: small golden monsters (MiniMonster) that now and then hop onto the open
// ground below the monsters. The player taps one to hit it; every tap lands half a second
// later for the strongest published base damage of the heroes on the field, and the
// critter pays gold for every point like any monster (twice under Double Gold). It takes
// five such taps and runs off after 12 seconds when left alone.
//
// Critters are never in BossController::AllMonster: heroes and skills do not target them,
// and a wave ends without waiting for one. From stage 3 on, one comes every 45 s of game
// time while none is out.
//
//   "Critters"   GoldCritters, under the game manager, right after "Boss"
//     "gold(Clone)"   MiniMonster, CritterTap; children Look, HPBg, HpBar, ReduceHp
#pragma once
#include "engine/component.h"
#include "game/core/money.h"

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace content {

class GoldCritters : public engine::Component {
  ENGINE_COMPONENT(GoldCritters)
 public:
  static constexpr int kFirstStage = 3;
  float interval = 45;  // game seconds between two critters
  float stay = 12;      // seconds one stays when not killed
  int taps = 5;         // taps a critter takes

  // The damage of one tap: the strongest base damage among the classes on the field, at
  // least 1.
  static game::Money TapDamage(engine::Object& field);
  // A critter now, at a random spot of the open ground.
  engine::Object* SpawnCritter();

  void OnFrame() override;

 private:
  float timer_ = 0;
};

void RegisterGoldCritterTemplate(engine::Resources& resources);
// "Critters" with its GoldCritters, placed right after "Boss" under `ui`.
void BuildGoldCritters(engine::Object& ui);

}  // namespace content
