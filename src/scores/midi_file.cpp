/*
 * Parses the bytes of a Standard MIDI File into notes, tempos, meters and track names.
 * MidiReader::Read checks the header, walks the chunks and gives each track chunk to ReadTrack,
 * which decodes its events through a TrackCursor and appends to one shared MidiFile. Each track
 * counts ticks from zero, so Read sorts the merged lists at the end. Any failure goes through
 * Fail, which stores the message with its byte offset, and the partial result is dropped.
 */
#include "scores/midi_file.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <tuple>

#include <fmt/format.h>

namespace tools {
namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kHeaderBytes = 6;
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaTrackName = 0x03;
constexpr int kMetaTempo = 0x51;
constexpr int kMetaMeter = 0x58;

// The most significant byte comes first: 00 00 01 E0 gives 480. The cast matters because char may
// be signed, and a byte from 0x80 up would then spread its sign bits over the value. The caller
// must have checked that four bytes exist.
std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::uint16_t Big16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) | static_cast<std::uint8_t>(bytes[at + 1]));
}

// A cursor over one track chunk; every read is bounded by the chunk.
class TrackCursor {
 public:
  // The cursor keeps a view, so the bytes given to Read must outlive it.
  explicit TrackCursor(std::string_view chunk) : chunk_(chunk) {}
  bool AtEnd() const { return at_ >= chunk_.size(); }
  std::size_t Offset() const { return at_; }
  std::optional<int> Byte() {
    if (AtEnd()) return std::nullopt;
    return static_cast<std::uint8_t>(chunk_[at_++]);
  }
  // Looks without moving on, so that ReadTrack can leave a data byte in place when an event has no
  // status byte of its own.
  std::optional<int> Peek() const {
    if (AtEnd()) return std::nullopt;
    return static_cast<std::uint8_t>(chunk_[at_]);
  }
  // A variable-length quantity: at most four bytes of seven bits each.
  std::optional<std::uint32_t> Quantity() {
    // The top bit of a byte says that another follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200. A
    // fourth byte that still has the top bit set gives nothing, which bounds the value below 2^28.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = Byte();
      if (!byte) return std::nullopt;
      value = (value << 7) | static_cast<std::uint32_t>(*byte & 0x7F);
      if ((*byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  std::optional<std::string_view> Bytes(std::uint32_t count) {
    // Comparing with what remains, rather than adding count to at_, cannot overflow, and at_ never
    // passes the end of the chunk.
    if (count > chunk_.size() - at_) return std::nullopt;
    const std::string_view bytes = chunk_.substr(at_, count);
    at_ += count;
    return bytes;
  }

 private:
  std::string_view chunk_;
  std::size_t at_ = 0;
};

// Data bytes that follow a channel status: two for all but program change and channel pressure.
int DataBytesOf(int status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

}  // namespace

// Returns false so that ReadTrack can report and leave in one statement; Read ignores the result
// and returns nothing itself.
bool MidiReader::Fail(std::size_t offset, std::string_view message) {
  error_ = fmt::format("byte {}: {}", offset, message);
  return false;
}

std::optional<MidiFile> MidiReader::Read(std::string_view bytes) {
  // Both results of the previous call are reset, so one reader can be used for several files.
  error_.clear();
  hitNoteCap_ = false;
  if (bytes.size() > kMaxBytes) {
    Fail(0, fmt::format("the file is larger than {} bytes", kMaxBytes));
    return std::nullopt;
  }
  // The size test comes first because the reads below, up to byte 13, do no checking of their own.
  if (bytes.size() < kChunkHeaderBytes + kHeaderBytes || bytes.substr(0, 4) != "MThd") {
    Fail(0, "not a Standard MIDI File (it does not start with an \"MThd\" header)");
    return std::nullopt;
  }
  const std::uint32_t headerLength = Big32(bytes, 4);
  // A header longer than 6 bytes is accepted; its extra bytes are skipped, since the first chunk
  // is looked for after the stated length.
  if (headerLength < kHeaderBytes || headerLength > bytes.size() - kChunkHeaderBytes) {
    Fail(4, fmt::format("the header says it is {} bytes long; it must be at least 6 and within the file", headerLength));
    return std::nullopt;
  }
  MidiFile file;
  file.format = Big16(bytes, 8);
  const int declaredTracks = Big16(bytes, 10);
  const std::uint16_t division = Big16(bytes, 12);
  if (file.format > 1) {
    Fail(8, fmt::format("format {} is not read: only format 0 (one track) and 1 (tracks played together)", file.format));
    return std::nullopt;
  }
  // With the top bit set, the division holds a frame rate and ticks per frame, which cannot be
  // turned into note values.
  if ((division & 0x8000) != 0) {
    Fail(12, "the file counts time in SMPTE frames; only ticks per quarter note are read");
    return std::nullopt;
  }
  // Zero would give a step length of 0 ticks, and the import divides by that length.
  if (division == 0) {
    Fail(12, "the file has 0 ticks per quarter note");
    return std::nullopt;
  }
  if (declaredTracks == 0 || static_cast<std::size_t>(declaredTracks) > kMaxTracks ||
      (file.format == 0 && declaredTracks != 1)) {
    Fail(10, fmt::format("the header declares {} tracks; format {} needs {}", declaredTracks, file.format,
                         file.format == 0 ? "exactly 1" : fmt::format("1 to {}", kMaxTracks)));
    return std::nullopt;
  }
  file.ticksPerQuarter = division;

  std::size_t at = kChunkHeaderBytes + headerLength;
  int track = 0;
  // Reading stops once the declared number of tracks is in, so bytes after the last of them are
  // ignored.
  while (at < bytes.size() && track < declaredTracks) {
    if (bytes.size() - at < kChunkHeaderBytes) {
      Fail(at, "the file ends inside a chunk header");
      return std::nullopt;
    }
    const std::uint32_t length = Big32(bytes, at + 4);
    // The check above guarantees at least 8 bytes here, so the unsigned subtraction cannot wrap
    // round.
    if (length > bytes.size() - at - kChunkHeaderBytes) {
      Fail(at + 4, fmt::format("the chunk says it is {} bytes long, but only {} remain", length,
                               bytes.size() - at - kChunkHeaderBytes));
      return std::nullopt;
    }
    const std::string_view chunk = bytes.substr(at + kChunkHeaderBytes, length);
    if (bytes.substr(at, 4) == "MTrk") {
      // The chunk's place in the file goes along so that errors inside a track name a byte of the
      // whole file.
      if (!ReadTrack(chunk, at + kChunkHeaderBytes, track, file)) return std::nullopt;
      ++track;
    }  // chunks of other kinds are skipped, as the format asks
    at += kChunkHeaderBytes + length;
  }
  if (track < declaredTracks) {
    Fail(at, fmt::format("the header declares {} tracks, the file holds {}", declaredTracks, track));
    return std::nullopt;
  }
  std::stable_sort(file.notes.begin(), file.notes.end(), [](const MidiNote& a, const MidiNote& b) {
    return std::tie(a.startTick, a.track, a.key) < std::tie(b.startTick, b.track, b.key);
  });
  // The stable sort keeps tempos of the same tick in reading order, so code that takes the last
  // match gets the one read last.
  std::stable_sort(file.tempos.begin(), file.tempos.end(),
                   [](const MidiTempo& a, const MidiTempo& b) { return a.tick < b.tick; });
  std::stable_sort(file.meters.begin(), file.meters.end(),
                   [](const MidiMeter& a, const MidiMeter& b) { return a.tick < b.tick; });
  return file;
}

// Decodes one track, event by event: a time delta, then a status byte or, without one, the running
// status. For 00 90 3C 64 60 3C 00, key 60 starts on channel 0 at tick 0 with velocity 100; after
// a delta of 96, the byte 3C reuses status 90, and velocity 0 releases the key at tick 96.
bool MidiReader::ReadTrack(std::string_view chunk, std::size_t chunkOffset, int track, MidiFile& file) {
  TrackCursor cursor(chunk);
  const auto failHere = [&](std::string_view message) { return Fail(chunkOffset + cursor.Offset(), message); };
  // An empty name is added at once so that trackNames has an entry for this track even if no name
  // event follows.
  file.trackNames.emplace_back();
  std::int64_t tick = 0;
  int runningStatus = 0;
  // Sounding notes by channel and key; a release ends the oldest one.
  std::map<std::pair<int, int>, std::deque<std::size_t>> sounding;
  // Overlapping strikes of one key are released in the order they began, so the first release ends
  // the first strike.
  const auto release = [&](int channel, int key) {
    auto found = sounding.find({channel, key});
    if (found == sounding.end() || found->second.empty()) return;  // a release of nothing is harmless
    file.notes[found->second.front()].endTick = tick;
    found->second.pop_front();
  };
  bool ended = false;
  while (!cursor.AtEnd() && !ended) {
    const auto delta = cursor.Quantity();
    if (!delta) return failHere("a time delta runs past four bytes or past the end of the track");
    tick += *delta;
    // Checked after each delta; since a delta is below 2^28, the sum is caught long before it
    // could overflow.
    if (tick > kMaxTicks) return failHere("the track runs past the longest song this reader takes");
    const auto first = cursor.Peek();
    if (!first) return failHere("the track ends after a time delta, without an event");
    int status = *first;
    // A byte below 0x80 is data, so the event repeats the last channel status. It stays unread
    // here and is taken as the first data byte below; a real status byte is consumed instead.
    if (status < 0x80) {
      if (runningStatus == 0) return failHere("a data byte comes where an event must start (no running status yet)");
      status = runningStatus;
    } else {
      cursor.Byte();
    }
    if (status == 0xFF) {
      const auto type = cursor.Byte();
      // Each read depends on the one before, so a single test of `data` covers a missing type,
      // length or body.
      const auto length = type ? cursor.Quantity() : std::nullopt;
      const auto data = length ? cursor.Bytes(*length) : std::nullopt;
      if (!data) return failHere("a meta event runs past the end of the track");
      // The loop ends here, and bytes left in the chunk are not read. A track that simply runs out
      // of bytes after a full event is accepted as well.
      if (*type == kMetaEndOfTrack) ended = true;
      if (*type == kMetaTrackName) file.trackNames.back() = std::string(*data);
      if (*type == kMetaTempo && data->size() == 3) {
        // Three bytes, highest first: 07 A1 20 gives 500000 microseconds, which is 120 quarter
        // notes a minute.
        const int micros = (static_cast<std::uint8_t>((*data)[0]) << 16) |
                           (static_cast<std::uint8_t>((*data)[1]) << 8) | static_cast<std::uint8_t>((*data)[2]);
        // A zero must not reach the tempo list, because 60e6 is divided by this value to get
        // quarter notes a minute.
        if (micros > 0) {
          file.tempos.push_back({tick, micros});
        } else {
          file.warnings.push_back(fmt::format("track {}: the tempo at tick {} is 0 microseconds a quarter note, which is "
                                              "no tempo; it is left out and the tempo before it holds ({} quarter notes "
                                              "a minute at the start)", track + 1, tick, 60'000'000 / MidiTempo{}.microsPerQuarter));
        }
      }
      // The second byte is a power of two: 06 03 means 6/8, since 1 << 3 is 8. The limit of 6
      // allows denominators up to 64 and keeps the shift small.
      if (*type == kMetaMeter && data->size() >= 2 && static_cast<std::uint8_t>((*data)[1]) <= 6) {
        file.meters.push_back({tick, static_cast<std::uint8_t>((*data)[0]), 1 << static_cast<std::uint8_t>((*data)[1])});
      }
      runningStatus = 0;  // meta and system events cancel running status
      continue;
    }
    // The body has no use in a score, but its length must be read to find the next event.
    if (status == 0xF0 || status == 0xF7) {
      const auto length = cursor.Quantity();
      if (!length || !cursor.Bytes(*length)) return failHere("a system exclusive event runs past the end of the track");
      runningStatus = 0;
      continue;
    }
    if (status >= 0xF0) return failHere(fmt::format("status byte 0x{:02X} may not stand in a file", status));
    // Kept for channel events alone, so a data byte after a meta or system event is an error until
    // a new status comes.
    runningStatus = status;
    std::array<int, 2> data{};
    for (int i = 0; i < DataBytesOf(status); ++i) {
      const auto byte = cursor.Byte();
      if (!byte) return failHere("a channel event runs past the end of the track");
      if (*byte >= 0x80) return failHere("a channel event's data byte has its top bit set");
      data[i] = *byte;
    }
    const int channel = status & 0x0F;
    const int kind = status & 0xF0;
    // A note-on with velocity 0 counts as a release, which lets files use running status for both.
    if (kind == 0x80 || (kind == 0x90 && data[1] == 0)) {
      release(channel, data[0]);
    } else if (kind == 0x90) {
      // Tested before the note is added, so exactly kMaxNotes notes are still accepted. The flag
      // lets a caller tell this stop from damage.
      if (file.notes.size() >= kMaxNotes) {
        hitNoteCap_ = true;
        return failHere(fmt::format("the file holds more than {} notes", kMaxNotes));
      }
      // The index is stored before the note is added, so the current size is its place. Indices
      // stay valid when the vector grows, where pointers would not. The end equals the start until
      // a release is found.
      sounding[{channel, data[0]}].push_back(file.notes.size());
      file.notes.push_back({track, channel, data[0], data[1], tick, tick});
    }
  }
  // What is still open when the track ends gets the track's last tick, with a warning for each
  // note. The map belongs to this track, so a release in another track does not count.
  for (auto& [channelKey, open] : sounding) {
    for (std::size_t index : open) {
      file.notes[index].endTick = tick;
      file.warnings.push_back(fmt::format("track {}: key {} on channel {} from tick {} is never released; it ends "
                                          "with the track", track + 1, channelKey.second, channelKey.first + 1,
                                          file.notes[index].startTick));
    }
  }
  return true;
}

}  // namespace tools
