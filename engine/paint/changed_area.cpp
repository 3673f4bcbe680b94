#include "engine/paint/changed_area.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Past this share of changed tiles a whole redraw costs about the same and is simpler.
constexpr float kMostlyChanged = 0.7f;

}  // namespace

size_t ChangedArea::QuadHash::operator()(const DrawQuad& q) const {
  // FNV-1a over the fields that differ between quads in practice.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* bytes, size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&q.texture, sizeof q.texture);
  mix(&q.x, sizeof q.x);
  mix(&q.y, sizeof q.y);
  mix(&q.w, sizeof q.w);
  mix(&q.h, sizeof q.h);
  mix(&q.angle, sizeof q.angle);
  mix(&q.a, sizeof q.a);
  return static_cast<size_t>(h);
}

bool ChangedArea::Tiles(const DrawQuad& q, const DrawList& frame, int& x0, int& y0, int& x1, int& y1) const {
  float left = q.x, top = q.y, right = q.x + q.w, bottom = q.y + q.h;
  if (q.angle != 0) {  // the turned rectangle's corners about the pivot
    const float rad = q.angle * 3.14159265358979f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float px = q.x + q.pivotX, py = q.y + q.pivotY;
    left = top = INFINITY;
    right = bottom = -INFINITY;
    const float xs[2] = {q.x, q.x + q.w}, ys[2] = {q.y, q.y + q.h};
    for (float x : xs) {
      for (float y : ys) {
        const float tx = px + (x - px) * c - (y - py) * s, ty = py + (x - px) * s + (y - py) * c;
        left = std::min(left, tx);
        right = std::max(right, tx);
        top = std::min(top, ty);
        bottom = std::max(bottom, ty);
      }
    }
  }
  // Two pixels more on every side for the smoothed edges and the filtering of a scaled picture.
  float l = std::floor(left) - 2, t = std::floor(top) - 2, r = std::ceil(right) + 2, b = std::ceil(bottom) + 2;
  l = std::max(l, 0.0f);
  t = std::max(t, 0.0f);
  r = std::min(r, static_cast<float>(frame.outputWidth));
  b = std::min(b, static_cast<float>(frame.outputHeight));
  if (!q.unclipped) {
    l = std::max(l, static_cast<float>(frame.clipX));
    t = std::max(t, static_cast<float>(frame.clipY));
    r = std::min(r, static_cast<float>(frame.clipX + frame.clipW));
    b = std::min(b, static_cast<float>(frame.clipY + frame.clipH));
  }
  if (!(l < r) || !(t < b)) return false;  // also false for NaN
  x0 = static_cast<int>(l) / kTile;
  y0 = static_cast<int>(t) / kTile;
  x1 = std::min(columns_ - 1, (static_cast<int>(r) - 1) / kTile);
  y1 = std::min(rows_ - 1, (static_cast<int>(b) - 1) / kTile);
  return true;
}

void ChangedArea::Mark(const DrawQuad& q, const DrawList& frame) {
  int x0, y0, x1, y1;
  if (!Tiles(q, frame, x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y) std::memset(&dirty_[y * columns_ + x0], 1, x1 - x0 + 1);
}

bool ChangedArea::Touches(const DrawQuad& q, const DrawList& frame) const {
  int x0, y0, x1, y1;
  if (!Tiles(q, frame, x0, y0, x1, y1)) return false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (dirty_[y * columns_ + x]) return true;
  return false;
}

bool ChangedArea::Compare(const DrawList& shown, const DrawList& next, std::vector<PixelRect>& area,
                          std::vector<DrawQuad>& touched) {
  area.clear();
  touched.clear();
  if (shown.outputWidth != next.outputWidth || shown.outputHeight != next.outputHeight || shown.clipX != next.clipX ||
      shown.clipY != next.clipY || shown.clipW != next.clipW || shown.clipH != next.clipH || next.outputWidth <= 0 ||
      next.outputHeight <= 0)
    return false;
  columns_ = (next.outputWidth + kTile - 1) / kTile;
  rows_ = (next.outputHeight + kTile - 1) / kTile;
  dirty_.assign(static_cast<size_t>(columns_) * rows_, 0);

  // Pair next's quads with shown's in order: each takes the first equal quad after the one
  // paired last, so the pairs keep their order on both sides.
  for (auto& [quad, at] : where_) at.clear();
  for (int i = 0; i < static_cast<int>(shown.quads.size()); ++i) where_[shown.quads[i]].push_back(i);
  paired_.assign(shown.quads.size(), 0);
  int last = -1;
  for (const DrawQuad& q : next.quads) {
    const auto it = where_.find(q);
    int found = -1;
    if (it != where_.end()) {
      const auto after = std::upper_bound(it->second.begin(), it->second.end(), last);
      if (after != it->second.end()) found = *after;
    }
    if (found < 0) {
      Mark(q, next);  // new, moved or put in another order: where it is now
      continue;
    }
    paired_[found] = 1;
    last = found;
  }
  for (size_t i = 0; i < shown.quads.size(); ++i)
    if (!paired_[i]) Mark(shown.quads[i], shown);  // gone, moved or reordered: where it was
  // Keep the table from growing with every quad ever seen.
  if (where_.size() > 4 * shown.quads.size() + 64) where_.clear();

  int changed = 0;
  for (uint8_t d : dirty_) changed += d;
  if (changed > kMostlyChanged * static_cast<float>(dirty_.size())) return false;

  // Whole rows of tiles, as wide as the output, and over every turned quad they touch.
  std::vector<uint8_t>& rows = changedRows_;
  rows.assign(rows_, 0);
  for (int y = 0; y < rows_; ++y) {
    const auto row = dirty_.begin() + y * columns_;
    rows[y] = std::find(row, row + columns_, 1) != row + columns_;
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (const DrawQuad& q : next.quads) {
      int x0, y0, x1, y1;
      if (q.angle == 0 || !Tiles(q, next, x0, y0, x1, y1)) continue;
      if (std::find(rows.begin() + y0, rows.begin() + y1 + 1, 1) == rows.begin() + y1 + 1) continue;
      for (int y = y0; y <= y1; ++y) {
        grew = grew || !rows[y];
        rows[y] = 1;
      }
    }
  }
  int changedRows = 0;
  for (uint8_t r : rows) changedRows += r;
  if (changedRows > kMostlyChanged * static_cast<float>(rows_)) return false;
  for (int y = 0; y < rows_; ++y) {
    if (!rows[y]) continue;
    const int top = y;
    while (y + 1 < rows_ && rows[y + 1]) ++y;
    area.push_back({0, top, columns_, y - top + 1});
  }
  // Every tile of a band is drawn now, so every quad that reaches one is drawn.
  std::fill(dirty_.begin(), dirty_.end(), 0);
  for (const PixelRect& r : area)
    for (int y = r.y; y < r.y + r.h; ++y) std::memset(&dirty_[y * columns_ + r.x], 1, r.w);
  for (PixelRect& r : area) {  // tiles to pixels, within the output
    r.x *= kTile;
    r.y *= kTile;
    r.w = std::min(r.w * kTile, next.outputWidth - r.x);
    r.h = std::min(r.h * kTile, next.outputHeight - r.y);
  }
  for (const DrawQuad& q : next.quads)
    if (Touches(q, next)) touched.push_back(q);
  return true;
}

}  // namespace engine
