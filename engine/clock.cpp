#include "engine/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(long long year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// C++ division truncates toward zero, so one is taken off when the signs differ and there is a
// remainder: -1 by 12 gives -1, not 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 0001-01-01 in the proleptic Gregorian calendar, counted through 400-year eras
// from March so the leap day falls at the end of each shifted year.
long long DaysFromCivil(long long y, int m, int d) {
  // January and February count as the end of the previous shifted year.
  y -= m <= 2;
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;                                   // [0, 399]
  // The month term gives the days before a month counted from March: for May, (153 * 2 + 2) / 5 =
  // 61, which is March's 31 plus April's 30.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
  // 306 days from 0000-03-01 to 0001-01-01.
  return era * 146097 + doe - 306;
}

struct Civil {
  long long year;
  int month;
  int day;
};

// Inverse of DaysFromCivil; both must keep the same 306-day shift and March-based year.
Civil CivilFromDays(long long days) {
  days += 306;
  const long long era = FloorDiv(days, 146097);
  const long long doe = days - era * 146097;
  // The corrections take out leap days before dividing by 365. Day 1460 is the leap day ending
  // shifted year 3: 1460 / 365 would give 4, but (1460 - 1) / 365 gives 3.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// The longest year the text form holds: 99,999,999 still counts its seconds exactly in a double.
constexpr size_t kMaxYearDigits = 8;

// Reads exactly `count` ASCII digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
  // On failure out is left unchanged, and signs or spaces count as failure.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, double second) {
  // Months outside 1..12 carry into the year; days, hours and minutes simply count on.
  const long long monthIndex = static_cast<long long>(year) * 12 + (month - 1);
  // Month 13 of 2023 becomes January 2024, and month 0 becomes December 2022. Since days are added
  // from the 1st, 31 February 2023 lands on 3 March.
  const long long y = FloorDiv(monthIndex, 12);
  const int m = static_cast<int>(monthIndex - y * 12) + 1;
  const long long days = DaysFromCivil(y, m, 1) + (day - 1);
  return {static_cast<double>(days) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second};
}

// Rounds down, so one second before the origin is day -1 rather than day 0.
long long DateTime::dayNumber() const { return static_cast<long long>(std::floor(seconds / kSecondsPerDay)); }

int DateTime::year() const { return static_cast<int>(CivilFromDays(dayNumber()).year); }
int DateTime::month() const { return CivilFromDays(dayNumber()).month; }
int DateTime::day() const { return CivilFromDays(dayNumber()).day; }

namespace {
// Whole seconds into the calendar day, 0..86399.
long long SecondOfDay(double seconds) {
  const long long whole = static_cast<long long>(std::floor(seconds));
  return whole - FloorDiv(whole, 86400) * 86400;
}
}  // namespace

int DateTime::hour() const { return static_cast<int>(SecondOfDay(seconds) / 3600); }
int DateTime::minute() const { return static_cast<int>(SecondOfDay(seconds) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(SecondOfDay(seconds) % 60); }

// The fraction is cut, not rounded, so parsing the text back can lose up to a second. Years above
// 9999 print five digits, which Parse rejects.
std::string DateTime::ToText() const {
  // Date and time of day from the same whole second, so 23:59:59.7 stays on its own day.
  const double whole = std::floor(seconds);
  const Civil date = CivilFromDays(static_cast<long long>(std::floor(whole / kSecondsPerDay)));
  const long long sod = SecondOfDay(whole);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02lld:%02lld:%02lld", date.year, date.month, date.day,
                sod / 3600, sod / 60 % 60, sod % 60);
  return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // yyyy-MM-dd, where a year past 9999 has as many digits as it needs: a device clock set
  // that far is written in full, and must read back.
  size_t y = 0;
  while (y < text.size() && y < kMaxYearDigits + 1 && text[y] >= '0' && text[y] <= '9') ++y;
  int year, month, day;
  if (y < 4 || y > kMaxYearDigits || (y > 4 && text[0] == '0') || !ReadDigits(text, 0, y, year)) return std::nullopt;
  text.remove_prefix(y - 4);  // from here on the positions are those of a four-digit year
  if (text.size() < 10 || text[4] != '-' || !ReadDigits(text, 5, 2, month) || text[7] != '-' ||
      !ReadDigits(text, 8, 2, day))
    return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (text.size() == 10) return FromParts(year, month, day);

  // [ T]HH:mm:ss, optionally with a fraction of the second.
  int hour, minute, second;
  if ((text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, hour) || text.size() < 19 || text[13] != ':' ||
      !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
    return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  double fraction = 0;
  if (text.size() > 19) {
    if (text[19] != '.' || text.size() == 20) return std::nullopt;
    double scale = 0.1;
    for (size_t i = 20; i < text.size(); ++i) {
      const char c = text[i];
      if (c < '0' || c > '9') return std::nullopt;
      fraction += (c - '0') * scale;
      scale /= 10;
    }
  }
  const DateTime whole = FromParts(year, month, day, hour, minute, second);
  const DateTime exact = whole.AddSeconds(fraction);
  // A fraction so near 1 that the sum rounds up to the next second (or the next day) is
  // dropped: the text names this second, and the stored form must name it again.
  return std::floor(exact.seconds) == whole.seconds ? exact : whole;
}

// Follows the machine's local wall clock, so the result can jump, even backwards, when daylight
// saving or the system time changes.
DateTime SystemClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec + now.tv_nsec / 1e9);
}

}  // namespace engine
