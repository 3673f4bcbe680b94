#include <gtest/gtest.h>

#include <stdlib.h>

#include <ctime>
#include <string>

#include "engine/clock.h"

using engine::DateTime;

namespace {

struct CivilCase {
  int year, month, day, hour, minute, second;
  const char* text;
};

TEST(DateTime, FieldsAndTextRoundTrip) {
  const CivilCase cases[] = {
      {1, 1, 1, 0, 0, 0, "0001-01-01 00:00:00"},  // the epoch itself
      {1970, 1, 1, 0, 0, 0, "1970-01-01 00:00:00"},
      {2000, 2, 29, 12, 30, 45, "2000-02-29 12:30:45"},  // leap year by the 400 rule
      {2024, 2, 29, 23, 59, 59, "2024-02-29 23:59:59"},
      {2026, 12, 22, 10, 0, 0, "2026-12-22 10:00:00"},
      {2100, 3, 1, 0, 0, 1, "2100-03-01 00:00:01"},  // 2100 is not a leap year
      {9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59"},
      // A device clock past 9999 writes the whole year, and the next start reads it back.
      {10000, 1, 1, 0, 0, 0, "10000-01-01 00:00:00"},
      {99999999, 12, 31, 23, 59, 59, "99999999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DateTime t = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(t.year(), c.year);
    EXPECT_EQ(t.month(), c.month);
    EXPECT_EQ(t.day(), c.day);
    EXPECT_EQ(t.hour(), c.hour);
    EXPECT_EQ(t.minute(), c.minute);
    EXPECT_EQ(t.second(), c.second);
    EXPECT_EQ(t.ToText(), c.text);
    const auto parsed = DateTime::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->seconds, t.seconds);
  }
}

TEST(DateTime, ParseAcceptsTheIsoAndDateOnlyForms) {
  const DateTime expected = DateTime::FromParts(2026, 12, 22, 10, 5, 7);
  EXPECT_EQ(DateTime::Parse("2026-12-22T10:05:07")->seconds, expected.seconds);
  EXPECT_EQ(DateTime::Parse("2026-12-22")->seconds, DateTime::FromParts(2026, 12, 22).seconds);
  // A fraction is read, and dropped again by the stored text form.
  const auto fractional = DateTime::Parse("2026-12-22T10:05:07.25");
  ASSERT_TRUE(fractional.has_value());
  EXPECT_DOUBLE_EQ(fractional->SecondsSince(expected), 0.25);
  EXPECT_EQ(fractional->ToText(), "2026-12-22 10:05:07");
  // A fraction too fine for the sum to hold stays in its own second, not the next day's.
  EXPECT_EQ(DateTime::Parse("2026-12-22 23:59:59.99999999999")->ToText(), "2026-12-22 23:59:59");
}

TEST(DateTime, ParseRejectsBadText) {
  const char* bad[] = {
      "",
      "2026",
      "2026-13-01",  // month out of range
      "2026-00-10",
      "2026-04-31",  // day past the month's end
      "2025-02-29",  // not a leap year
      "2026-12-00",
      "0000-06-01",           // before the first year
      "100000000-01-01",      // past the longest year
      "01000-01-01",          // a long year has no leading zero: one text per date
      "2026-12-22 24:00:00",  // hour out of range
      "2026-12-22 10:60:00",
      "2026-12-22 10:00:60",
      "2026/12/22",
      "2026-1-05",
      "+026-12-22",
      "2026-12-22X10:00:00",
      "2026-12-22 10:00",
      "2026-12-22 10:00:00Z",  // a zone would change the meaning; we keep none
      "2026-12-22 10:00:00.",
      "2026-12-22 10:00:00.5x",
      " 2026-12-22",
      "2026-12-22 ",
      "garbage",
  };
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, DayNumberComparesCalendarDates) {
  struct Pair {
    DateTime earlier, later;
    long long days;
  };
  const Pair pairs[] = {
      {DateTime::FromParts(2026, 12, 22, 0, 0, 0), DateTime::FromParts(2026, 12, 22, 23, 59, 59.9), 0},
      {DateTime::FromParts(2026, 12, 22, 23, 59, 59), DateTime::FromParts(2026, 12, 23, 0, 0, 0), 1},
      {DateTime::FromParts(2024, 2, 28, 12), DateTime::FromParts(2024, 2, 29, 12), 1},
      {DateTime::FromParts(2024, 2, 29, 12), DateTime::FromParts(2024, 3, 1, 0), 1},
      {DateTime::FromParts(2025, 12, 31, 23, 0, 0), DateTime::FromParts(2026, 1, 1, 1, 0, 0), 1},
      {DateTime::FromParts(2025, 1, 1), DateTime::FromParts(2026, 1, 1), 365},
      {DateTime::FromParts(2024, 1, 1), DateTime::FromParts(2025, 1, 1), 366},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.earlier.ToText() + " .. " + p.later.ToText());
    EXPECT_EQ(p.later.dayNumber() - p.earlier.dayNumber(), p.days);
  }
  EXPECT_EQ(DateTime::FromParts(1, 1, 1, 23, 59, 59).dayNumber(), 0);
}

TEST(DateTime, FractionNearMidnightStaysOnItsDay) {
  const DateTime t = DateTime::FromParts(2026, 12, 31, 23, 59, 59.75);
  EXPECT_EQ(t.ToText(), "2026-12-31 23:59:59");
  EXPECT_EQ(t.day(), 31);
  EXPECT_EQ(t.AddSeconds(0.25).ToText(), "2027-01-01 00:00:00");
}

TEST(DateTime, FromPartsCarriesOverflowingParts) {
  // Callers add days or months by hand ("the next day"); that must land on a real date.
  EXPECT_EQ(DateTime::FromParts(2026, 13, 1).ToText(), "2027-01-01 00:00:00");
  EXPECT_EQ(DateTime::FromParts(2026, 2, 29).ToText(), "2026-03-01 00:00:00");
  EXPECT_EQ(DateTime::FromParts(2026, 12, 31, 24, 0, 0).ToText(), "2027-01-01 00:00:00");
}

// Under a zone eight hours east of UTC (a POSIX zone string, no zone files needed), the
// device clock must read eight hours ahead of UTC, to within the test's own run time.
TEST(SystemClock, NowIsLocalTime) {
  const char* saved = getenv("TZ");
  const std::string savedZone = saved ? saved : "";
  setenv("TZ", "XYZ-8", 1);
  tzset();
  const time_t before = time(nullptr);
  const DateTime now = engine::SystemClock().Now();
  if (saved)
    setenv("TZ", savedZone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  tm utc{};
  gmtime_r(&before, &utc);
  const DateTime expected =
      DateTime::FromParts(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour + 8, utc.tm_min, utc.tm_sec);
  const double drift = now.SecondsSince(expected);
  EXPECT_GE(drift, 0.0);
  EXPECT_LT(drift, 2.0);
}

}  // namespace
