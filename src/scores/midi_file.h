#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One sounding note of a Standard MIDI File, in the file's ticks.
struct MidiNote {
  int track = 0;    // 0-based chunk number
  int channel = 0;  // 0-15 (9 is General MIDI's percussion)
  int key = 0;      // 0-127, 60 = C4
  int velocity = 0;
  std::int64_t startTick = 0;
  std::int64_t endTick = 0;
};

struct MidiTempo {
  std::int64_t tick = 0;
  int microsPerQuarter = 500000;
};

struct MidiMeter {
  std::int64_t tick = 0;
  int numerator = 4;
  int denominator = 4;
};

// What a score can be made of: the notes, the tempo and meter changes, and the
// track names (from the track-name meta events).
struct MidiFile {
  int format = 0;
  int ticksPerQuarter = 0;
  std::vector<std::string> trackNames;  // one per track chunk, empty when unnamed
  std::vector<MidiNote> notes;          // by start tick, then track, then key
  std::vector<MidiTempo> tempos;        // by tick
  std::vector<MidiMeter> meters;        // by tick
  std::vector<std::string> warnings;    // what was read but is suspect (a note never released)
};

// Reads format 0 and 1 files with ticks-per-quarter timing. Everything is
// checked against the chunk it is in, so a damaged file gives an error naming
// the byte where reading stopped, never a crash or a guess.
class MidiReader {
 public:
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr std::size_t kMaxTracks = 256;
  static constexpr std::size_t kMaxNotes = 100000;
  static constexpr std::int64_t kMaxTicks = std::int64_t{1} << 40;

  std::optional<MidiFile> Read(std::string_view bytes);
  // Why the last Read gave nothing: "byte 14: ..."
  const std::string& Error() const { return error_; }
  // Whether the last Read stopped at kMaxNotes, a file too big for a song rather than a damaged one.
  bool HitNoteCap() const { return hitNoteCap_; }

 private:
  bool ReadTrack(std::string_view chunk, std::size_t chunkOffset, int track, MidiFile& file);
  bool Fail(std::size_t offset, std::string_view message);

  std::string error_;
  bool hitNoteCap_ = false;
};

}  // namespace tools
