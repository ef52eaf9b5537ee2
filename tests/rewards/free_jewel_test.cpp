/*
 * Compares the text FormatRemainTime gives for spans from one second to over an hour with fixed
 * strings.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "rewards/ui_free_jewel_by_time.h"

namespace {

TEST(FreeJewelByTimeTest, RemainTimeReadsMinutesAndSeconds) {
  using std::chrono::seconds;
  struct Case {
    seconds remain;
    const char* shown;
  };
  const Case cases[] = {
      {seconds(150), "02:30"}, {seconds(300), "05:00"},        {seconds(1), "00:01"},
      {seconds(59), "00:59"},  {seconds(3600 + 100), "01:40"},  // minutes wrap at 60, as a time span's do
  };
  // 3700 seconds are 61 minutes and 40 seconds, hence 01:40.
  for (const Case& c : cases) EXPECT_EQ(UIFreeJewelByTime::FormatRemainTime(c.remain), c.shown) << c.remain.count();
}

}  // namespace
