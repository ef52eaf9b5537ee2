#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "song_parser_fixture.h"

namespace {

// Every chart the game ships is taken whole, with its three tier points on tiles.
TEST_F(SongParserTest, EveryShippedChartCanBePlayed) {
  parser->isTestTool = true;
  int charts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMO_TEST_DATA_DIR) + "/charts")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(parser->ParseTheSong(text.str(), Song(1, entry.path().filename().string()))) << parser->LastError();
    ++charts;

    ASSERT_EQ(parser->listScoreByEachTier.size(), 6u);
    EXPECT_LT(parser->listScoreByEachTier[0], parser->listScoreByEachTier[1]);
    EXPECT_LT(parser->listScoreByEachTier[1], parser->listScoreByEachTier[2]);
    for (double tierTime : parser->listUpgradePointOfTier) {
      EXPECT_EQ(parser->dicChord.count(tierTime), 1u) << tierTime;
    }
    // Every tile stands on a row of the board.
    for (const auto& [key, chords] : parser->dicChord) {
      const int row = static_cast<int>(key / 0.25 + 0.5);
      EXPECT_EQ(parser->GetChords(row), &chords) << key;
    }
  }
  EXPECT_GT(charts, 0);
}

}  // namespace
