/*
 * Compiles short scores into charts and checks the result at several depths. Most tests read a
 * score with ScoreReader, pass it to WriteChart and parse the JSON again, so they depend on the
 * reader as well as the writer. NotesOf flattens the notes into one line for comparison, while the
 * layout test compares the raw text. The last test calls TierTiles directly, without writing a
 * chart.
 */
#include "scores/chart_writer.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scores/score_reader.h"

namespace tools {
namespace {

// The final line break matters: the tests append the tiles straight after it.
const std::string kHeader = "title Test Song\ncomposer Nobody\nbpm 120,150\nppq 5,5\n";

// A score that cannot be read marks the test as failed and yields an empty Score, so the caller
// goes on without touching an empty optional. The message takes the first error, so the reader
// must have recorded one.
Score Read(const std::string& text) {
  ScoreReader reader;
  std::optional<Score> score = reader.Read(text, "test.score");
  if (!score) ADD_FAILURE() << reader.Errors().front();
  return score.value_or(Score{});
}

// Invalid JSON makes parse throw, which fails the test that called it.
nlohmann::json Compile(const std::string& body) { return nlohmann::json::parse(WriteChart(Read(kHeader + body), "test")); }

// The track's notes as "name@time/duration" words, times as the chart writes them.
std::string NotesOf(const nlohmann::json& chart) {
  // Looks at the first track only and keeps the order of the notes, so the expected texts also fix
  // the order: head, tier point, then sounds.
  std::string words;
  for (const auto& note : chart["tracks"][0]["notes"]) {
    words += fmt::format("{}{}@{:.3f}/{:.3f}", words.empty() ? "" : " ", note["name"].get<std::string>(),
                         note["time"].get<double>(), note["duration"].get<double>());
  }
  return words;
}

struct CompileCase {
  const char* name;
  const char* body;
  const char* notes;
};

TEST(ChartWriterTest, CompilesTilesToHeadsAndSoundingNotes) {
  // One row is 0.25 s, so "C4:3" lasts 0.75 s. Steps share the tile's length: "E4/-/-/D4:2" splits
  // 0.5 s into four steps of 0.125 s, and E4 rings for three of them, 0.375 s. In a triplet the
  // starts round to 0.083 and 0.167, and each duration is the gap to the next rounded start, so
  // the middle note gets 0.084 and no gap opens. Cb4 becomes B3, an octave number lower.
  const CompileCase cases[] = {
      {"single tiles", "E4 G4 C5",
       "C0@0.000/0.250 C-1@0.000/0.000 E4@0.000/0.250 C0@0.250/0.250 C-1@0.250/0.000 G4@0.250/0.250 "
       "C0@0.500/0.250 C-1@0.500/0.000 C5@0.500/0.250"},
      {"a long tile of three rows", "C4:3 D4 E4",
       "C0@0.000/0.750 C-1@0.000/0.000 C4@0.000/0.750 C0@0.750/0.250 C-1@0.750/0.000 D4@0.750/0.250 "
       "C0@1.000/0.250 C-1@1.000/0.000 E4@1.000/0.250"},
      {"a double tile has one double head", "C4&E4 D4 E4:2",
       "D0@0.000/0.250 C-1@0.000/0.000 C4@0.000/0.250 E4@0.000/0.250 C0@0.250/0.250 C-1@0.250/0.000 "
       "D4@0.250/0.250 C0@0.500/0.500 C-1@0.500/0.000 E4@0.500/0.500"},
      {"accompaniment on the steps of a long tile", "G4+C3/E3/G3/E3:4 A4 B4",
       "C0@0.000/1.000 C-1@0.000/0.000 G4@0.000/0.250 C3@0.000/0.250 E3@0.250/0.250 G3@0.500/0.250 "
       "E3@0.750/0.250 C0@1.000/0.250 C-1@1.000/0.000 A4@1.000/0.250 C0@1.250/0.250 C-1@1.250/0.000 B4@1.250/0.250"},
      {"a held step lets the note ring on", "E4/-/-/D4:2 C4 C4",
       "C0@0.000/0.500 C-1@0.000/0.000 E4@0.000/0.375 D4@0.375/0.125 C0@0.500/0.250 C-1@0.500/0.000 "
       "C4@0.500/0.250 C0@0.750/0.250 C-1@0.750/0.000 C4@0.750/0.250"},
      {"triplets round to milliseconds", "C4/D4/E4 F4 G4",
       "C0@0.000/0.250 C-1@0.000/0.000 C4@0.000/0.083 D4@0.083/0.084 E4@0.167/0.083 C0@0.250/0.250 "
       "C-1@0.250/0.000 F4@0.250/0.250 C0@0.500/0.250 C-1@0.500/0.000 G4@0.500/0.250"},
      {"flats are written as sharps", "Bb3 Db4+Cb4 E#4",
       "C0@0.000/0.250 C-1@0.000/0.000 A#3@0.000/0.250 C0@0.250/0.250 C-1@0.250/0.000 C#4@0.250/0.250 "
       "B3@0.250/0.250 C0@0.500/0.250 C-1@0.500/0.000 F4@0.500/0.250"},
      {"tier points at a third, two thirds and the last tile", "C4 D4 E4 F4 G4 A4 B4 C5 D5",
       "C0@0.000/0.250 C4@0.000/0.250 C0@0.250/0.250 D4@0.250/0.250 C0@0.500/0.250 E4@0.500/0.250 "
       "C0@0.750/0.250 C-1@0.750/0.000 F4@0.750/0.250 C0@1.000/0.250 G4@1.000/0.250 C0@1.250/0.250 "
       "A4@1.250/0.250 C0@1.500/0.250 C-1@1.500/0.000 B4@1.500/0.250 C0@1.750/0.250 C5@1.750/0.250 "
       "C0@2.000/0.250 C-1@2.000/0.000 D5@2.000/0.250"},
      {"a tier point falls on the first tile after the third", "C4 D4:4 E4 F4 G4",
       "C0@0.000/0.250 C4@0.000/0.250 C0@0.250/1.000 D4@0.250/1.000 C0@1.250/0.250 C-1@1.250/0.000 "
       "E4@1.250/0.250 C0@1.500/0.250 C-1@1.500/0.000 F4@1.500/0.250 C0@1.750/0.250 C-1@1.750/0.000 G4@1.750/0.250"},
  };
  for (const CompileCase& c : cases) EXPECT_EQ(NotesOf(Compile(c.body)), c.notes) << c.name;
}

TEST(ChartWriterTest, WritesHeaderTrackLengthAndTitle) {
  // The blank after the comma and the plus sign must vanish from the header values, while the
  // quotes and the accented letter in the title must survive the JSON escaping. The tiles take 1 +
  // 3 + 2 = 6 rows, which makes 1.5 s.
  const nlohmann::json chart = nlohmann::json::parse(WriteChart(
      Read("title Gymnopédie \"1\"\ncomposer Erik Satie\nbpm 100, 130\nppq +4,6\nC4 D4:3 E4:2\n"), "gymnopedie"));
  EXPECT_EQ(chart["id"], "gymnopedie");
  EXPECT_EQ(chart["title"], "Gymnopédie \"1\"");
  EXPECT_EQ(chart["composer"], "Erik Satie");
  EXPECT_EQ(chart["header"]["bpm"], "100,130");
  EXPECT_EQ(chart["header"]["PPQ"], "4,6");
  ASSERT_EQ(chart["tracks"].size(), 1u);
  EXPECT_EQ(chart["tracks"][0]["duration"], 1.5);
}

TEST(ChartWriterTest, WritesOneStableLayout) {
  // Compares text instead of parsed JSON, because parsing would hide changes in spacing, member
  // order or the three fixed decimals.
  EXPECT_EQ(WriteChart(Read(kHeader + "E4+C3 D4:2 C4\n"), "tiny"),
            "{\n"
            "  \"id\": \"tiny\",\n"
            "  \"title\": \"Test Song\",\n"
            "  \"composer\": \"Nobody\",\n"
            "  \"header\": {\"bpm\": \"120,150\", \"PPQ\": \"5,5\"},\n"
            "  \"tracks\": [\n"
            "    {\n"
            "      \"duration\": 1.000,\n"
            "      \"notes\": [\n"
            "        {\"name\": \"C0\", \"time\": 0.000, \"duration\": 0.250},\n"
            "        {\"name\": \"C-1\", \"time\": 0.000, \"duration\": 0.000},\n"
            "        {\"name\": \"E4\", \"time\": 0.000, \"duration\": 0.250},\n"
            "        {\"name\": \"C3\", \"time\": 0.000, \"duration\": 0.250},\n"
            "        {\"name\": \"C0\", \"time\": 0.250, \"duration\": 0.500},\n"
            "        {\"name\": \"C-1\", \"time\": 0.250, \"duration\": 0.000},\n"
            "        {\"name\": \"D4\", \"time\": 0.250, \"duration\": 0.500},\n"
            "        {\"name\": \"C0\", \"time\": 0.750, \"duration\": 0.250},\n"
            "        {\"name\": \"C-1\", \"time\": 0.750, \"duration\": 0.000},\n"
            "        {\"name\": \"C4\", \"time\": 0.750, \"duration\": 0.250}\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST(ChartWriterTest, TierTilesStayApartOnShortSongs) {
  struct TierCase {
    const char* body;
    // Tile indexes counted from 0; three different ones in rising order.
    std::array<std::size_t, 3> tiles;
  };
  // In the first score a third of the 32 rows is about row 10.7, but the last tile starts at row
  // 2, so the points move back to 0, 1 and 2. In the second, the tile at row 30 is the first after
  // both a third and two thirds of 33 rows, so the second point moves on to the next tile. The
  // third score needs no shift: rows 2, 4 and 5.
  const TierCase cases[] = {
      {"C4 D4 E4:30", {0, 1, 2}},
      {"C4:30 D4 E4 F4", {1, 2, 3}},
      {"C4 D4 E4 F4 G4 A4", {2, 4, 5}},
  };
  for (const TierCase& c : cases) EXPECT_EQ(TierTiles(Read(kHeader + c.body)), c.tiles) << c.body;
}

}  // namespace
}  // namespace tools
