// Local date and time, and the injectable device clock.
//
// DateTime is a local wall-clock time with no time zone, counted in seconds from
// 0001-01-01 00:00:00. Its text form, "2026-12-22 10:00:00", is the one the game
// stores; Parse reads it back (and the ISO form with a 'T'). A year past 9999 is written
// with all its digits ("10000-01-01 00:00:00") and reads back too, up to the year 99999999.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  double seconds = 0;  // since 0001-01-01 00:00:00 local

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  // Whole days since 0001-01-01: two times on one calendar date give the same number.
  long long dayNumber() const;
  DateTime AddSeconds(double s) const { return {seconds + s}; }
  double SecondsSince(DateTime earlier) const { return seconds - earlier.seconds; }
  bool operator<(const DateTime& o) const { return seconds < o.seconds; }

  // "yyyy-MM-dd HH:mm:ss", to the whole second (the fraction is dropped).
  std::string ToText() const;
  // Accepts "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss" and "yyyy-MM-dd" (a year of four to
  // eight digits, from 1, with no leading zero past four digits), and a fraction of the second
  // after the seconds; nullopt on bad text.
  static std::optional<DateTime> Parse(std::string_view text);
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  // Called by the scene with each frame's real time; only the virtual clock uses it.
  virtual void Advance(double /*unscaledSeconds*/) {}
};

// The device's real local time.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that starts at a given time and moves only with frame time (automation, tests).
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Advance(double s) override { now_.seconds += s; }
  void Set(DateTime t) { now_ = t; }

 private:
  DateTime now_;
};

}  // namespace engine
