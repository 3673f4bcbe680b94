#include "game/core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

std::string GeneralNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";

  // Round once to 15 significant digits; "%.14e" gives d.dddddddddddddde±X.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string text = buffer;
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 15 digits, no point
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + digits;
  size_t wholeDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= wholeDigits) return out + digits + std::string(wholeDigits - digits.size(), '0');
  return out + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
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
  double q = goldNumber / divisor;
  if (std::fabs(q) < 1e16) q = std::nearbyint(q * 100) / 100;
  return GeneralNumberText(q) + suffix;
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
  int h = totalSeconds / 3600;
  int m = (totalSeconds - h * 3600) / 60;
  int s = totalSeconds - h * 3600 - m * 60;
  std::string hours = (totalSeconds < 36000 ? "0" : "") + std::to_string(h);
  std::string minutes = (totalSeconds - h * 3600 < 600 ? "0" : "") + std::to_string(m);
  std::string seconds = (s < 10 ? "0" : "") + std::to_string(s);
  return hours + ":" + minutes + ":" + seconds;
}

}  // namespace game
