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
  EXPECT_EQ(file->meters[0].denominator, 4);
  EXPECT_TRUE(file->warnings.empty());
}

TEST(MidiReaderTest, ReadsTracksTogetherSkipsOtherChunksAndEndsNotesNeverReleased) {
  MidiTrackBytes conductor;
  conductor.Tempo(0, 500000).End();
  MidiTrackBytes melody;
  melody.Name("Melody").On(0, 0, 72).On(0, 0, 72).Off(100, 0, 72).Off(100, 0, 72).On(0, 0, 74).End(300);
  std::string bytes = MidiFileBytes(1, 96, {conductor, melody});
  // An unknown chunk between the tracks is skipped.
  const std::size_t secondTrack = bytes.find("MTrk", 14 + 4);
  bytes.insert(secondTrack, "XTRA" + testing::Big(3, 4) + "abc");
  MidiReader reader;
  const auto file = reader.Read(bytes);
  ASSERT_TRUE(file) << reader.Error();
  EXPECT_EQ(file->trackNames, (std::vector<std::string>{"", "Melody"}));
  ASSERT_EQ(file->notes.size(), 3u);
  // Two strikes of one key: each release ends the oldest.
  EXPECT_EQ(file->notes[0].endTick, 100);
  EXPECT_EQ(file->notes[1].endTick, 200);
  EXPECT_EQ(file->notes[2].track, 1);
  EXPECT_EQ(file->notes[2].endTick, 500);
  ASSERT_EQ(file->warnings.size(), 1u);
  EXPECT_EQ(file->warnings[0], "track 2: key 74 on channel 1 from tick 200 is never released; it ends with the track");
}

struct BrokenFile {
  std::string bytes;
  std::string error;
};

std::string Header(int format, int tracks, int division, int length = 6) {
  return "MThd" + testing::Big(length, 4) + testing::Big(format, 2) + testing::Big(tracks, 2) + testing::Big(division, 2);
}

std::string Track(const std::string& body) { return "MTrk" + testing::Big(static_cast<std::uint32_t>(body.size()), 4) + body; }

TEST(MidiReaderTest, ADamagedFileGivesAnErrorNamingTheByte) {
  const std::vector<BrokenFile> cases = {
      {"RIFF0000WAVEfmt ", "byte 0: not a Standard MIDI File (it does not start with an \"MThd\" header)"},
      {"MThd", "byte 0: not a Standard MIDI File"},
      {Header(0, 1, 96, 2) + Track(""), "byte 4: the header says it is 2 bytes long"},
      {Header(2, 1, 96) + Track(""), "byte 8: format 2 is not read"},
      {Header(0, 1, 0xE728) + Track(""), "byte 12: the file counts time in SMPTE frames"},
      {Header(0, 1, 0) + Track(""), "byte 12: the file has 0 ticks per quarter note"},
      {Header(0, 2, 96) + Track("") + Track(""), "byte 10: the header declares 2 tracks; format 0 needs exactly 1"},
      {Header(1, 2, 96) + Track(std::string("\x00\xFF\x2F\x00", 4)), "byte 26: the header declares 2 tracks, the file holds 1"},
      {Header(0, 1, 96) + "MTrk" + testing::Big(100, 4) + std::string("\x00\xFF", 2), "byte 18: the chunk says it is 100 bytes long, but only 2 remain"},
      {Header(0, 1, 96) + "MTr", "byte 14: the file ends inside a chunk header"},
      {Header(0, 1, 96) + Track("\x81\x81\x81\x81\x01"), "byte 26: a time delta runs past four bytes"},
      {Header(0, 1, 96) + Track(std::string("\x00\x3C\x40", 3)), "byte 23: a data byte comes where an event must start"},
      {Header(0, 1, 96) + Track(std::string("\x00\xFF\x03\x10", 4) + "ab"), "byte 26: a meta event runs past the end"},
      {Header(0, 1, 96) + Track(std::string("\x00\x90\x3C\x90", 4)), "byte 26: a channel event's data byte has its top bit set"},
      {Header(0, 1, 96) + Track(std::string("\x00\x90\x3C", 3)), "byte 25: a channel event runs past the end"},
      {Header(0, 1, 96) + Track(std::string("\x00\xF8", 2)), "byte 24: status byte 0xF8 may not stand in a file"},
      {Header(0, 1, 96) + Track(std::string("\x00\xF0\x05\x01", 4)), "byte 25: a system exclusive event runs past"},
      {Header(0, 1, 96) + Track(std::string("\x00", 1)), "byte 23: the track ends after a time delta"},
  };
  for (const BrokenFile& broken : cases) {
    MidiReader reader;
    EXPECT_FALSE(reader.Read(broken.bytes)) << broken.error;
    EXPECT_THAT(reader.Error(), ::testing::StartsWith(broken.error));
  }
}

}  // namespace
}  // namespace tools
