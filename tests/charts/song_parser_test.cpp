/*
 * Checks what the parser makes of good charts. Each test builds a chart with ChartJson, passes its
 * text to ParseTheSong, and then reads either the stored results, such as dicChord and the tier
 * scores, or the answers for a row number. Rows are 0.25 s apart, so row 4 stands at 1 s, and row
 * numbers go on rising when the song repeats. Lanes come from a seeded random source and also
 * depend on the lanes of the tile before, even across songs. IsEndOfSong counts passes as it is
 * called, so ResetData must come before a new count.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chart_json.h"
#include "song_parser_fixture.h"

namespace {

std::vector<std::string> KeysOf(const std::vector<Note>& notes) {
  std::vector<std::string> keys;
  for (const Note& note : notes) keys.push_back(note.Key);
  return keys;
}

TEST_F(SongParserTest, HeadsMakeTilesOfTheirLengthAndWorth) {
  struct Case {
    const char* head;
    double duration;
    std::size_t chords;
    int size;
    int worth;
  };
  // Size is the length in rows: 0.75 s gives 3, and 0.6 s is 2.4 rows and gives 2. The worths 1, 3
  // and 5 for sizes 1, 2 and 3 follow 2 × size − 1, and a double tile counts that twice, so F0 of
  // size 2 is worth 2 × 3 = 6.
  const Case cases[] = {
      {"C0", 0.25, 1, 1, 1},
      {"C0", 0.75, 1, 3, 5},  // a long tile
      {"C0", 0.3, 1, 1, 1},
      {"C0", 0.6, 1, 2, 3},
      {"A0", 0.25, 1, 1, 1},  // an octave-0 key is read as a head
      {"D0", 0.25, 2, 1, 2},  // a double tile counts both chords
      {"F0", 0.5, 2, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.head << " " << c.duration);
    // The tested tile stands alone before the tier tiles at 10 s, so the first tier score holds
    // its worth plus one tile of worth 1.
    const auto chart = ChartJson(
        Joined({{c.head, 0.5, c.duration}, {"E4", 0.5}, {"G4", 0.5}}, ThreeTierTiles(10)));
    ASSERT_TRUE(parser->ParseTheSong(chart.dump(), Song(1, "charts/sizes.json"))) << parser->LastError();

    const std::vector<Chord>* chords = parser->GetChords(2);  // row 2 stands at 0.5 s
    ASSERT_NE(chords, nullptr);
    ASSERT_EQ(chords->size(), c.chords);
    std::vector<std::string> played;
    for (const Chord& chord : *chords) {
      EXPECT_EQ(chord.SizeOfTile, c.size);
      for (const std::string& key : KeysOf(chord.Notes)) played.push_back(key);
    }
    if (c.chords == 2) {
      // The two halves of a double tile lie two lanes apart, 0 with 2 or 1 with 3; from lane 3 the
      // sum wraps to 1.
      EXPECT_EQ((*chords)[1].Row, ((*chords)[0].Row + 2) % 4);
      // Which half gets which note is not fixed, so only the set of notes is compared. A single
      // tile must keep the listed order.
      EXPECT_EQ(std::multiset<std::string>(played.begin(), played.end()), (std::multiset<std::string>{"E4", "G4"}));
    } else {
      EXPECT_EQ(played, (std::vector<std::string>{"E4", "G4"}));
    }
    // The first tier tile adds 1 to what the tested tile was worth.
    EXPECT_EQ(parser->listScoreByEachTier.front(), c.worth + 1);
  }
}

TEST_F(SongParserTest, TierMarkersGiveTierPointsAndTheScoresUpToThem) {
  // A marker before the first head belongs to no tile and is not a tier point.
  const auto chart = ChartJson(Joined({{"C-1", 0}, {"E4", 0}}, Joined(ThreeTierTiles(1), {{"C0", 2}})));
  ASSERT_TRUE(parser->ParseTheSong(chart.dump(), Song(1, "charts/tiers.json")));

  EXPECT_EQ(parser->listUpgradePointOfTier, (std::vector<double>{1, 1.25, 1.5}));
  // Three tiles worth 1 each give 1, 2 and 3. The last three values fit 1.25, 2 and 3 times the
  // third score, with 3.75 becoming 4. The tile at 2 s comes after the last tier point and adds
  // nothing.
  EXPECT_EQ(parser->listScoreByEachTier, (std::vector<int>{1, 2, 3, 4, 6, 9}));
  // A note before the first head has no tile to belong to, so row 0 stays empty.
  EXPECT_FALSE(parser->GetChords(0));
  // The marker between the head and its notes is not played.
  EXPECT_EQ(KeysOf(parser->GetChords(4)->front().Notes), (std::vector<std::string>{"E4"}));
  // The tier points at 1, 1.25 and 1.5 s are rows 4, 5 and 6. Row 8 has a tile at 2 s but no
  // marker, so it is false.
  const bool tierPoints[] = {false, false, false, false, true, true, true, false, false};
  for (int row = 0; row < 9; ++row) EXPECT_EQ(parser->GetUpgradePointOfTier(row), tierPoints[row]) << row;
}

TEST_F(SongParserTest, ReadsTheFourTempoValuesOfTheHeader) {
  struct Case {
    const char* bpm;
    const char* ppq;
    int values[4];  // bpm, increment, rush, rush increment
  };
  // Spaces, tabs and a plus sign are accepted around a number. A bad part can pass only in the
  // second text, because an increment may be 0 while a tempo must be at least 60.
  const Case cases[] = {
      {"120,150", "10,5", {120, 10, 150, 5}},
      {" 130 , 160 ", "\t8,\t4 ", {130, 8, 160, 4}},
      {"+140,170,999", "x,6", {140, 0, 170, 6}},  // a third part is ignored; a bad part reads 0
      {"100,200", ",", {100, 0, 200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpm);
    ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles(), 60, c.bpm, c.ppq).dump(), Song(1, "charts/h.json")));
    // The two texts interleave here: the tempo text fills the first and third value, the other
    // text the second and fourth.
    const int read[4] = {parser->bpm, parser->bpmIncrementPerLoop, parser->rushBPM, parser->rushBPMIncrementPerLoop};
    EXPECT_EQ(std::vector<int>(read, read + 4), std::vector<int>(c.values, c.values + 4));
  }
}

TEST_F(SongParserTest, EverySongPassEndsWithFiveEmptyRows) {
  struct Case {
    double trackDuration;
    double durationOfSong;
  };
  // Five rows add 5 × 0.25 = 1.25 s, so 60 becomes 61.25. The values are compared exactly, which
  // works for 60.1 only if the sum is rounded. In the last case the song lasts over 3600 s and is
  // still accepted, because the limit is on the track.
  const Case cases[] = {{60, 61.25}, {60.1, 61.35}, {0.75, 2.0}, {3599.5, 3600.75}};
  for (const Case& c : cases) {
    ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles(), c.trackDuration).dump(), Song(1, "charts/d.json")));
    EXPECT_EQ(parser->durationOfSong, c.durationOfSong) << c.trackDuration;
  }
}

TEST_F(SongParserTest, IsEndOfSongIsTrueOnTheFirstRowOfEachNewPass) {
  ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles(), 60).dump(), Song(1, "charts/pass.json")));
  ASSERT_EQ(parser->durationOfSong, 61.25);
  parser->ResetData();
  std::vector<int> newPassRows;
  // A pass is 61.25 / 0.25 = 245 rows, so new passes start at rows 245, 490 and 735. Rows are
  // asked in rising order, as in play, because each new pass also raises loop.
  for (int row = 0; row < 800; ++row) {
    if (parser->IsEndOfSong(row)) newPassRows.push_back(row);
  }
  EXPECT_EQ(newPassRows, (std::vector<int>{245, 490, 735}));
  EXPECT_EQ(parser->loop, 3);
  // Pass 1 repeats pass 0 row for row: row 245 looks up key 0.
  EXPECT_EQ(parser->GetChords(245), parser->GetChords(0));
  EXPECT_NE(parser->GetChords(245), nullptr);
  EXPECT_TRUE(parser->GetUpgradePointOfTier(245));
  EXPECT_EQ(parser->GetChords(3), nullptr);  // after the last tile

  parser->ResetData();
  EXPECT_EQ(parser->loop, 0);
  // Row 0 opens the first pass, which does not count as the end of one.
  EXPECT_FALSE(parser->IsEndOfSong(0));
}

TEST_F(SongParserTest, GetChordsFormsTheRowTimeIn32BitFloat) {
  ASSERT_TRUE(parser->ParseTheSong(ChartJson(Joined(ThreeTierTiles(), {{"C0", 26.5}, {"E5", 26.5}, {"C0", 26.75}}),
                                             60).dump(),
                                   Song(1, "charts/float.json")));
  // The tiles at 26.5 s and 26.75 s differ in their notes, E5 against none, so the notes tell
  // which of the two a lookup found.
  EXPECT_EQ(KeysOf(parser->GetChords(106)->front().Notes), (std::vector<std::string>{"E5"}));
  EXPECT_TRUE(parser->GetChords(107)->front().Notes.empty());
  // 0.25 × 16777217 is 4194304.25, which a float holds as 4194304 (ties to even):
  // fmod by 61.25 gives 26.5 rather than 26.75.
  ASSERT_EQ(0.25f * static_cast<float>(16777217), 4194304.0f);
  // 68478 full passes take 4194277.5 s and leave 26.5 s, the tile with E5. Worked out in double,
  // the rest would be 26.75 s and the tile without notes would be found.
  const std::vector<Chord>* chords = parser->GetChords(16777217);
  ASSERT_NE(chords, nullptr);
  EXPECT_EQ(KeysOf(chords->front().Notes), (std::vector<std::string>{"E5"}));
}

TEST_F(SongParserTest, ConsecutiveTilesNeverShareALane) {
  std::vector<TestNote> notes = ThreeTierTiles();
  // Every third tile is double, so the run has single after single, double after single and single
  // after double.
  for (int i = 0; i < 400; ++i) notes.push_back({i % 3 == 0 ? "D0" : "C0", 1 + 0.25 * i});
  ASSERT_TRUE(parser->ParseTheSong(ChartJson(notes).dump(), Song(1, "charts/lanes.json")));

  std::set<int> previous;
  std::set<int> lanesSeen;
  for (const auto& [key, chords] : parser->dicChord) {  // keys in chart order
    std::set<int> lanes;
    for (const Chord& chord : chords) lanes.insert(chord.Row);
    if (chords.size() == 2) {
      EXPECT_TRUE(lanes == std::set<int>({0, 2}) || lanes == std::set<int>({1, 3})) << key;
    }
    for (int lane : lanes) EXPECT_FALSE(previous.count(lane)) << "lane " << lane << " repeated at " << key;
    lanesSeen.insert(lanes.begin(), lanes.end());
    previous = lanes;
  }
  // Without this, tiles that merely swap between a few lanes would pass the checks above.
  EXPECT_EQ(lanesSeen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SongParserTest, TheNextSongAvoidsTheLastLanesOfThePreviousOne) {
  // One draw could miss the old lane by luck, three times in four. For a parser that ignored the
  // old lane, 40 seeds cut that chance to about 1 in 100,000.
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    parser->SetRandomSeed(seed);
    ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles()).dump(), Song(1, "charts/a.json")));
    const std::vector<int> lastLanes = parser->listPrevRow;
    ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles()).dump(), Song(2, "charts/b.json")));
    const int firstLane = parser->GetChords(0)->front().Row;
    EXPECT_EQ(std::count(lastLanes.begin(), lastLanes.end(), firstLane), 0) << seed;
  }
}

TEST_F(SongParserTest, LanesComeOnlyFromTheSeededSource) {
  auto lanes = [this](std::uint32_t seed) {
    parser->SetRandomSeed(seed);
    // The lanes of the last song limit the first draw, so equal seeds give equal lanes only from
    // an equal start.
    parser->listPrevRow.clear();
    std::vector<TestNote> notes = ThreeTierTiles();
    for (int i = 0; i < 50; ++i) notes.insert(notes.end(), {{"D0", 1 + 0.25 * i}, {"E4", 1 + 0.25 * i}, {"G4", 1 + 0.25 * i}});
    EXPECT_TRUE(parser->ParseTheSong(ChartJson(notes).dump(), Song(1, "charts/seed.json")));
    std::vector<int> drawn;
    for (const auto& [key, chords] : parser->dicChord) {
      // Packs lane and note count into one number: lane 2 with one note is 21. With two notes to a
      // double tile, the way they are shared between its halves is compared as well.
      for (const Chord& chord : chords) drawn.push_back(chord.Row * 10 + static_cast<int>(chord.Notes.size()));
    }
    return drawn;
  };
  EXPECT_EQ(lanes(5), lanes(5));
  EXPECT_NE(lanes(5), lanes(6));
}

TEST_F(SongParserTest, TracksWithoutLengthAreSkipped) {
  auto chart = ChartJson(ThreeTierTiles(5), 30);
  // A track of length 0 whose tile at 100 s would show up as key 100 if it were read.
  auto silent = ChartJson({{"C0", 100}, {"E4", 100}}, 0)["tracks"][0];
  // The silent track stands both before and after the played one, so taking simply the first or
  // the last track would fail.
  chart["tracks"] = nlohmann::json::array({silent, chart["tracks"][0], silent});
  ASSERT_TRUE(parser->ParseTheSong(chart.dump(), Song(1, "charts/tracks.json")));

  EXPECT_EQ(parser->dicChord.count(100), 0u);
  EXPECT_EQ(parser->dicChord.size(), 3u);
  EXPECT_EQ(parser->durationOfSong, 31.25);
  EXPECT_EQ(parser->listScoreByEachTier, (std::vector<int>{1, 2, 3, 4, 6, 9}));
}

TEST_F(SongParserTest, ASuccessfulParseTakesTheSongAndLoadsTheGameScene) {
  ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles()).dump(), Song(4, "charts/four.json")));
  EXPECT_EQ(parser->ChosenSong().index, 4);
  // A successful parse leaves no error text, so an empty LastError goes with a true result.
  EXPECT_TRUE(parser->LastError().empty());
  EXPECT_TRUE(SceneChangeRequested());
  EXPECT_EQ(GameSceneLoadsAfterFrames(), 1);
}

TEST_F(SongParserTest, TheChartCheckParsesWithoutLoadingTheGameScene) {
  parser->isTestTool = true;
  ASSERT_TRUE(parser->ParseTheSong(ChartJson(ThreeTierTiles()).dump(), Song(4, "charts/four.json")));
  EXPECT_FALSE(SceneChangeRequested());
  EXPECT_EQ(GameSceneLoadsAfterFrames(), 0);
}

}  // namespace
