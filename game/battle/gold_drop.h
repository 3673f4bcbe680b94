// goldDrop: a gold coin that a monster drops on every hit and that flies to the gold counter.
//
// The coin only shows the payout; the gold itself was paid when the hit landed. Spawned as
// a child of its monster at the monster's centre, it scatters in two quick hops (0.4 s),
// rests until 1 s after it appeared, then flies to UIManager's GoldImg in 0.5 s. On arrival
// it plays sound 8, punches the counter (scale 1.2 and back in 0.2 s) and is destroyed. A
// coin whose monster is destroyed first goes with it and never arrives.
//
// Lifecycle:
//   OnFrame()  counts `timer` down (the flight starts once, at 0), and on the first frame
//             starts the scatter hops
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/random.h"

namespace game {

class goldDrop : public engine::Component {
  ENGINE_COMPONENT(goldDrop)

 public:
  float timer = 1;      // seconds before the flight to the counter
  bool IsJump = false;  // the scatter hops have started

  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

  // The two landing points of the scatter, in the monster's local space: (a, b) then (c, d).
  struct Scatter {
    engine::Vec2 first, second;
  };
  // Draws them as the coin does: a from (-50, -200), b from (100, -100), c from
  // (a - 30, a - 90), d from (b - 20, b - 80), and one more draw from (100, 150) that is
  // not used. Each pair of bounds names the included bound first and the excluded one
  // second, whichever is larger (see RangeFirstIncluded).
  static Scatter DrawScatter(engine::Random& random);

  static constexpr float kFlightSeconds = 0.5f;
  static constexpr int kArrivalSound = 8;

 private:
  void GoldJump();
  void FlyToCounter();
};

// A whole number between `included` and `excluded`, `included` possible and `excluded` not,
// in either order: (-50, -200) gives -199 .. -50, (100, 150) gives 100 .. 149. Equal bounds
// give that number.
int RangeFirstIncluded(engine::Random& random, int included, int excluded);

}  // namespace game
