#include "engine/random.h"

#include <algorithm>

namespace engine {

// The mapping from raw draws to ranges is our own rather than the standard
// distributions, whose output differs between standard libraries: a seed must give the
// same game on every platform we ship to.

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span can exceed INT_MAX (INT_MIN..INT_MAX), so count in 64 bits.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the top partial block of draws so every value is equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw > limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over [0, 1] inclusive of both ends, like the bounds.
  constexpr double kSteps = (1 << 24) - 1;
  const double unit = static_cast<double>(engine_() >> 40) / kSteps;
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace engine
