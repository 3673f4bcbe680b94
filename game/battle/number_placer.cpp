#include "game/battle/number_placer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/math.h"
#include "engine/tween.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.6f;
// Two numbers may meet while one of them is faint: at the start of its fade-in or the end
// of its fade-out.
constexpr float kVisibleFrom = 0.06f, kVisibleTo = 0.54f;
constexpr float kSampleStep = 0.02f;
constexpr float kMostRise = 100;     // the top of Rise
constexpr float kGap = 4;            // canvas units kept between two numbers
constexpr float kFieldBottom = 440;  // numbers stay above the hero panel
// Spots around the monster in steps of one number's height (rows) and width (columns).
constexpr int kRows = 6, kColumns = 2;
struct Spot {
  int column, row;
};
// Nearest first: a row away before a column away, below before above at the same distance.
const std::vector<Spot>& Spots() {
  static const std::vector<Spot> spots = [] {
    std::vector<Spot> all;
    for (int c = -kColumns; c <= kColumns; ++c)
      for (int r = -kRows; r <= kRows; ++r) all.push_back({c, r});
    std::stable_sort(all.begin(), all.end(), [](const Spot& x, const Spot& y) {
      const auto far = [](const Spot& s) { return std::abs(s.column) * 3 + std::abs(s.row); };
      return far(x) != far(y) ? far(x) < far(y) : x.row < y.row;
    });
    return all;
  }();
  return spots;
}

bool Overlap(engine::Vec2 a, engine::Vec2 sa, engine::Vec2 b, engine::Vec2 sb) {
  return std::fabs(a.x - b.x) * 2 < sa.x + sb.x + 2 * kGap && std::fabs(a.y - b.y) * 2 < sa.y + sb.y + 2 * kGap;
}

}  // namespace

NumberPlacer& NumberPlacer::shared() {
  static NumberPlacer placer;
  return placer;
}

float NumberPlacer::Rise(float t) {
  // The moves of FlyNumber, with the tweens' own easing.
  if (t <= 0) return 0;
  if (t < 0.2f) return 50 * engine::ApplyEase(engine::Ease::OutQuad, t / 0.2f);
  if (t < 0.4f) return 50;
  return 50 + 50 * engine::ApplyEase(engine::Ease::OutQuad, std::min(1.0f, (t - 0.4f) / 0.2f));
}

float NumberPlacer::TextWidth(const std::string& text, float fontSize) {
  float width = 0;
  for (char c : text) width += fontSize * (c == '@' ? 1.0f : c == '.' ? 0.5f : 0.8f);
  return width;
}

int NumberPlacer::Conflicts(engine::Vec2 start, engine::Vec2 size, float now) const {
  // A number only rises, by at most kMostRise, so two that stand apart across never meet;
  // and the new one's heights at the sample times are the same for every spot tried (a
  // damage number tries up to 65 spots against a dozen flights).
  struct Sample {
    float t, rise;
  };
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> all;
    for (float t = kVisibleFrom; t <= kVisibleTo; t += kSampleStep) all.push_back({t, Rise(t)});
    return all;
  }();
  int conflicts = 0;
  for (const Flight& f : flights_) {
    if (!(std::fabs(start.x - f.start.x) * 2 < size.x + f.size.x + 2 * kGap)) continue;  // Overlap's across test
    // Nor do two that stand further apart up and down than a whole rise and a unit to
    // spare for the rounding of the sums below.
    if (std::fabs(start.y - f.start.y) - kMostRise - 1 >= (size.y + f.size.y) / 2 + kGap) continue;
    const float age = now - f.released;
    for (const Sample& s : samples) {
      const float other = age + s.t;
      if (other < kVisibleFrom || other > kVisibleTo) continue;
      if (Overlap({start.x, start.y + s.rise}, size, {f.start.x, f.start.y + Rise(other)}, f.size)) {
        ++conflicts;
        break;
      }
    }
  }
  return conflicts;
}

engine::Vec2 NumberPlacer::Place(engine::Object& root, engine::Vec2 wanted, const std::string& text, float fontSize,
                                 float now) {
  // Flights of another scene, flights that have ended, or that belong to a time that is not
  // this one.
  if (root_.get() != &root) flights_.clear();
  root_ = &root;
  std::erase_if(flights_, [now](const Flight& f) { return now - f.released >= kFlightSeconds || f.released > now; });
  const engine::Vec2 size{TextWidth(text, fontSize), fontSize};
  // Whole on the canvas: the centre keeps half the text's width from either edge.
  const float half = std::min(size.x / 2, engine::kCanvasWidth / 2);
  const auto onCanvas = [half](engine::Vec2 p) {
    return engine::Vec2{std::clamp(p.x, half, engine::kCanvasWidth - half), p.y};
  };
  // The nearest spot clear of every number in the air; when none is, the one in the way of
  // the fewest.
  const engine::Vec2 home = onCanvas(wanted);
  engine::Vec2 start = home;
  int fewest = -1;
  for (const Spot& spot : Spots()) {
    const engine::Vec2 candidate =
        onCanvas({home.x + spot.column * (size.x + 2 * kGap), home.y + spot.row * (size.y + 2 * kGap)});
    if (spot.row < 0 && candidate.y - size.y / 2 < kFieldBottom) continue;
    const int conflicts = Conflicts(candidate, size, now);
    if (fewest < 0 || conflicts < fewest) {
      fewest = conflicts;
      start = candidate;
    }
    if (conflicts == 0) break;
  }
  flights_.push_back({start, size, now});
  return start;
}

}  // namespace game
