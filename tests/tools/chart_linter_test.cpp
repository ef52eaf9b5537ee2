/*
 * Builds small charts as JSON text, lints them and compares the formatted problem lines with the
 * expected wording. Note, Tile and Chart assemble the text from the inside out; Problems lints it
 * and turns the findings into lines headed "x.json". The bad charts go through ExpectProblem,
 * which checks both the wording of one problem and the total, so a chart that sets off an extra
 * rule fails too. The last test also runs LintSong, which adds a limit on length.
 */
#include "tools/chart_linter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "scores/chart_writer.h"
#include "scores/score_reader.h"

namespace tools {
namespace {

// Doubled braces come out as single JSON braces. The name goes in unescaped, so it must not hold
// quotes or backslashes. The default duration of 0.25 s is one row of the grid.
std::string Note(std::string_view name, double time, double duration = 0.25) {
  return fmt::format(R"({{"name": "{}", "time": {}, "duration": {}}})", name, time, duration);
}

// A tile: its head, its tier point and one sounding note, all at `time`.
std::string Tile(double time, std::string_view sound = "E4") {
  // Three notes per tile fix the note numbers in the expected messages: in a chart made of whole
  // tiles, tile k holds notes 3k to 3k + 2, so the sound of the second tile is note 5.
  return Note("C0", time) + "," + Note("C-1", time, 0) + "," + Note(sound, time);
}

// The duration, bpm and ppq arguments are pasted in as raw JSON, quotes included, so a case can
// give a member the wrong type: "120" without inner quotes becomes a number where a string is
// needed.
std::string Chart(const std::string& notes, std::string_view duration = "0.75",
                  std::string_view bpm = R"("120,150")", std::string_view ppq = R"("5,5")") {
  return fmt::format(R"({{"header": {{"bpm": {}, "PPQ": {}}}, "tracks": [{{"duration": {}, "notes": [{}]}}]}})", bpm,
                     ppq, duration, notes);
}

// Three tiles of 0.25 s end at 0.75 s, the default track duration in Chart, and carry the three
// tier points the game needs. Changing the tiles here means changing that default as well.
const std::string kTiles = Tile(0) + "," + Tile(0.25) + "," + Tile(0.5);

// Keeps the linter's order and uses a made-up file name, so the expected texts can include the
// full line prefix.
std::vector<std::string> Problems(const std::string& chart) {
  std::vector<std::string> lines;
  for (const LintProblem& problem : ChartLinter().Lint(chart)) lines.push_back(FormatLintProblem("x.json", problem));
  return lines;
}

// A chart without problems gives an empty string, which the passing tests compare with; otherwise
// each problem stands on its own line in the failure output.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(ChartLinterTest, PassesASoundChart) {
  EXPECT_EQ(Joined(Problems(Chart(kTiles))), "");
  // Heads may use other octave-0 names than C0, and sounds need not lie on the grid: F#3 at 0.1 s
  // is inside the first tile. C8 at 0.75 s sounds within the long tile that runs from 0.5 s to 1.0
  // s, where the track ends.
  EXPECT_EQ(Joined(Problems(Chart(Note("D0", 0) + "," + Note("C-1", 0, 0) + "," + Note("F#3", 0.1) + "," +
                                  Tile(0.25) + "," + Note("F0", 0.5, 0.5) + "," + Note("C-1", 0.5, 0) + "," +
                                  Note("C8", 0.75), "1.0"))),
            "");
}

TEST(ChartLinterTest, PassesWhatTheCompilerWrites) {
  ScoreReader reader;
  // The tempos 60 and 400 and the increments 0 and 50 are the ends of the playable ranges, so the
  // limits themselves must pass. The body mixes a double tile, a held step, accompaniment, a split
  // into three whose times need rounding, and a tile of 32 rows.
  const auto score = reader.Read("title T\ncomposer N\nbpm 60,400\nppq 0,50\n"
                                 "C1 D4&F#4/-/A4:3 C8/B7/A#7 G4+C3:2 E4/D4/C4/B3 C4:32 E4\n", "t.score");
  ASSERT_TRUE(score);
  EXPECT_EQ(Joined(Problems(WriteChart(*score, "t"))), "");
}

// In CatchesEachRule the text is only the list of notes, which Chart wraps; in
// CatchesHeaderAndTrackProblems it is the whole file.
struct BadChart {
  const char* name;
  std::string text;
  const char* problem;
  std::size_t count;  // problems in all: the fixture breaks one rule unless it cannot help breaking two
};

void ExpectProblem(const BadChart& c, const std::string& chart) {
  const std::vector<std::string> problems = Problems(chart);
  // A substring is enough, so a case may leave out the line prefix or the advice at the end of a
  // message.
  const bool found = std::any_of(problems.begin(), problems.end(),
                                 [&](const std::string& line) { return line.find(c.problem) != std::string::npos; });
  EXPECT_TRUE(found) << c.name << Joined(problems);
  // The exact total catches a linter that starts to report the same mistake twice or under a
  // second rule.
  EXPECT_EQ(problems.size(), c.count) << c.name << Joined(problems);
}

TEST(ChartLinterTest, CatchesEachRule) {
  // A case replaces one of these tiles or adds a note between them, which leaves the other notes
  // on valid times.
  const std::string t0 = Tile(0), t1 = Tile(0.25), t2 = Tile(0.5);
  // The second tile without its tier point. Cases that put a tier point elsewhere use it to keep
  // the total at three, so that only the misplaced point is reported.
  const std::string noMarker1 = Note("C0", 0.25) + "," + Note("F4", 0.25);
  // A note belongs to the last head listed before it, not to the tile sounding at its time: G4 at
  // 0.2 s listed after the head at 0.25 s is early for that tile, though the first tile is still
  // running. A tile's end is exclusive, so a note at 0.5 s is too late for a tile that lasts from
  // 0.25 s to 0.5 s.
  const BadChart cases[] = {
      {"head off the grid", t0 + "," + t1 + "," + Tile(0.6), "x.json: track 0, note 6 at 0.600 s: the head is off the "
                                                             "0.25 s row grid, so its tile never appears; move it to "
                                                             "0.500 s or 0.750 s", 2},
      {"head shorter than a row", t0 + "," + t1 + "," + Note("C0", 0.5, 0.2) + "," + Note("C-1", 0.5, 0),
       "x.json: track 0, note 6 at 0.500 s: the head lasts 0.200 s, less than one row", 2},
      {"octave-0 key as a sound", t0 + "," + Tile(0.25, "A0") + "," + t2,
       "x.json: track 0, note 5 at 0.250 s: \"A0\" ends in \"0\", so the game reads it as a tile head", 2},
      {"key with octave -1 as a tier point", t0 + "," + Note("C0", 0.25) + "," + Note("A-1", 0.25, 0) + "," + t2,
       "x.json: track 0, note 4 at 0.250 s: \"A-1\" ends in \"-1\", so the game reads it as a tier point", 1},
      {"flat name has no clip", t0 + "," + Tile(0.25, "Db4") + "," + t2,
       "x.json: track 0, note 5 at 0.250 s: \"Db4\" has no clip", 1},
      {"E# has no clip", t0 + "," + Tile(0.25, "E#4") + "," + t2, "\"E#4\" has no clip", 1},
      {"above the piano", t0 + "," + Tile(0.25, "C9") + "," + t2, "\"C9\" has no clip", 1},
      {"lower-case name", t0 + "," + Tile(0.25, "c4") + "," + t2, "\"c4\" has no clip", 1},
      {"tier point off its tile's time", t0 + "," + Note("C0", 0.25) + "," + Note("C-1", 0.3, 0) + "," + t2,
       "x.json: track 0, note 4 at 0.300 s: the tier point is not at the time of its tile", 1},
      {"two tier points", t0 + "," + noMarker1 + "," + t2, "x.json: track 0: 2 tier points; the game needs exactly 3",
       1},
      {"four tier points", t0 + "," + Note("C-1", 0, 0) + "," + t1 + "," + t2,
       "a second tier point on the same tile", 2},
      {"tier point before the first head", Note("C-1", 0, 0) + "," + t0 + "," + noMarker1 + "," + t2,
       "x.json: track 0, note 0 at 0.000 s: the tier point comes before the first tile head", 1},
      {"overlapping tiles", Note("C0", 0, 0.5) + "," + Note("C-1", 0, 0) + "," + t1 + "," + t2,
       "x.json: track 0, note 2 at 0.250 s: the tile starts inside the one before it, which lasts until 0.500 s", 1},
      {"note before its tile", t0 + "," + Tile(0.25, "E4") + "," + Note("G4", 0.2) + "," + t2,
       "x.json: track 0, note 6 at 0.200 s: the note starts before its tile at 0.250 s", 1},
      {"note after its tile", t0 + "," + t1 + "," + Note("G4", 0.5) + "," + t2,
       "x.json: track 0, note 6 at 0.500 s: the note starts after its tile ends at 0.500 s", 1},
      {"note before the first head", Note("G4", 0) + "," + kTiles,
       "x.json: track 0, note 0 at 0.000 s: the note comes before the first tile head", 1},
      {"note without a time", t0 + "," + t1 + "," + t2 + R"(, {"name": "G4", "duration": 0.25})",
       "x.json: track 0, note 9: \"G4\" needs \"time\" as a number of chart seconds", 1},
      {"negative time", t0 + "," + t1 + "," + Note("C0", 0.5) + "," + Note("C-1", 0.5, 0) + "," + Note("G4", -0.5),
       "x.json: track 0, note 8: \"G4\" needs \"time\" as a number of chart seconds from 0", 1},
      {"name not a string", t0 + "," + t1 + "," + t2 + R"(, {"name": 4, "time": 0.5, "duration": 0.25})",
       "x.json: track 0, note 9: needs a \"name\" string", 1},
  };
  for (const BadChart& c : cases) ExpectProblem(c, Chart(c.text));
}

TEST(ChartLinterTest, CatchesHeaderAndTrackProblems) {
  // A length of 0.8 s is off the grid and also differs from the tiles' end at 0.75 s, yet counts
  // as one problem. To reach the mismatch messages, the other lengths, 1.25 s and 0.5 s, are
  // multiples of 0.25 s.
  const BadChart cases[] = {
      {"tempo in one part", Chart(kTiles, "0.75", R"("120")"),
       "x.json: header \"bpm\" \"120\" has 1 comma-separated part instead of two", 1},
      {"increment not an integer", Chart(kTiles, "0.75", R"("120,150")", R"("5,x")"),
       "x.json: header \"PPQ\" \"5,x\" part \"x\" is not an integer", 1},
      {"tempo not a string", Chart(kTiles, "0.75", "120"), "x.json: the header needs \"bpm\" as a string", 1},
      {"tempo too fast", Chart(kTiles, "0.75", R"("120,500")"),
       "x.json: header \"bpm\" \"120,500\": the rush value 500 is outside the playable 60-400 bpm", 1},
      {"increment too large", Chart(kTiles, "0.75", R"("120,150")", R"("60,5")"),
       "x.json: header \"PPQ\" \"60,5\": the normal value 60 is outside the playable 0-50", 1},
      {"length off the grid", Chart(kTiles, "0.8"),
       "x.json: track 0: \"duration\" 0.800 s is not a multiple of 0.25 s, so every pass after the first drifts", 1},
      {"length past the last tile", Chart(kTiles, "1.25"),
       "x.json: track 0: \"duration\" 1.250 s does not match the end of the last tile at 0.750 s: every pass gets "
       "extra empty rows; set it to 0.750 s", 1},
      {"length short of the last tile", Chart(kTiles, "0.5"), "the next pass starts before this one has ended", 1},
      {"length not a number", Chart(kTiles, R"("0.75")"), "x.json: track 0: \"duration\" must be a number", 2},
      {"no track plays", Chart(kTiles, "0"), "x.json: no track with a positive \"duration\"", 1},
      {"no heads", Chart(Note("E4", 0), "0.25"), "x.json: track 0: the track has no tile heads", 3},
      {"not JSON", "{\"header\": ", "x.json: not a readable chart (JSON: not valid JSON at byte", 1},
      {"not an object", "[1, 2]", "x.json: a chart is a JSON object", 1},
      {"no header", R"({"tracks": []})", "x.json: no \"header\" object", 2},
      {"no tracks", R"({"header": {"bpm": "120,150", "PPQ": "5,5"}})", "x.json: no \"tracks\" array", 1},
      {"notes not an array", R"({"header": {"bpm": "120,150", "PPQ": "5,5"}, "tracks": [{"duration": 1}]})",
       "x.json: track 0: no \"notes\" array", 1},
      {"two tracks play", R"({"header": {"bpm": "120,150", "PPQ": "5,5"}, "tracks": [)" +
                              fmt::format(R"({{"duration": 0.75, "notes": [{}]}}, {{"duration": 0.75, "notes": [{}]}})",
                                          kTiles, kTiles) + "]}",
       "x.json: 2 tracks with a positive \"duration\"", 1},
  };
  for (const BadChart& c : cases) ExpectProblem(c, c.text);
}

TEST(ChartLinterTest, CapsTheProblemList) {
  std::string notes = kTiles;
  // H4 has no clip, while its time lies inside the last tile, so the added notes give far more
  // problems than the cap allows.
  for (int i = 0; i < 500; ++i) notes += "," + Note("H4", 0.5);
  const auto problems = ChartLinter().Lint(Chart(notes));
  // The extra entry is the closing message that says the list was cut.
  ASSERT_EQ(problems.size(), ChartLinter::kMaxProblems + 1);
  EXPECT_EQ(problems.back().message, "more than 200 problems; fix these first");
}

// A song of the song list lasts 30 to 240 s; the chart rules alone leave the length open.
TEST(ChartLinterTest, ASongLastsHalfAMinuteToFourMinutes) {
  // Both limits are inclusive: 120 tiles of 0.25 s last exactly 30 s and 960 last 240 s, while one
  // tile fewer or more, 29.75 s or 240.25 s, is refused.
  struct Case {
    int tiles;
    const char* problem;  // empty: passes
  } cases[] = {
      {119, "x.json: track 0: the song lasts 29.750 s; a song of the song list lasts 30.000 s to 240.000 s: lengthen it"},
      {120, ""},
      {960, ""},
      {961, "x.json: track 0: the song lasts 240.250 s; a song of the song list lasts 30.000 s to 240.000 s: shorten it"},
  };
  for (const Case& c : cases) {
    std::string notes = kTiles;
    // The added tiles have no tier point because kTiles already holds the three allowed. Counting
    // starts at 3, which puts the first added head at 0.75 s, right where kTiles ends.
    for (int i = 3; i < c.tiles; ++i) notes += "," + Note("C0", 0.25 * i) + "," + Note("E4", 0.25 * i);
    // Two decimals write a multiple of 0.25 exactly, so the length still matches the end of the
    // last tile.
    const std::string chart = Chart(notes, fmt::format("{:.2f}", 0.25 * c.tiles));
    // The same chart must pass the plain rules first; the length message can then come only from
    // LintSong.
    EXPECT_EQ(Joined(Problems(chart)), "") << c.tiles << " tiles, the chart rules";
    std::vector<std::string> lines;
    for (const LintProblem& problem : ChartLinter().LintSong(chart)) lines.push_back(FormatLintProblem("x.json", problem));
    // An empty text in the case means that no lines are expected, not one empty line.
    EXPECT_EQ(lines, *c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>()) << c.tiles;
  }
}

}  // namespace
}  // namespace tools
