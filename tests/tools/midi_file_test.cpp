/*
 * Checks how MidiReader turns the bytes of a MIDI file into notes, tempos, meters, track names and
 * warnings. The tests build tracks event by event with MidiTrackBytes, wrap them with
 * MidiFileBytes and hand the string to a new reader. An event's first argument is its distance
 * from the event before, so the expected ticks are running sums. When Read gives nothing, the same
 * reader holds the reason in Error.
 */
#include "scores/midi_file.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/midi_bytes.h"

namespace tools {
namespace {

using testing::MidiFileBytes;
using testing::MidiTrackBytes;

TEST(MidiReaderTest, ReadsAFormat0FileWithRunningStatusAndSilentNoteOns) {
  MidiTrackBytes track;
  track.Name("Tune").Tempo(0, 600000).Meter(3, 2);
  track.On(0, 0, 60);
  track.Event(240, {62, 90});                   // running status: another note on
  track.Event(0, {60, 0});                      // a note on at velocity 0 releases
  track.Event(0, {0xF0, 3, 0x43, 0x12, 0xF7});  // system exclusive, skipped; it ends running status
  // The status byte 0x80 is written out because the system exclusive event left no running status.
  // The delta brings the track to 240 + 240 = tick 480, where key 62 ends.
  track.Event(240, {0x80, 62, 0});
  track.Event(0, {0xC0, 5});  // a program change has one data byte
  track.On(0, 1, 67).Event(120, {0x81, 67, 0}).End();
  MidiReader reader;
  const auto file = reader.Read(MidiFileBytes(0, 480, {track}));
  ASSERT_TRUE(file) << reader.Error();
  EXPECT_EQ(file->format, 0);
  EXPECT_EQ(file->ticksPerQuarter, 480);
  EXPECT_EQ(file->trackNames, std::vector<std::string>{"Tune"});
  ASSERT_EQ(file->notes.size(), 3u);
  EXPECT_EQ(file->notes[0].key, 60);
  EXPECT_EQ(file->notes[0].startTick, 0);
  EXPECT_EQ(file->notes[0].endTick, 240);
  EXPECT_EQ(file->notes[1].key, 62);
  EXPECT_EQ(file->notes[1].endTick, 480);
  EXPECT_EQ(file->notes[2].key, 67);
  EXPECT_EQ(file->notes[2].channel, 1);
  EXPECT_EQ(file->notes[2].startTick, 480);
  EXPECT_EQ(file->notes[2].endTick, 600);
  ASSERT_EQ(file->tempos.size(), 1u);
  EXPECT_EQ(file->tempos[0].microsPerQuarter, 600000);
  ASSERT_EQ(file->meters.size(), 1u);
  EXPECT_EQ(file->meters[0].numerator, 3);
  // The meter event stores the denominator as a power of two: 2 gives 2^2 = 4.
  EXPECT_EQ(file->meters[0].denominator, 4);
  EXPECT_TRUE(file->warnings.empty());
}

TEST(MidiReaderTest, ReadsTracksTogetherSkipsOtherChunksAndEndsNotesNeverReleased) {
  MidiTrackBytes conductor;
  conductor.Tempo(0, 500000).End();
  MidiTrackBytes melody;
  // Key 72 is released at ticks 100 and 200; key 74 starts at 200 and the track ends 300 later, at
  // 500.
  melody.Name("Melody").On(0, 0, 72).On(0, 0, 72).Off(100, 0, 72).Off(100, 0, 72).On(0, 0, 74).End(300);
  std::string bytes = MidiFileBytes(1, 96, {conductor, melody});
  // An unknown chunk between the tracks is skipped.
  const std::size_t secondTrack = bytes.find("MTrk", 14 + 4);
  // The length 3 has to match "abc", or the next chunk would be looked for at the wrong byte.
  bytes.insert(secondTrack, "XTRA" + testing::Big(3, 4) + "abc");
  MidiReader reader;
  const auto file = reader.Read(bytes);
  ASSERT_TRUE(file) << reader.Error();
  EXPECT_EQ(file->trackNames, (std::vector<std::string>{"", "Melody"}));
  ASSERT_EQ(file->notes.size(), 3u);
  // Two strikes of one key: each release ends the oldest.
  EXPECT_EQ(file->notes[0].endTick, 100);
  EXPECT_EQ(file->notes[1].endTick, 200);
  // Notes count tracks from 0, while the warning below counts from 1 and calls this one track 2.
  EXPECT_EQ(file->notes[2].track, 1);
  EXPECT_EQ(file->notes[2].endTick, 500);
  ASSERT_EQ(file->warnings.size(), 1u);
  EXPECT_EQ(file->warnings[0], "track 2: key 74 on channel 1 from tick 200 is never released; it ends with the track");
}

TEST(MidiReaderTest, ADamagedFileGivesAnErrorNamingTheByte) {
  const std::vector<testing::BrokenFile> cases = testing::DamagedMidiFiles();
  for (const testing::BrokenFile& broken : cases) {
    MidiReader reader;
    EXPECT_FALSE(reader.Read(broken.bytes)) << broken.error;
    EXPECT_THAT(reader.Error(), ::testing::StartsWith(broken.error));
  }
}

}  // namespace
}  // namespace tools
