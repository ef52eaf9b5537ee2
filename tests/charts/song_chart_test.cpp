#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "charts/song_chart.h"

namespace {

TEST(RoundNumberTest, RoundsToThreeDecimalsHalvesToEven) {
  struct Case {
    double num;
    double expected;
  };
  const Case cases[] = {
      {0.0625, 0.062},    // an exact binary half: down to even
      {0.0635, 0.064},    // up to even
      {0.0645, 0.064},    // its double lies a hair above the half; still a half
      {0.5015, 0.502},    // its double times 1000 falls a hair below the half; still a half
      {2.0005, 2.0},      // and above it; still a half
      {0.1875, 0.188},
      {0.3125, 0.312},
      {0.0005, 0.0},
      {0.0015, 0.002},
      {-0.0625, -0.062},
      {61.2505, 61.25},
      {1.23449, 1.234},
      {1.2346, 1.235},
      {0.0004999, 0.0},
      {0.1 + 0.2, 0.3},   // 0.30000000000000004
      {static_cast<double>(60.1f + 1.25f), 61.35},  // a float sum widened: 61.349998474...
      {61.25, 61.25},
      {3599.9995, 3600.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(SongChart::RoundNumber(c.num), c.expected);
  }
}

TEST(RoundNumberTest, ThousandthsAreFixedPointsSoKeysCompareExactly) {
  for (int k = -2000; k <= 400000; ++k) {
    const double thousandths = k / 1000.0;
    ASSERT_EQ(SongChart::RoundNumber(thousandths), thousandths) << k;
  }
}

TEST(RoundNumberTest, LeavesWhatCannotBeRounded) {
  EXPECT_TRUE(std::isnan(SongChart::RoundNumber(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(SongChart::RoundNumber(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(SongChart::RoundNumber(1e300), 1e300);
}

TEST(GetRandomRowTest, NeverTouchesTheLanesOfThePreviousTile) {
  struct Case {
    std::vector<int> previous;
    bool isDoubleTile;
    std::set<int> allowed;
  };
  const Case cases[] = {
      {{2}, false, {0, 1, 3}},
      {{1, 3}, false, {0, 2}},
      {{1, 3}, true, {0, 2}},
      {{2}, true, {1, 3}},
      {{}, false, {0, 1, 2, 3}},
      {{}, true, {0, 1, 2, 3}},
      {{0, 1}, true, {0, 1, 2, 3}},  // rules out every lane, so none is ruled out
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "previous " << c.previous.size() << " double " << c.isDoubleTile);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
      SongChart chart;
      chart.listPrevRow = c.previous;
      const int lane = chart.GetRandomRow(c.isDoubleTile, random);
      ASSERT_TRUE(c.allowed.count(lane)) << lane;
      seen.insert(lane);
      const std::vector<int> expected =
          c.isDoubleTile ? std::vector<int>{lane, (lane + 2) % 4} : std::vector<int>{lane};
      ASSERT_EQ(chart.listPrevRow, expected);
    }
    EXPECT_EQ(seen, c.allowed);  // every allowed lane is drawn
  }
}

TEST(AppendCrownScoresTest, DerivesTheCrownsFromTheStars) {
  struct Case {
    std::vector<int> stars;
    bool appended;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{10, 25, 40}, true, {10, 25, 40, 50, 80, 120}},
      {{1, 2, 3, 4}, true, {1, 2, 3, 4, 4, 6, 9}},  // a fourth tier point stays where it is
      {{10, 25}, false, {10, 25}},
      {{}, false, {}},
  };
  for (const Case& c : cases) {
    SongChart chart;
    chart.listScoreByEachTier = c.stars;
    EXPECT_EQ(chart.AppendCrownScores(), c.appended);
    EXPECT_EQ(chart.listScoreByEachTier, c.expected);
  }
}

}  // namespace
