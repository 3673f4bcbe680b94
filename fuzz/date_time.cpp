// The date and time reader, which reads the stored offline time, --clock and the driver's
// "clock": any text either is refused or reads as a time whose stored text form reads back
// to the same whole second, and whose calendar fields are in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/clock.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto when = engine::DateTime::Parse(text);
  if (!when) return 0;
  FUZZ_CHECK(std::isfinite(when->seconds) && when->seconds >= 0);
  FUZZ_CHECK(when->year() >= 1);
  FUZZ_CHECK(when->month() >= 1 && when->month() <= 12);
  FUZZ_CHECK(when->day() >= 1 && when->day() <= 31);
  FUZZ_CHECK(when->hour() >= 0 && when->hour() <= 23);
  FUZZ_CHECK(when->minute() >= 0 && when->minute() <= 59);
  FUZZ_CHECK(when->second() >= 0 && when->second() <= 59);

  // What the game stores reads back to the same second, and writes the same text again.
  const std::string stored = when->ToText();
  const auto again = engine::DateTime::Parse(stored);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->seconds == std::floor(when->seconds));
  FUZZ_CHECK(again->ToText() == stored);
  // The text's own date is the one read: the stored form starts with it.
  FUZZ_CHECK(stored.compare(0, stored.find(' '), text.substr(0, stored.find(' '))) == 0);
  return 0;
}
