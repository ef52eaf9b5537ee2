/*
 * Checks how chart rows become tile rows on the board: lane positions, target counts, the start
 * buttons and the cursor's first move. A second fixture feeds the parser charts it must refuse and
 * checks that no round is loaded.
 */
#include <gtest/gtest.h>

#include "charts/song_parser.h"
#include "data/player_data_manager.h"
#include "round_charts.h"

namespace {

class TileRowTest : public RoundTest {};

TEST_F(TileRowTest, LanesStandAcrossTheCanvasWidth) {
  EnterRound(ShortSong());
  // Lanes stand 180 apart around a centre of 0, so x = -270 + 180 * lane: lane 2 is at 90.
  const float expected[] = {-270, -90, 90, 270};
  for (int lane = 0; lane < 4; ++lane) {
    EXPECT_FLOAT_EQ(TileAt(0, lane).transform().localPosition.x, expected[lane]);
  }
}

TEST_F(TileRowTest, ALongTileRowCountsOneTargetAndItsLength) {
  EnterRound(ShortSong());
  // A long tile is one target however many rows it covers; row 4 is the ordinary case of size 1.
  EXPECT_EQ(Row(5)->enabledTileCount, 1);
  EXPECT_EQ(Row(5)->longestTileSize, 3);
  EXPECT_EQ(Row(4)->longestTileSize, 1);
}

TEST_F(TileRowTest, AnEmptyRowPassesTheCursorEvenBeforeTheStart) {
  EnterRound(MakeChart({{"C0", 0.25, 0.25}, {"C-1", 0.25, 0}, {"C0", 0.5, 0.25}, {"C-1", 0.5, 0},
                        {"C0", 0.75, 0.25}, {"C-1", 0.75, 0}},
                       1));
  EXPECT_EQ(Row(0)->enabledTileCount, 0);
  // The first note starts at 0.25, which leaves row 0 without a target, so the cursor goes from 0
  // to 1 while the round is only being entered.
  EXPECT_EQ(game().clearRow, 1);
  EXPECT_FALSE(game().isPlaying);
}

TEST_F(TileRowTest, TheFirstRoundAfterTheFirstLaunchOffersOnlyTheNormalMode) {
  ASSERT_TRUE(PlayerDataManager::Inst()->IsFirstPlayer);
  EnterRound(ShortSong());
  EXPECT_TRUE(Row(-1)->buttonStartNormal->activeSelf());
  EXPECT_FALSE(Row(-1)->buttonStartEndless->activeSelf());
  PressStart();
  // Starting the round is what clears the flag, so entering alone must leave it set for the button
  // choice above.
  EXPECT_FALSE(PlayerDataManager::Inst()->IsFirstPlayBySession);
  EXPECT_FALSE(Row(-1)->HasStartButton());
}

TEST_F(TileRowTest, LaterRoundsOfferBothModes) {
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;
  EnterRound(ShortSong());
  EXPECT_TRUE(Row(-1)->buttonStartNormal->activeSelf());
  EXPECT_TRUE(Row(-1)->buttonStartEndless->activeSelf());
  PressStart(GameMode::Endless);
  EXPECT_EQ(game().gameMode, GameMode::Endless);
  EXPECT_FLOAT_EQ(game().curBPM, 150);
}

}  // namespace

namespace {

class UnplayableChartTest : public RoundTest {};

TEST_F(UnplayableChartTest, KeepsThePlayerInTheLobbyWithAShortMessage) {
  for (const std::string& text : {std::string("not json"), std::string(R"({"header":{"bpm":"120"},"tracks":[]})"),
                                 MakeChart({{"C0", 0, 0.25}, {"C-1", 0, 0}}, 1).dump()}) {
    EXPECT_FALSE(SongParser::Inst()->ParseTheSong(text, Music{})) << text;
    // The frame gives a wrongly started scene load the chance to show before the lobby is checked.
    h().Step();
    EXPECT_FALSE(scenes().IsLoadingScene) << text;
    EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby) << text;
    EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupCommonMessage) << text;
    // Closed so that the next text has to open a message of its own.
    popups().Close();
  }
}

}  // namespace
