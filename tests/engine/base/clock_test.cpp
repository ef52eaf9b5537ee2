#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/base/clock.h"

namespace engine {
namespace {

TEST(ClockTest, FixedClockAdvancesOnlyWhenTold) {
  SystemTime t = FromUtc({2026, 12, 22, 10, 0, 0});
  Clock::Set(t);
  EXPECT_EQ(Clock::Now(), t);
  // 25 hours after 10:00 on the 22nd is 11:00 on the 23rd, so the step must carry into the day.
  Clock::Advance(std::chrono::hours(25));
  EXPECT_EQ(ToUtc(Clock::Now()).day, 23);
  Clock::Reset();
  EXPECT_GT(Clock::Now(), t);
}

TEST(ClockTest, DateTextRoundTripsAndRejectsGarbage) {
  ::setenv("TZ", "Asia/Shanghai", 1);
  ::tzset();
  SystemTime t = FromLocal({2026, 3, 9, 23, 59, 1});
  EXPECT_EQ(FormatDateText(t), "2026-03-09 23:59:01");
  EXPECT_EQ(ParseDateText("2026-03-09 23:59:01"), t);
  // Years the clock cannot hold: before, the reading overflowed into some other date.
  for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-03-09 23:59:01x", "12/22/2026 10:00:00 PM",
                          "1012-03-01 12:30:00", "9999-12-31 23:59:60", "2024-02-30 10:00:00", "2023-02-29 10:00:00",
                          "2100-02-29 10:00:00", "2026-04-31 08:00:00",
                          // A leap second never written by the game; the last one would read as a year too late.
                          "2200-12-31 23:59:60", "2026-06-30 23:59:60"}) {
    EXPECT_FALSE(ParseDateText(bad)) << bad;
  }
  for (const char* good : {"2024-02-29 10:00:00", "2000-02-29 00:00:00", "2026-12-31 23:59:59"}) {
    EXPECT_TRUE(ParseDateText(good)) << good;
  }
}

}  // namespace
}  // namespace engine
