/*
 * Supplies the current time, real or fixed, and converts it to and from calendar fields and stored
 * date text. While `fixed` holds a value, Now returns that; it is one variable for the whole
 * process and has no lock. Date text goes through local time in whole seconds, so a time written
 * and read back loses its fraction.
 */
#include "engine/base/clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::optional<SystemTime> fixed;

// Stored dates are the clock's own: a year outside these, which a time point of
// the clock may not even hold (nanoseconds reach only 1678 to 2261), is not one.
constexpr int kMinDateYear = 1900;
constexpr int kMaxDateYear = 2200;

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not: it divides
// by 100 but not by 400.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

CalendarTime FromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
std::tm ToTm(const CalendarTime& c) {
  std::tm tm{};
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = c.hour;
  tm.tm_min = c.minute;
  tm.tm_sec = c.second;
  // Negative lets mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace

SystemTime Clock::Now() { return fixed ? *fixed : std::chrono::system_clock::now(); }
void Clock::Set(SystemTime time) { fixed = time; }
void Clock::Advance(std::chrono::system_clock::duration by) {
  // On a running clock this also fixes it, at the present moment plus `by`.
  fixed = Now() + by;
}
void Clock::Reset() { fixed.reset(); }

CalendarTime ToLocal(SystemTime time) {
  std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm);
}

CalendarTime ToUtc(SystemTime time) {
  std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return FromTm(tm);
}

SystemTime FromLocal(const CalendarTime& local) {
  std::tm tm = ToTm(local);
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

SystemTime FromUtc(const CalendarTime& utc) {
  std::tm tm = ToTm(utc);
  tm.tm_isdst = 0;
  return std::chrono::system_clock::from_time_t(timegm(&tm));
}

std::string FormatDateText(SystemTime time) {
  CalendarTime c = ToLocal(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

std::optional<SystemTime> ParseDateText(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  CalendarTime c;
  char tail = 0;
  std::string copy(text);
  // Exactly six conversions are wanted; a seventh means text was left over. "2024-1-05 10:00:00x"
  // has 19 characters, but its x lands in `tail` and it is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour,
                  &c.minute, &c.second, &tail) != 6) {
    return std::nullopt;
  }
  // The month is checked here, before DaysInMonth uses it as an index.
  if (c.year < kMinDateYear || c.year > kMaxDateYear || c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 ||
      c.minute > 59 || c.second > 59 || c.hour < 0 || c.minute < 0 || c.second < 0) {
    return std::nullopt;
  }
  if (c.day > DaysInMonth(c.year, c.month)) return std::nullopt;  // else it reads as a day of the next month
  return FromLocal(c);
}

}  // namespace engine
