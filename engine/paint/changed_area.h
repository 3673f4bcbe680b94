// Which pixels of the output a new frame changes, against the frame on screen: a device that
// keeps its pixels between frames (the page's canvas) then draws only there.
//
// Quads of the two frames are paired in order, equal with equal; what is left over on
// either side, where it was and where it is now, is changed, in tiles. A pixel outside it
// is covered, in both frames, by the same paired quads in the same order, so drawing black
// and then every quad that touches the area, clipped to it, gives the very pixels a whole
// redraw would. The area handed out is the rows of tiles that changed, as bands as wide as
// the output (a device's rasterizer may step along a row from where its visible run starts,
// so a run cut short on the left could get other pixels), each grown over the turned quads
// it touches (whose edges are stepped down from the top of their visible part).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/paint/paint_device.h"

namespace engine {

class ChangedArea {
 public:
  static constexpr int kTile = 32;  // pixels

  // Compares `next` with `shown` (the frame on screen). False when next must be drawn whole:
  // another output size or clip, or most of the output changed. Otherwise `area` gets the
  // changed bands, top to bottom (none when nothing visible changed), and `touched` the quads
  // of next that reach into them, in order.
  bool Compare(const DrawList& shown, const DrawList& next, std::vector<PixelRect>& area,
               std::vector<DrawQuad>& touched);

 private:
  struct QuadHash {
    size_t operator()(const DrawQuad& q) const;
  };
  void Mark(const DrawQuad& q, const DrawList& frame);
  bool Touches(const DrawQuad& q, const DrawList& frame) const;
  // The tiles a quad may paint (its turned rectangle's bounds, two pixels wider for the
  // smoothed edges), clipped to the output (and the canvas unless unclipped). False: none.
  bool Tiles(const DrawQuad& q, const DrawList& frame, int& x0, int& y0, int& x1, int& y1) const;

  int columns_ = 0, rows_ = 0;
  std::vector<uint8_t> dirty_;                                      // by tile, row by row
  std::vector<uint8_t> changedRows_;                                // by row of tiles
  std::unordered_map<DrawQuad, std::vector<int>, QuadHash> where_;  // shown's quads by content
  std::vector<uint8_t> paired_;                                     // of shown's quads
};

}  // namespace engine
