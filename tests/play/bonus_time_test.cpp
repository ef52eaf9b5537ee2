#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "charts/song_parser.h"
#include "play/bonus_time.h"
#include "round_parts_test.h"

namespace {

class BonusTimeTest : public RoundPartsTest {
 protected:
  // Plays the round with the perfect player up to the start of bonus time.
  BonusTime& PlayToBonusTime(GameMode mode, int bestTier) {
    StartRound(TestChart{});
    chartSong.tier = bestTier;
    Player().mode = mode;
    Player().SetEnabled(true);
    EXPECT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
    return *game().gameObject()->GetComponent<BonusTime>();
  }

  // Follows bonus time to its end: the bonus tiles placed in each bonus row.
  std::vector<int> TilesPerRow(BonusTime& bonus) {
    std::vector<int> perRow;
    int counted = 0;
    while (game().isBonusPlaying) {
      h().Step();
      if (!game().isPlaying) {
        ADD_FAILURE() << "the round failed in bonus time at row " << game().clearRow;
        break;
      }
      if (bonus.createdBonusRowCount > static_cast<int>(perRow.size())) {
        perRow.push_back(bonus.bonusTileCount - counted);
        counted = bonus.bonusTileCount;
      }
    }
    return perRow;
  }
};

struct BonusCount {
  int bestTier;
  int tiles;
};

class BonusCountTest : public BonusTimeTest, public ::testing::WithParamInterface<BonusCount> {};

TEST_P(BonusCountTest, PlacesItsTilesThenWaitsTwiceTheRowsAndOne) {
  BonusTime& bonus = PlayToBonusTime(GameMode::Normal, GetParam().bestTier);
  const int tiles = GetParam().tiles;
  EXPECT_EQ(bonus.settedBonusTileCount, tiles);
  const std::vector<int> perRow = TilesPerRow(bonus);
  const int rows = static_cast<int>(perRow.size());
  ASSERT_GT(rows, 0);
  const int placed = std::accumulate(perRow.begin(), perRow.end(), 0);
  // Rows are made until the count is reached, and not one more.
  EXPECT_GE(placed, tiles);
  EXPECT_LT(placed - perRow.back(), tiles);
  EXPECT_EQ(bonus.createdBonusRowCount, rows);
  EXPECT_EQ(bonus.WaitDestroying, 2 * rows + 1);
  EXPECT_TRUE(game().isRoundOver);  // a normal round ends with its bonus time
}

// Songs never cleared to three stars get 18 bonus tiles, the others 8.
INSTANTIATE_TEST_SUITE_P(ByBestTier, BonusCountTest,
                         ::testing::Values(BonusCount{-1, 18}, BonusCount{1, 18}, BonusCount{2, 8},
                                           BonusCount{5, 8}));

TEST_F(BonusTimeTest, StartsWithItsSoundTextAndJewelCounter) {
  BonusTime& bonus = PlayToBonusTime(GameMode::Normal, 0);
  EXPECT_EQ(Played("lumo_ingame_bonus_time_start"), 1);
  EXPECT_TRUE(game().textDesc->gameObject()->activeSelf());
  EXPECT_EQ(game().textDesc->text, "奖励时间！");
  EXPECT_FALSE(game().textScore->gameObject()->activeSelf());
  EXPECT_TRUE(game().UIJewel->activeSelf());
  EXPECT_FALSE(game().UITier->activeSelf());
  EXPECT_FALSE(game().upgradeTier.IsRunning());  // the third star's effect is cut short
  EXPECT_EQ(bonus.prevCreatedNotedRows, game().createdNoteRow - (bonus.createdBonusRowCount + bonus.WaitDestroying));
}

TEST_F(BonusTimeTest, AnEndlessRoundGoesOnFromTheRowItStoodAt) {
  BonusTime& bonus = PlayToBonusTime(GameMode::Endless, 0);
  const int nextRow = TestChart{}.rows + 5;  // the first row of pass 2, after the five closing rows
  EXPECT_EQ(bonus.prevCreatedNotedRows, nextRow);
  const float boardAt = bonus.prevPosition.y;
  const float lastPlaced = bonus.prevLastTileGeneratedPosition;
  TilesPerRow(bonus);
  EXPECT_FLOAT_EQ(game().lastTileGeneratedPosition, lastPlaced + game().ShowingTimePerTile);
  // Restored before the frame's row of pass 2 was made and the board moved on.
  EXPECT_EQ(game().createdNoteRow, nextRow + 1);
  EXPECT_NEAR(game().tileRowContainer->transform().localPosition.y, boardAt,
              game().ShowingTimePerTile / game().IntervalOfCreatingTime / 30);
  for (TileRow* row : Rows()) EXPECT_FALSE(row->isBonusTile) << "row " << row->currentRow;
  TileRow* first = game().FindRow(nextRow);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->chords, SongParser::Inst()->GetChords(0));  // pass 2 begins with row 0's tile
  EXPECT_EQ(game().textDesc->text, "无尽模式！");
  EXPECT_FALSE(game().UIJewel->activeSelf());
  EXPECT_FALSE(game().isRoundOver);
}

}  // namespace
