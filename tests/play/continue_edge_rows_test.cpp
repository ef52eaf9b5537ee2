#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "charts/song_parser.h"
#include "play/failure.h"
#include "rewards/ui_popup_continue_game.h"
#include "round_parts_test.h"

namespace {

// Single tiles, a long tile of three rows on row 5, tier points on rows 2, 8
// and on the last row with a tile, 15, which the pass's closing empty rows
// follow; bonus time begins while the last tiles are still to be played.
const TestChart kChart{.rows = 16, .tierRows = {2, 8, 15}, .longTiles = {{5, 3}}};

// What stops the round while the row is the row to clear.
enum class Stop { WrongTouch, Miss, Pause };

struct StoppedRow {
  const char* name;
  int row;
  Stop stop;
};

void PrintTo(const StoppedRow& stopped, std::ostream* out) { *out << stopped.name; }

// A failure on the first or the last row of the song, continued once (or a
// pause on the first row), then the round played perfectly to its end.
class ContinueEdgeRowsTest : public RoundPartsTest, public ::testing::WithParamInterface<StoppedRow> {
 protected:
  // The chart's score of the tiles starting on the row (long tiles at full value).
  static int WorthOf(int row) {
    int worth = 0;
    if (const auto* chords = SongParser::Inst()->GetChords(row)) {
      for (const Chord& chord : *chords) worth += 2 * chord.SizeOfTile - 1;
    }
    return worth;
  }
  // The rows the cursor moves on by when the row is cleared by touch.
  static int StepOf(int row) {
    int step = 1;
    if (const auto* chords = SongParser::Inst()->GetChords(row)) {
      for (const Chord& chord : *chords) step = std::max(step, chord.SizeOfTile);
    }
    return step;
  }
  // Rows of the first pass, the closing empty rows included.
  static int RowsOfThePass() {
    const SongParser& song = *SongParser::Inst();
    return static_cast<int>(std::lround(song.durationOfSong / song.singleKeyDuration));
  }
  // The first row from `from` on that holds a tile: the empty rows before it pass the cursor by themselves.
  static int NextRowToTouch(int from) {
    while (from < RowsOfThePass() && WorthOf(from) == 0) ++from;
    return from;
  }
  static int ScoreOfRowsBelow(int end) {
    int score = 0;
    for (int row = 0; row < end; row += StepOf(row)) score += WorthOf(row);
    return score;
  }

  // Stops the round on the row, and continues it (or comes back from the background) at once.
  void StopAndComeBack(const StoppedRow& stopped) {
    switch (stopped.stop) {
      case Stop::Miss:
        ASSERT_TRUE(StepUntil([this] { return !game().isPlaying; }, 3));
        break;
      case Stop::WrongTouch:
        ASSERT_TRUE(StepUntil([&] {
          const TileRow* row = game().FindRow(stopped.row);
          return row && board_rebuild::StandsOnScreen(game(), *row);
        }));
        TouchInOneFrame(stopped.row, {EmptyLanes(stopped.row)[0]});
        break;
      case Stop::Pause:
        ASSERT_EQ(game().clearRow, stopped.row);
        h().Pause();
        ASSERT_FALSE(game().isPlaying);
        h().Step();
        h().Resume();
        return;
    }
    ASSERT_FALSE(game().isPlaying);
    ASSERT_EQ(game().clearRow, stopped.row);
    EXPECT_EQ(game().orgScore, ScoreOfRowsBelow(stopped.row));
    h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
    ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupContinueGame);
    auto* offer = dynamic_cast<UIPopupContinueGame*>(popups().CurrentPopup.Get());
    ASSERT_NE(offer, nullptr);
    offer->Revive(false);
    h().Step();
  }
};

TEST_P(ContinueEdgeRowsTest, TheCursorPassesEveryRowOnceAndTheRoundEndsNormally) {
  const StoppedRow& stopped = GetParam();
  const int failures = stopped.stop == Stop::Pause ? 0 : 1;
  PlayUntilRowToClear(kChart, stopped.row);
  const int passRows = RowsOfThePass();
  ASSERT_GT(passRows, kChart.rows);
  const int total = ScoreOfRowsBelow(passRows);
  ASSERT_GT(WorthOf(stopped.row), 0);

  ASSERT_NO_FATAL_FAILURE(StopAndComeBack(stopped));
  EXPECT_EQ(game().retryCount, failures);

  // The emptied row passed the cursor by one row, then only empty rows followed; the next tile still waits.
  const int next = NextRowToTouch(stopped.row + 1);
  EXPECT_TRUE(StepUntil([&] { return game().clearRow == next; }, 0.2f)) << "cursor " << game().clearRow;
  h().StepSeconds(0.2f);
  EXPECT_EQ(game().clearRow, next);
  if (next < passRows) {
    const TileRow* waiting = game().FindRow(next);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->enabledTileCount, 1);
  }
  EXPECT_EQ(game().orgScore, ScoreOfRowsBelow(stopped.row));

  PressResume();
  ASSERT_TRUE(game().isPlaying);
  Player().SetEnabled(true);
  // Every cursor move lands on the next row of the chart and scores exactly the rows it passed.
  int cursor = game().clearRow;
  int score = game().orgScore;
  const bool ended = StepUntil(
      [&] {
        if (!GameManager::Exists()) return true;
        if (game().clearRow != cursor) {
          int row = cursor;
          int gained = 0;
          while (row < game().clearRow) {
            gained += WorthOf(row);
            row += StepOf(row);
          }
          EXPECT_EQ(row, game().clearRow) << "the cursor left row " << cursor;
          EXPECT_EQ(game().orgScore - score, gained) << "rows " << cursor << " to " << game().clearRow;
          cursor = game().clearRow;
          score = game().orgScore;
        }
        return game().isRoundOver;
      },
      60);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(GameManager::Exists());

  EXPECT_EQ(game().clearRow, passRows);
  EXPECT_EQ(game().orgScore, total - WorthOf(stopped.row));
  EXPECT_EQ(game().curScore, game().orgScore);
  EXPECT_EQ(game().tier, 2);  // the stopped row's tier point is passed too
  EXPECT_EQ(game().retryCount, failures);
  EXPECT_EQ(Played("C1"), failures);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult);
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastRow, ContinueEdgeRowsTest,
                         ::testing::Values(StoppedRow{"FirstRowTouchedWrongly", 0, Stop::WrongTouch},
                                           StoppedRow{"FirstRowMissed", 0, Stop::Miss},
                                           StoppedRow{"FirstRowPaused", 0, Stop::Pause},
                                           StoppedRow{"LastRowTouchedWrongly", kChart.rows - 1, Stop::WrongTouch},
                                           StoppedRow{"LastRowMissed", kChart.rows - 1, Stop::Miss}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
