// Where a battle number starts its flight, so that every number in the air stays whole on
// the canvas and clear of the others.
//
// A number rises 50 units in 0.2 s, pauses 0.2 s and rises 50 more while it fades
// (FlyNumber). Monsters stand close together and many hits land at once in a late fight, so
// a number released where its monster stands may rise into one already in the air there or
// over a neighbour. The placer remembers every flight of the last 0.6 s of game time and
// starts a new number at the nearest of a few spots around its monster (a number's height or
// width apart) whose whole flight stays clear of theirs while both are plainly visible, each
// spot kept so that the text lies whole inside the canvas.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace game {

class NumberPlacer {
 public:
  // The one placer the monsters share.
  static NumberPlacer& shared();

  // The world position a number of `text` (drawn `fontSize` tall) released at `now` (game
  // seconds of the scene whose root is `root`) starts from, wanted at `wanted`; the flight is
  // remembered from then on.
  engine::Vec2 Place(engine::Object& root, engine::Vec2 wanted, const std::string& text, float fontSize, float now);
  // The width the number font gives `text` at `fontSize`: the glyphs of the font are at most
  // about four fifths as wide as tall, the critical mark as wide as tall.
  static float TextWidth(const std::string& text, float fontSize);
  // How far a number has risen `t` seconds into its flight.
  static float Rise(float t);

 private:
  struct Flight {
    engine::Vec2 start;  // centre at release
    engine::Vec2 size;   // of the text
    float released;
  };
  // How many flights in the air a number started at `start` would meet while both show.
  int Conflicts(engine::Vec2 start, engine::Vec2 size, float now) const;

  std::vector<Flight> flights_;
  engine::Ref<engine::Object> root_;  // the root of the scene whose flights these are
};

}  // namespace game
