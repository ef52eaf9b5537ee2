#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/clock.h"

// Date and text helpers shared by the whole game.
struct Utils {
  // Whole seconds from 1970-01-01 UTC, truncated toward zero.
  static std::int32_t ConvertToTimestamp(engine::SystemTime value);
  static double ConvertToTimestampFloat(engine::SystemTime value);
  static engine::SystemTime UnixTimeStampToDateTime(double unixTimeStamp);
  // The day roll-over rule: only forward, by local calendar date.
  static bool IsDifferentDay(engine::SystemTime oldDateTime);
  // Whole days since the first start ("WDate"): -1 without it; 0 on its local
  // calendar day, or when it is not in the past.
  static int DaysSinceInstall();
  // 1234567 -> "1,234,567".
  static std::string GetCurrencyNumberString(int number);
  // Form-escaped, then every "+" as "%20" (for mail links).
  static std::string EscapeURLFunction(std::string_view url);
};
