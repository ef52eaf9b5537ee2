/*
 * Drives touches, holds and lane keys through a running round and checks the score, the cursor,
 * the tile colours and the notes that sound. The cursor, clearRow, links the tests: a target
 * scores only in the row it stands on, and a finished row or a pressed long tile moves it on. Two
 * scores run side by side: orgScore takes a long tile's full worth at the press, curScore what was
 * really held.
 */
#include <gtest/gtest.h>

#include "play/tile_art.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "round_charts.h"

namespace {

class TileTouchTest : public RoundTest {
 protected:
  // The audio record is cleared after the start, so that the tests can compare the whole list of
  // clips with what their own touches caused.
  void SetUp() override {
    EnterRound(ShortSong());
    PressStart();
    h().audio().Clear();
  }

  // Touches the targets of rows 0 to 4 (the row to clear is then the long tile's).
  void ClearFirstFiveRows() {
    // The order matters: a target touched ahead of the cursor is ignored, so a skipped row would
    // leave the later ones unscored.
    for (int row = 0; row < 5; ++row) TouchLane(row, TargetLane(row));
    ASSERT_EQ(game().clearRow, 5);
    h().audio().Clear();
  }

  std::vector<std::string> Played() { return h().audio().ClipNames(); }
  int CountPlayed(const std::string& clip) {
    const auto names = Played();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
  }
};

TEST_F(TileTouchTest, TouchingTheTargetScoresOneAndTakesTheHitColourSoonAfter) {
  Tile& tile = TileAt(0, TargetLane(0));
  h().Press(PointOn(tile), 1);
  EXPECT_EQ(game().curScore, 1);
  EXPECT_EQ(game().orgScore, 1);
  EXPECT_EQ(game().clearRow, 1);
  EXPECT_NE(tile.tileImage->color, tile.rightHitColor);  // 0.033 s is longer than the frame
  h().Step(2);
  EXPECT_EQ(tile.tileImage->color, tile.rightHitColor);
  // The note sounds in the frame of the hit.
  EXPECT_EQ(Played(), std::vector<std::string>{"E4"});
}

TEST_F(TileTouchTest, ALaterRowsTargetWaitsButItsEmptyLaneFailsAndMovesTheCursor) {
  const int lane = TargetLane(1);
  TouchLane(1, lane);
  EXPECT_EQ(game().curScore, 0);
  EXPECT_FALSE(game().IsFailurePending());
  // The neighbouring lane wraps round, from 3 to 0, and is empty because this row has a single
  // target.
  Tile& empty = TileAt(1, (lane + 1) % 4);
  TouchLane(1, (lane + 1) % 4);
  EXPECT_TRUE(game().IsFailurePending());
  EXPECT_FALSE(game().isPlaying);
  // The cursor moves to the row of the wrong touch, not past it.
  EXPECT_EQ(game().clearRow, 1);
  EXPECT_EQ(empty.tileImage->color, empty.wrongHitColor);
  // The tiles' shape, tinted red.
  EXPECT_EQ(empty.tileImage->sprite.texture, TileArt::Inst()->Get(TileArt::Kind::Wrong, 0).texture);
  EXPECT_NE(empty.tileImage->sprite.texture, 0u);
}

TEST_F(TileTouchTest, OnlyTheFirstOfTwoWrongTouchesInAFrameFails) {
  const int lane = TargetLane(0);
  Tile& first = TileAt(0, (lane + 1) % 4);
  Tile& second = TileAt(1, (TargetLane(1) + 1) % 4);
  // Both presses go straight to the event system with no step between them, which puts them in the
  // same frame. Had the second one counted, the cursor would stand at 1.
  h().engine().events().PointerDown(1, PointOn(first));
  h().engine().events().PointerDown(2, PointOn(second));
  EXPECT_EQ(game().clearRow, 0);  // the second touch found the round already failed
  EXPECT_EQ(second.tileImage->color, Tile::kClear);
}

TEST_F(TileTouchTest, ATouchedRowAndAnEmptyCellOfItAreLeftAlone) {
  const int lane = TargetLane(0);
  TouchLane(0, lane);
  // The first touch finished the row, so both its target and its empty lanes are dead from here
  // on, unlike those of a row still waiting for a target.
  TouchLane(0, lane);
  TouchLane(0, (lane + 1) % 4);
  EXPECT_EQ(game().curScore, 1);
  EXPECT_FALSE(game().IsFailurePending());
}

TEST_F(TileTouchTest, ADoubleRowMovesOnAfterBothTargetsAndATargetTouchedTwiceIsWrong) {
  ClearFirstFiveRows();
  HoldLane(5, TargetLane(5));
  ASSERT_EQ(game().clearRow, 8);  // a pressed long tile moves the cursor by its size
  std::vector<int> lanes;
  for (int lane = 0; lane < 4; ++lane) {
    if (TileAt(8, lane).isTargetTile) lanes.push_back(lane);
  }
  ASSERT_EQ(lanes.size(), 2u);
  // The two targets keep one lane between them: lanes 0 and 2, or 1 and 3.
  EXPECT_EQ(lanes[1], lanes[0] + 2);
  TouchLane(8, lanes[0]);
  // One target is still open, which holds the cursor on row 8 and keeps the row live; that is why
  // the repeated touch below is a failure and not ignored.
  EXPECT_EQ(Row(8)->enabledTileCount, 1);
  EXPECT_EQ(game().clearRow, 8);
  TouchLane(8, lanes[0]);
  EXPECT_TRUE(game().IsFailurePending());
}

TEST_F(TileTouchTest, ALongTileHeldToItsEndScoresItsFullWorthAndPlaysEveryNote) {
  ClearFirstFiveRows();
  const int lane = TargetLane(5);
  Tile& tile = TileAt(5, lane);
  ASSERT_EQ(tile.sizeOfTile, 3);
  HoldLane(5, lane);
  // Rows 0 to 4 gave one point each, and a tile of size 3 is worth 2 * 3 - 1 = 5.
  EXPECT_EQ(game().orgScore, 5 + 5);  // the full worth at the press
  EXPECT_EQ(Played(), std::vector<std::string>{"C4"});
  // Two tier points have raised the tempo to 140: the bar grows a row per row interval,
  // so the two rows left take two intervals (0.5 s at 120).
  const float interval = game().IntervalOfCreatingTime;
  ASSERT_NEAR(interval, 0.25f * 120 / 140, 1e-6);
  // 1.8 intervals stop just short of the two needed, and 0.4 more make 2.2, so the end must fall
  // between the two checks.
  h().StepSeconds(1.8f * interval);
  EXPECT_FALSE(tile.objTextEffect->activeSelf());
  h().StepSeconds(0.4f * interval);
  ASSERT_TRUE(tile.objTextEffect->activeSelf());
  EXPECT_EQ(tile.objTextEffect->GetComponentInChildren<engine::Text>()->text, "+5");
  EXPECT_EQ(game().curScore, 5 + 5);
  EXPECT_EQ(Played(), (std::vector<std::string>{"C4", "E4", "G4"}));
}

TEST_F(TileTouchTest, ALongTileReleasedEarlyScoresTheRowsHeldAndStopsItsNotes) {
  ClearFirstFiveRows();
  const int lane = TargetLane(5);
  HoldLane(5, lane);
  h().StepSeconds(0.3f);  // 1.4 intervals at 140
  ReleaseLane(lane);
  EXPECT_EQ(game().curScore, 5 + 3);  // k = 2 rows held: 2k − 1
  EXPECT_EQ(game().orgScore, 5 + 5);
  // Together with the hold this makes 0.8 s, well past the two intervals (about 0.43 s) a full
  // hold needs, so G4 would have sounded by now if the release had not stopped it.
  h().StepSeconds(0.5f);
  EXPECT_EQ(CountPlayed("G4"), 0);
}

TEST_F(TileTouchTest, ALongTileMarksWhereItsLaterNotesStart) {
  Tile& tile = TileAt(5, TargetLane(5));
  ASSERT_EQ(tile.listLongTileSoundSpot.size(), 2u);  // the note at the head gets none
  // The tile covers three rows and its notes are evenly spaced, so the later two start at one and
  // two thirds of the usable length.
  const float span = 3 * tile.height - 52;
  EXPECT_NEAR(tile.listLongTileSoundSpot[0]->transform().localPosition.y, span / 3, 0.01);
  EXPECT_NEAR(tile.listLongTileSoundSpot[1]->transform().localPosition.y, span * 2 / 3, 0.01);
}

TEST_F(TileTouchTest, ARowThatLeavesTheBoardUntouchedFailsAndItsTilesBlinkBackOn) {
  // Nothing is touched, so row 0 has to run off the board by itself within 3 s.
  ASSERT_TRUE(StepUntil([&] { return game().IsFailurePending(); }, 3));
  EXPECT_EQ(game().clearRow, 0);
  Tile& tile = TileAt(0, TargetLane(0));
  h().StepSeconds(0.3f);
  EXPECT_FALSE(tile.tileImage->enabled());  // blinking
  h().StepSeconds(1.8f);
  EXPECT_TRUE(tile.tileImage->enabled());
}

TEST_F(TileTouchTest, AWrongCellBlinksAndEndsHidden) {
  Tile& empty = TileAt(0, (TargetLane(0) + 1) % 4);
  TouchLane(0, (TargetLane(0) + 1) % 4);
  // The same 2.1 s after which a missed target is visible again; a wrong cell stays off instead.
  h().StepSeconds(2.1f);
  EXPECT_FALSE(empty.tileImage->enabled());
}

TEST_F(TileTouchTest, ABonusTilePaysAJewelAndNoScoreAndItsEmptyLanesDoNothing) {
  int bonus = 0;
  TileRow* row = nullptr;
  // A row may come out without a bonus tile, so up to 20 are made, numbered from 40. The loop
  // stops at the first row that has some, which makes the count that row's own.
  for (int attempt = 0; bonus == 0 && attempt < 20; ++attempt) {
    row = game().CreateRow(nullptr, 40 + attempt, true, &bonus);
  }
  ASSERT_GT(bonus, 0);
  for (const auto& tile : row->tiles) {
    const int score = game().curScore;
    const int jewels = game().savedJewel;
    // Read before the touch, so that the expected jewel does not depend on what the touch changes
    // in the tile.
    const bool wasBonus = tile->isTargetTile;
    tile->OnPointerDown();
    h().Step();
    EXPECT_EQ(game().curScore, score);
    EXPECT_EQ(game().savedJewel, jewels + (wasBonus ? 1 : 0));
  }
  EXPECT_EQ(CountPlayed("lumo_ingame_bonus_time_tile_get"), bonus);
  EXPECT_FALSE(game().IsFailurePending());
}

TEST_F(TileTouchTest, LaneKeysTouchTheRowToClear) {
  const int lane = TargetLane(0);
  // The position in the string is the lane: d is lane 0 and k is lane 3.
  const char* keys = "dfjk";
  h().Key(keys[lane]);
  EXPECT_EQ(game().curScore, 1);
  // A key names only a lane. The first hit moved the cursor to row 1, so this key meets an empty
  // lane there.
  h().Key(keys[(TargetLane(1) + 1) % 4]);
  EXPECT_TRUE(game().IsFailurePending());
}

}  // namespace
