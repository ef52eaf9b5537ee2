/*
 * Checks the way from MIDI bytes to score text: a file is built in memory, read into a MidiFile,
 * and imported under options that name the melody, the row length and the titles. The tests
 * compare the score text and the report, which names what was moved, dropped or struck again.
 * Several also compile the result, since an import is of use only if the score compiler takes it.
 * The last test goes through a real file and the log instead of an error string.
 */
#include "scores/midi_import.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "scores/score_compiler.h"
#include "tools/midi_bytes.h"

namespace tools {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::MidiFileBytes;
using testing::MidiTrackBytes;

// These lengths hold only for files built with 480 ticks a quarter, the value the tests here pass
// to MidiFileBytes.
constexpr int kQuarter = 480, kEighth = 240, kSixteenth = 120;
constexpr int C3 = 48, E3 = 52, G3 = 55, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77;

// A failed read is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the test then goes on with an empty MidiFile.
MidiFile Read(const std::string& bytes) {
  MidiReader reader;
  auto file = reader.Read(bytes);
  EXPECT_TRUE(file) << reader.Error();
  return file.value_or(MidiFile{});
}

// Title and composer are both filled in because an import without either is refused; tests change
// single fields of this valid set.
MidiImportOptions Options() {
  MidiImportOptions options;
  options.title = "Tune";
  options.composer = "Traditional";
  options.source = "tune.mid";
  return options;
}

// A conductor track, a melody and a bass over two bars of 4/4 at 120 quarter notes a minute.
std::string TwoBarTune() {
  // The conductor has no notes but still counts as a track, so the melody is track 2 in the report
  // and the bass track 3.
  MidiTrackBytes conductor;
  conductor.Meter(4, 2).Tempo(0, 500000).End();
  MidiTrackBytes melody;
  melody.Name("Melody").Line(0, {C5}, kQuarter).Line(0, {D5, E5}, kEighth).Line(0, {F5, E5}, kSixteenth);
  melody.Line(0, {D5, C5, B4}, kEighth);
  // Both hands: a two-note chord held for a half note under the bass's chord.
  melody.On(0, 0, C5).On(0, 0, E5).Off(2 * kQuarter, 0, C5).Off(0, 0, E5).End();
  MidiTrackBytes bass;
  bass.Name("Bass").Line(1, {C3}, 2 * kQuarter).Line(1, {G3, E3}, kQuarter);
  // The bass fills bar 2 up to tick 3840, though the melody's chord ends at 2880. That is why the
  // last tile is expected to be 8 rows long and to carry E3 and G3.
  bass.On(0, 1, C3).On(0, 1, G3).Off(2 * kQuarter, 1, C3).Off(0, 1, G3).Line(1, {E3, G3}, kQuarter).End();
  return MidiFileBytes(1, 480, {conductor, melody, bass});
}

// A row is 240 ticks, so C5 with its 480 ticks becomes ":2", and the sixteenths F5 and E5 share
// one row as "F5/E5". The last tile spreads 8 rows over 4 steps of 480 ticks: the chord on the
// first, nothing new on the second, E3 (tick 2880) on the third and G3 (tick 3360) on the fourth.
TEST(MidiImportTest, TheMelodyMakesTheTilesAndTheOtherPartsSoundInThem) {
  std::string error;
  const auto import = ImportMidi(Read(TwoBarTune()), Options(), error);
  ASSERT_TRUE(import) << error;
  EXPECT_EQ(import->score,
            "# Tune, imported by lumo-midi from tune.mid.\n"
            "# Melody: track 2 \"Melody\"; one row = one eighth note, up to 2 steps a row.\n"
            "title Tune\ncomposer Traditional\nbpm 120,150\nppq 5,6\n\n"
            "C5+C3:2 D5 E5 F5+G3/E5 D5 C5+E3 B4 | E5&C5+C3+G3/-/E3/G3:8\n");
  EXPECT_EQ(import->report, (std::vector<std::string>{
                                "melody: track 2 \"Melody\", the highest part (choose another with --track or --channel)",
                                "tempo: 120 quarter notes a minute, one row = one eighth note: bpm 120,150"}));
  EXPECT_TRUE(CompileScore(import->score, "tune", "tune.score"));
}

TEST(MidiImportTest, ReportsEveryNoteItMovesOrDrops) {
  MidiTrackBytes melody;
  melody.Name("Tune").On(kQuarter, 0, C5).Off(kQuarter, 0, C5);
  melody.On(10, 0, D5).Off(kQuarter - 10, 0, D5);                // 10 ticks late
  melody.Line(0, {E5}, kQuarter).Line(0, {96}, kQuarter).End();  // C7 is above the game's range
  MidiTrackBytes others;
  others.Line(1, {57}, kQuarter);            // A3, before the melody starts
  others.Line(1, {G3}, kQuarter);            // with the melody: kept
  others.Line(9, {36}, kQuarter);            // a bass drum
  others.Line(1, {24}, kQuarter);            // C1 is below the game's range
  others.Line(1, {84}, kQuarter).End();      // C6, as the melody's C7 sounds
  MidiImportOptions options = Options();
  options.melodyTrack = 1;
  // With quarter-note rows, 120 quarters a minute are 120 rows a minute. A beat of the score's bpm
  // is two rows, hence 60; the eighth-note rows of the test above give 120.
  options.rowNote = 4;
  std::string error;
  const auto import = ImportMidi(Read(MidiFileBytes(1, 480, {melody, others})), options, error);
  ASSERT_TRUE(import) << error;
  EXPECT_THAT(import->score, HasSubstr("bpm 60,75\nppq 5,6\n\nC5+G3 D5 E5+C3 | C6\n"));
  // The whole list is compared, so the order of the lines counts too. The C6 of track 2 is dropped
  // last: it clashes only because the melody's C7 has been moved down to the same key.
  EXPECT_EQ(import->report, (std::vector<std::string>{
      "dropped: C2 (track 2, channel 10) at bar 1 beat 3 (tick 960): percussion has no piano key",
      "moved: D5 (track 1, channel 1) at bar 1 beat 3 (tick 970) to tick 960, the nearest step (2 a row)",
      "moved: C1 (track 2, channel 2) at bar 1 beat 4 (tick 1440) to C3: the game's songs keep to C3-C6",
      "moved: C7 (track 1, channel 1) at bar 2 beat 1 (tick 1920) to C6: the game's songs keep to C3-C6",
      "dropped: A3 (track 2, channel 2) at bar 1 beat 1 (tick 0): it comes before the melody's first note, where the "
      "song starts",
      "tempo: 120 quarter notes a minute, one row = one quarter note: bpm 60,75",
      "dropped: C6 (track 2, channel 2) at bar 2 beat 1 (tick 1920), sounding as C6: the same key already starts there",
  }));
  EXPECT_TRUE(CompileScore(import->score, "tune", "tune.score"));
}

TEST(MidiImportTest, ATempoOfZeroIsNamedInTheReport) {
  MidiTrackBytes conductor;
  conductor.Tempo(0, 0).End();
  MidiTrackBytes melody;
  melody.Name("Melody").Line(0, {C5, D5, E5}, kQuarter).End();
  std::string error;
  const auto import = ImportMidi(Read(MidiFileBytes(1, 480, {conductor, melody})), Options(), error);
  ASSERT_TRUE(import) << error;
  EXPECT_THAT(import->report, Contains("track 1: the tempo at tick 0 is 0 microseconds a quarter note, which is no "
                                       "tempo; it is left out and the tempo before it holds (120 quarter notes a "
                                       "minute at the start)"));
  // The import goes on at MIDI's default of 500000 microseconds a quarter: 60000000 / 500000 =
  // 120.
  EXPECT_THAT(import->report, Contains(HasSubstr("tempo: 120 quarter notes a minute")));
}

// C5 lasts 40 rows, so it is split into 32 + 8 and struck again at 32 * 240 = tick 7680. Sixteen
// steps over 32 rows make a step 480 ticks long; G3 at tick 120 is nearest to the first step and
// joins C3 there, though the two were struck apart.
TEST(MidiImportTest, AHeldNotePastTheLongestTileIsStruckAgainAndACrowdedTileKeepsSixteenSteps) {
  MidiTrackBytes melody;
  melody.On(0, 0, C5).Off(40 * kEighth, 0, C5).Line(0, {D5, E5}, kEighth).End();  // 40 rows, and two more
  MidiTrackBytes bass;
  bass.Line(1, {C3}, kSixteenth).Line(1, {G3}, kSixteenth).End();  // half a row apart
  std::string error;
  const auto import = ImportMidi(Read(MidiFileBytes(1, 480, {melody, bass})), Options(), error);
  ASSERT_TRUE(import) << error;
  EXPECT_THAT(import->score, HasSubstr("\n\nC5+C3+G3:32 | C5:8 | D5 E5\n"));
  EXPECT_THAT(import->report, Contains("moved: G3 (track 2, channel 2) at bar 1 beat 1 (tick 120) to step 1 of the "
                                       "tile's 16: a tile of 32 rows has at most 16 steps"));
  EXPECT_THAT(import->report, Contains("struck again: C5 held from bar 1 beat 1 (tick 0), at bar 5 beat 1 (tick 7680): "
                                       "a tile is at most 32 rows long"));
}

TEST(MidiImportTest, AFormat0FilePicksTheMelodyByChannel) {
  MidiTrackBytes track;
  // Channel 2 plays the tune under the high chords of channel 1.
  track.On(0, 0, 84).On(0, 0, 79).On(0, 1, 60).Off(kEighth, 1, 60).On(0, 1, 62).Off(kEighth, 1, 62);
  track.Off(0, 0, 84).Off(0, 0, 79).On(0, 1, 64).Off(2 * kEighth, 1, 64).End();
  MidiImportOptions options = Options();
  // The option counts channels from 1, so 2 picks the notes written with channel number 1.
  options.melodyChannel = 2;
  options.doubleFrom = 3;
  std::string error;
  const auto import = ImportMidi(Read(MidiFileBytes(0, 480, {track})), options, error);
  ASSERT_TRUE(import) << error;
  EXPECT_THAT(import->score, HasSubstr("# Melody: channel 2;"));
  EXPECT_THAT(import->score, HasSubstr("\n\nC4&G5+C6 D4 E4:2\n"));
}

TEST(MidiImportTest, OptionsThatGiveNoSongAreRefused) {
  const MidiFile file = Read(TwoBarTune());
  const std::vector<std::pair<MidiImportOptions, std::string>> cases = {
      {[] { auto o = Options(); o.melodyTrack = 4; return o; }(), "there is no track 4: the file has 3"},
      {[] { auto o = Options(); o.melodyTrack = 1; return o; }(), "track 1 has no notes to make the melody of"},
      {[] { auto o = Options(); o.melodyChannel = 17; return o; }(), "channel 17 does not exist: channels are 1 to 16"},
      {[] { auto o = Options(); o.rowNote = 6; return o; }(), "a row of a 1/6 note"},
      {[] { auto o = Options(); o.stepsPerRow = 9; return o; }(), "9 steps a row: from 1 to 8"},
      {[] { auto o = Options(); o.composer.clear(); return o; }(), "a score needs a title and a composer"},
      {[] { auto o = Options(); o.title = std::string(101, 'x'); return o; }(), "the imported score:3:1: \"title\" must be"},
  };
  for (const auto& [options, expected] : cases) {
    std::string error;
    EXPECT_FALSE(ImportMidi(file, options, error)) << expected;
    EXPECT_THAT(error, HasSubstr(expected));
  }
}

TEST(MidiImportTest, ADamagedFileIsNamedWithWhereReadingStopped) {
  const auto folder = std::filesystem::temp_directory_path() / ("lumo_midi_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // import. The cut leaves 40 - 14 (file header) - 8 (chunk header) = 18 bytes of the first
  // track's 19, and byte 18 is where that chunk's length field begins.
  std::ofstream(folder / "broken.mid", std::ios::binary) << TwoBarTune().substr(0, 40);
  engine::LogCapture capture;
  EXPECT_FALSE(ImportMidiFile(folder / "broken.mid", Options()));
  EXPECT_TRUE(capture.Contains("broken.mid: byte 18: the chunk says it is 19 bytes long, but only 18 remain"))
      << ::testing::PrintToString(capture.Lines());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tools
