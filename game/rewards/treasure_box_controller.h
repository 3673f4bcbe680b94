// TreasureBoxController: the treasure box, a button spawned from "Prefabs/BtnTreasureBox"
// under "Canvas" every 180 s of game time (by the game manager).
//
// It walks the waypoints of the scene object "TreasureBoxPosition" at 150 units a second of
// game time, from the last one down to waypoint 1, where it vanishes untapped; waypoint 0
// only ends the path. A tap opens the reward dialog (PromptLayer) with the next reward of
// the fixed cycle kept in "BoxNum": gold, gold, gold, then 1000 Holy Stones, and again. The
// gold is 200 times the boss hit points of the stage, growing by 40 % a stage past 110.
#pragma once
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/game_state.h"

namespace game {

class TreasureBoxController : public engine::Component {
  ENGINE_COMPONENT(TreasureBoxController)

 public:
  static constexpr float kSpeed = 150;     // units a second of game time
  static constexpr float kArrived = 0.1f;  // closer than this is at the waypoint
  static constexpr int kStoneBox = 3;      // the cycle's position of the stone box
  static constexpr const char* kStoneText = "You found 1000";

  engine::Ref<engine::Object> TreasureBoxPosition;
  int i = 0;          // the waypoint the box heads for
  float des = 0;      // its distance to that waypoint
  int Index_Num = 0;  // the box's place in the reward cycle 0..3 ("BoxNum")

  // What the box at cycle position `indexNum` offers at stage `checkPoint`: the dialog text
  // and the reward kind (0 gold, 1 stones); the next position comes back in `next`. No
  // offer when the hit-point table lacks the stage.
  struct Offer {
    std::string text;
    int index = 0;
    int next = 0;
  };
  static std::optional<Offer> OfferFor(const GameState& game, int indexNum, int checkPoint);

  // The tap.
  void Suprice();
  // Shows the reward dialog "Canvas/ImgPromptTreasureBox" with `text` and the reward kind.
  void PromptTxt(const std::string& text, int index);

  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  engine::Object* Waypoint(int index) const;
  void Vanish();
};

}  // namespace game
