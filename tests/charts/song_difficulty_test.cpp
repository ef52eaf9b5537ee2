/*
 * Checks how touches per second become a mark of one to five notes, in three steps that build on
 * each other. The first test feeds rates straight to the thresholds, the second has the parser
 * turn a small chart into a rate, and the last rates the shipped charts together and looks at the
 * spread of marks.
 */
#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "chart_json.h"
#include "charts/song_difficulty.h"
#include "engine/base/resources.h"
#include "song_parser_fixture.h"

namespace {

TEST(SongDifficulty, EachThresholdEarnsTheNextNote) {
  struct Case {
    double touchesPerSecond;
    int notes;
  };
  // Each lower bound belongs to the higher mark: 1.79 still earns one note, 1.8 earns two.
  const Case cases[] = {{0, 1}, {1.79, 1}, {1.8, 2}, {2.29, 2}, {2.3, 3}, {2.69, 3}, {2.7, 4}, {2.99, 4}, {3.0, 5}, {9, 5}};
  for (const Case& c : cases) EXPECT_EQ(song_difficulty::NotesFor(c.touchesPerSecond), c.notes) << c.touchesPerSecond;
}

// Three single tiles and a double one over a pass of 3.75 s plus five closing rows:
// five touches in 5 chart seconds, which 240 bpm plays twice as fast as 120.
TEST_F(SongParserTest, TouchesASecondCountDoubleTilesTwiceAndFollowTheBaseTempo) {
  parser->isTestTool = true;
  for (const auto& [bpm, expected] : {std::pair{"120,150", 1.0}, std::pair{"240,300", 2.0}}) {
    SCOPED_TRACE(bpm);
    const auto chart = ChartJson(Joined(ThreeTierTiles(), {{"D0", 1.0}, {"E4", 1.0}}), 3.75, bpm);
    ASSERT_TRUE(parser->ParseTheSong(chart.dump(), Song(1, "charts/pace.json"))) << parser->LastError();
    EXPECT_DOUBLE_EQ(song_difficulty::TouchesPerSecond(*parser), expected);
  }
}

// The shipped songs use every mark, and no mark holds half of them.
TEST(SongDifficulty, TheShippedSongsSpreadOverAllFiveNotes) {
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  // RateSongs works through pointers to these records. A deque leaves its elements in place as it
  // grows; a vector could move them and leave the pointers dangling.
  std::deque<Music> songs;
  std::vector<Music*> records;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMO_TEST_DATA_DIR) + "/charts")) {
    Music& music = songs.emplace_back();
    music.musicFile = "charts/" + entry.path().filename().string();
    records.push_back(&music);
  }
  song_difficulty::RateSongs(records, 0.25f);
  // One slot more than there are marks, so a mark is its own index and slot 0 stays empty.
  std::array<int, song_difficulty::kMaxNotes + 1> byNotes{};
  for (const Music& music : songs) {
    // Both bounds stop the test on failure, because the mark indexes byNotes next.
    ASSERT_GE(music.difficulty, 1) << music.musicFile;
    ASSERT_LE(music.difficulty, song_difficulty::kMaxNotes) << music.musicFile;
    ++byNotes[static_cast<std::size_t>(music.difficulty)];
  }
  for (int notes = 1; notes <= song_difficulty::kMaxNotes; ++notes) {
    SCOPED_TRACE(notes);
    EXPECT_GT(byNotes[static_cast<std::size_t>(notes)], 0);
    EXPECT_LT(byNotes[static_cast<std::size_t>(notes)], static_cast<int>(songs.size()) / 2);
  }
}

}  // namespace
