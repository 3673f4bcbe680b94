// What monsters and small monsters share in how they look: the rise of a floating number and
// the fade that ends a dead one.
#pragma once

namespace engine {
class Graphic;
class Image;
class Object;
}  // namespace engine

namespace game {

// From its current world height y0: to y0 + firstRise over 0.2 s fading in, a 0.2 s pause,
// then to y0 + secondRise over 0.2 s fading out (the widget stays, invisible).
void FlyNumber(engine::Graphic& graphic, float firstRise, float secondRise);
// Fades the bar background `hpBg` and the first image of `monster` (the look) to nothing
// over 1 s and then destroys `monster`; with no image to fade it goes when the fade would
// have ended.
void FadeAwayAndDestroy(engine::Object& monster, engine::Image* hpBg);

}  // namespace game
