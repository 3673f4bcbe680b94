// The simulated host's rewarded advertisement: a full-screen overlay of our own art drawn
// over everything under "Canvas". It swallows every press meant for the game behind it.
//
//   "AdOverlay"                  full-screen backdrop
//     "Poster"                   the advertisement itself (Sprite/ui/ad_poster)
//     "TxtCountdown"             "Reward in 5"... while the advertisement runs
//     "BtnSkip"                  the corner's close button, there from the start: closing
//                                early pays no reward, closing after the countdown does
//     "BtnClose"                 shown when the countdown ends: closes with the reward
#pragma once
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace engine {
class Object;
}

namespace content {

// The overlay's name and its close button's, which the autoplayer taps to finish watching.
inline constexpr const char* kAdOverlayName = "AdOverlay";
inline constexpr const char* kAdOverlayClose = "BtnClose";

struct AdOverlay {
  engine::Ref<engine::Object> root;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Button> skip;
  engine::Ref<engine::Button> close;
};

// Builds the overlay as the last child of `canvas`, with the close button hidden.
AdOverlay BuildAdOverlay(engine::Object& canvas);
// The countdown's text for `secondsLeft` (rounded up).
void ShowAdCountdown(AdOverlay& overlay, float secondsLeft);

}  // namespace content
