/*
 * Builds the advertisement's objects once and hands back references to the parts that matter
 * later; ShowAdCountdown then derives the whole display from the seconds left, keeping no state of
 * its own. The countdown text starts empty, so nothing is counted until that first call.
 */
#include "content/scene/ad_overlay.h"

#include <cmath>
#include <string>

#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/ui/draw_layers.h"

namespace content {

using namespace kit;

AdOverlay BuildAdOverlay(engine::Object& canvas) {
  AdOverlay overlay;
  engine::Object& root = *MakeObject(canvas, kAdOverlayName, {360, 640}, {720, 1280});
  // Over the game's prompt banner too: the advertisement stands for another app.
  root.Add<engine::DrawInLayer>()->layer = kTopLayer;
  // Opaque enough to read as a different app, and it catches the pointer for the game.
  MakeImage(root, "Backdrop", {360, 640}, {720, 1280}, "", {0.05f, 0.04f, 0.10f, 0.96f});
  MakeText(root, "TxtSponsored", {140, 1230}, {240, 40}, "Sponsored", 24, {1, 1, 1, 0.7f},
           engine::TextAnchor::MiddleLeft);
  MakeImage(root, "Poster", {360, 680}, {560, 720}, "Sprite/ui/ad_poster")->catchesPointer = false;
  MakeText(root, "TxtPitch", {360, 260}, {640, 60}, "Build your island, block by block!", 30, colour::Cream)->bold =
      true;
  engine::Text* countdown = MakeText(root, "TxtCountdown", {360, 170}, {520, 60}, "", 32, colour::Gold);
  countdown->bold = true;
  engine::Button* skip = MakeButton(root, "BtnSkip", {660, 1224}, {72, 72}, sprite::Close, Color::White());
  // Shares its centre with the countdown text, so the two must take turns: this one starts hidden,
  // and ShowAdCountdown gives them opposite states.
  engine::Button* close = MakeButton(root, kAdOverlayClose, {360, 170}, {300, 84}, sprite::ButtonGreen, "Close", 32);
  close->object().SetActive(false);
  overlay.root = &root;
  overlay.countdown = countdown;
  overlay.skip = skip;
  overlay.close = close;
  return overlay;
}

void ShowAdCountdown(AdOverlay& overlay, float secondsLeft) {
  const bool running = secondsLeft > 0;
  // Each part is tested separately, so an empty reference to one still lets the other update.
  if (overlay.countdown) {
    overlay.countdown->object().SetActive(running);
    // Rounding up means 4.2 reads as 5 and 0.3 as 1; a running countdown never shows 0.
    if (running) overlay.countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  }
  if (overlay.close) overlay.close->object().SetActive(!running);
}

}  // namespace content
