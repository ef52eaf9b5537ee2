#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

// Wall-clock time for calendar rules (days, timestamps). Tests fix it; the
// local time zone is the process's (TZ).
class Clock {
 public:
  static SystemTime Now();
  // Fixes the clock at `time` until Reset; Advance moves a fixed clock on.
  static void Set(SystemTime time);
  static void Advance(std::chrono::system_clock::duration by);
  static void Reset();
};

// Broken-down calendar time, local or UTC.
struct CalendarTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

CalendarTime ToLocal(SystemTime time);
CalendarTime ToUtc(SystemTime time);
// Local calendar time back to a point in time (mktime rules for DST gaps).
SystemTime FromLocal(const CalendarTime& local);
SystemTime FromUtc(const CalendarTime& utc);

// One fixed, locale-independent text form for stored dates: "YYYY-MM-DD HH:MM:SS"
// in local time, years 1900 to 2200. Unreadable text gives nothing.
std::string FormatDateText(SystemTime time);
std::optional<SystemTime> ParseDateText(std::string_view text);

}  // namespace engine
