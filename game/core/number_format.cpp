#include "game/core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <version>

namespace game {

namespace {

// `value` as "%.14e" writes it, into `buffer`; returns the end of the text. to_chars writes
// the same text several times faster (this runs for every number on screen), where the
// standard library has it for floating numbers.
const char* ScientificText(double value, char* buffer, size_t size) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(buffer, buffer + size, value, std::chars_format::scientific, 14).ptr;
#else
  const int n = std::snprintf(buffer, size, "%.14e", value);
  return buffer + std::min(static_cast<size_t>(n), size - 1);
#endif
}

// The general text of hundredths / 100 for 0 <= hundredths < 1e15, written from the whole
// number. Every hit shows a short gold text, and this skips the 15-digit rounding: a decimal
// of at most 15 significant digits comes back unchanged from the nearest double, so the
// general text of the quotient is exactly these digits with the point put back.
std::string HundredthsText(long long hundredths) {
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100).ptr;
  const int cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *end++ = static_cast<char>('0' + cents % 10);
  }
  return std::string(buffer, end);
}

}  // namespace

std::string GeneralNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";

  // Round once to 15 significant digits: d.dddddddddddddde±X.
  char buffer[40];
  const char* end = ScientificText(value, buffer, sizeof buffer);
  const bool negative = buffer[0] == '-';
  const char* mantissa = buffer + negative;
  const char* e = std::find(mantissa, end, 'e');
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
  char digits[16];  // 15 digits, no point, no trailing zeros
  size_t count = 0;
  digits[count++] = mantissa[0];
  for (const char* d = mantissa + 2; d < e; ++d) digits[count++] = *d;
  while (count > 1 && digits[count - 1] == '0') --count;

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (count > 1) out.append(".").append(digits + 1, count - 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) return out.append("0.").append(-exponent - 1, '0').append(digits, count);
  const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
  if (count <= wholeDigits) return out.append(digits, count).append(wholeDigits - count, '0');
  return out.append(digits, wholeDigits).append(".").append(digits + wholeDigits, count - wholeDigits);
}

std::string GoldShow(double goldNumber) {
  if (goldNumber < 1000) return GeneralNumberText(goldNumber);

  struct Band {
    double limit, divisor;
    const char* suffix;
  };
  static constexpr Band kBands[] = {
      {1e6, 1e3, "K"}, {1e9, 1e6, "M"}, {1e12, 1e9, "B"}, {1e15, 1e12, "T"}, {1e18, 1e15, "AA"},
  };
  double divisor = 1e18;
  const char* suffix = "BB";
  for (const Band& band : kBands)
    if (goldNumber < band.limit) {
      divisor = band.divisor;
      suffix = band.suffix;
      break;
    }

  // Two-decimal rounding as doubles do it: scale, round half to even, scale back. From
  // 1e16 on a double has no fraction digits left to round, so the value stays as it is.
  const double q = goldNumber / divisor;
  if (!(std::fabs(q) < 1e16)) return GeneralNumberText(q) + suffix;
  const double hundredths = std::nearbyint(q * 100);
  if (hundredths < 1e15) return HundredthsText(static_cast<long long>(hundredths)) + suffix;
  return GeneralNumberText(hundredths / 100) + suffix;
}

std::string PriceShow(double price) {
  if (!std::isfinite(price)) return GoldShow(price);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", price);
  return GoldShow(std::strtod(buffer, nullptr));
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  std::string text = buffer;
  // "%G" writes E+07 already; it only keeps a "-0" that the game never shows.
  return text == "-0" ? "0" : text;
}

std::string FormatTime(int totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", totalSeconds / 3600, totalSeconds % 3600 / 60,
                totalSeconds % 60);
  return buffer;
}

}  // namespace game
