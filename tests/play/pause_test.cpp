#include <gtest/gtest.h>

#include "play/bonus_time.h"
#include "round_parts_test.h"

namespace {

class PauseTest : public RoundPartsTest {
 protected:
  // A long tile of 12 rows on row 1: pressing it moves the cursor past the rows made so far.
  void PressTheLongTile() {
    PlayUntilRowToClear(TestChart{.rows = 24, .tierRows = {14, 15, 16}, .longTiles = {{1, 12}}}, 1);
    TileRow& row = *game().FindRow(1);
    Tile* target = nullptr;
    for (const auto& tile : row.tiles) {
      if (tile->isTargetTile) target = tile.Get();
    }
    ASSERT_NE(target, nullptr);
    target->OnPointerDown();
    ASSERT_EQ(game().clearRow, 13);
    ASSERT_LT(game().createdNoteRow, 13);
  }
};

TEST_F(PauseTest, TheResumeButtonStandsOnTheRowToClear) {
  PlayUntilRowToClear(TestChart{}, 2);
  const int voices = VoicesPlayed();
  const int score = game().curScore;
  h().Pause();
  EXPECT_TRUE(game().isPausing);
  EXPECT_FALSE(game().isPlaying);

  TileRow* row = game().FindRow(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(RowWithResumeButton(), row);
  EXPECT_FALSE(row->buttonStartEndless->activeSelf());
  for (const auto& tile : row->tiles) EXPECT_FALSE(tile->isTargetTile);
  // An empty row fills the place beneath it.
  TileRow* filler = nullptr;
  for (TileRow* candidate : Rows()) {
    if (candidate->currentRow == 0 && candidate->gameObject()->SiblingIndex() ==
                                          static_cast<int>(game().tileRowContainer->ChildCount()) - 1) {
      filler = candidate;
    }
  }
  ASSERT_NE(filler, nullptr);
  EXPECT_FLOAT_EQ(filler->transform().localPosition.y, row->transform().localPosition.y - game().ShowingTimePerTile);

  h().Step();
  EXPECT_EQ(game().clearRow, 3);
  EXPECT_EQ(game().curScore, score);
  h().Resume();
  PressResume();
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(game().isPausing);
  EXPECT_EQ(VoicesPlayed(), voices);  // no voice on a resume from a pause
  ExpectPlayableToBonusTime();
}

TEST_F(PauseTest, BonusTimeIsNotPaused) {
  StartRound(TestChart{});
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  const std::size_t rows = Rows().size();
  h().Pause();
  EXPECT_TRUE(game().isPlaying);
  EXPECT_FALSE(game().isPausing);
  EXPECT_EQ(Rows().size(), rows);
}

TEST_F(PauseTest, APauseAfterALongTileRanPastTheRowsMadeStillResumes) {
  PressTheLongTile();
  h().Pause();
  // A stand-in for row 13 where it will stand, and row making goes on above it.
  TileRow* stand = game().FindRow(13);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(game().createdNoteRow, 14);
  EXPECT_FLOAT_EQ(stand->transform().localPosition.y, game().lastTileGeneratedPosition);
  EXPECT_EQ(stand->enabledTileCount, 0);
  EXPECT_EQ(game().clearRow, 14);  // passed without score
  h().Resume();
  PressResume();
  ExpectPlayableToBonusTime();
  EXPECT_EQ(game().retryCount, 0);
}

TEST_F(PauseTest, AContinueAfterALongTileRanPastTheRowsMadeStillResumes) {
  PressTheLongTile();
  game().FailGame();  // no touch can fail here; the failure is raised as a row would
  h().StepSeconds(2.1f);
  ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupContinueGame);
  popups().CurrentPopup->OnEventOK();
  popups().Close();
  EXPECT_EQ(game().retryCount, 1);
  ASSERT_NE(game().FindRow(13), nullptr);
  EXPECT_EQ(game().createdNoteRow, 14);
  PressResume();
  ExpectPlayableToBonusTime();
}

}  // namespace
