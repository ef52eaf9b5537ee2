/*
 * Converts between clock time and Unix seconds, compares local calendar days, and formats numbers
 * and link text. The functions keep no state of their own; the two day rules read engine::Clock,
 * and DaysSinceInstall also reads the stored WDate.
 */
#include "data/utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "data/pref_keys.h"

using namespace std::chrono;

std::int32_t Utils::ConvertToTimestamp(engine::SystemTime value) {
  return static_cast<std::int32_t>(duration_cast<seconds>(value.time_since_epoch()).count());
}

double Utils::ConvertToTimestampFloat(engine::SystemTime value) {
  return duration<double>(value.time_since_epoch()).count();
}

engine::SystemTime Utils::UnixTimeStampToDateTime(double unixTimeStamp) {
  // NaN and infinity have no value in the clock's ticks, so they become the epoch.
  if (!std::isfinite(unixTimeStamp)) unixTimeStamp = 0;
  return engine::SystemTime(duration_cast<system_clock::duration>(duration<double>(unixTimeStamp)));
}

bool Utils::IsDifferentDay(engine::SystemTime oldDateTime) {
  engine::SystemTime now = engine::Clock::Now();
  // After the clock is set back, the old time lies ahead of now and does not count as a new day.
  if (oldDateTime >= now) return false;
  engine::CalendarTime a = engine::ToLocal(oldDateTime), b = engine::ToLocal(now);
  return a.year != b.year || a.month != b.month || a.day != b.day;
}

std::string Utils::GetCurrencyNumberString(int number) {
  // Widened first, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1 (6
    // left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}

std::string Utils::EscapeURLFunction(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 give table positions 0..15 below: the bytes C3 A9 become
  // "%C3%A9".
  for (unsigned char c : url) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";  // form escaping gives "+", which the mail link needs as %20
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int Utils::DaysSinceInstall() {
  const std::int32_t installed = PrefKeys::WDate.Get();
  if (installed <= 0) return -1;
  const engine::SystemTime then = engine::SystemTime(std::chrono::seconds(installed));
  const engine::SystemTime now = engine::Clock::Now();
  const engine::CalendarTime thenLocal = engine::ToLocal(then);
  const engine::CalendarTime nowLocal = engine::ToLocal(now);
  const bool sameDay =
      thenLocal.year == nowLocal.year && thenLocal.month == nowLocal.month && thenLocal.day == nowLocal.day;
  if (then >= now || sameDay) return 0;
  // Counts full 24-hour spans, not midnights: from 23:00 to 01:00 the next day is still 0.
  const auto days = std::chrono::duration_cast<std::chrono::hours>(now - then).count() / 24;
  return static_cast<int>(std::max<std::int64_t>(days, 0));
}
