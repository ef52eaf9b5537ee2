#include "scores/own_song_import.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/resources.h"
#include "scores/chart_rules.h"
#include "scores/chart_writer.h"
#include "scores/midi_file.h"
#include "scores/midi_import.h"
#include "scores/score_reader.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr std::string_view kIdPrefix = "my_";

// FNV-1a: stable across builds and machines, unlike std::hash.
std::uint64_t ContentHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool IsPlainTitle(std::string_view text) {
  if (text.empty() || text.size() > ScoreReader::kMaxTextBytes) return false;
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// The first track name that reads as a title, else the file's name.
std::string TitleOf(const MidiFile& midi, const fs::path& file) {
  for (const std::string& name : midi.trackNames) {
    if (IsPlainTitle(name)) return name;
  }
  const std::string stem = file.stem().string();
  return IsPlainTitle(stem) ? stem : "My song";
}

std::variant<Score, SongRefusal> ReadScoreText(std::string_view text) {
  ScoreReader reader;
  std::optional<Score> score = reader.Read(text, "the song");
  if (!score) return SongRefusal::NoMelody;
  return std::move(*score);
}

// The rows from the first note to the last one's end: the imported song is never
// longer, since it starts at the melody's first note. Said before importing, so
// that a file past what a score may hold is told too long, not unreadable.
std::int64_t LongestRows(const MidiFile& midi, const MidiImportOptions& options) {
  if (midi.notes.empty()) return 0;
  std::int64_t end = 0;
  for (const MidiNote& note : midi.notes) end = std::max(end, note.endTick);
  const double ticksPerRow = midi.ticksPerQuarter * 4.0 / options.rowNote;
  return static_cast<std::int64_t>(static_cast<double>(end - midi.notes.front().startTick) / ticksPerRow);
}

std::variant<Score, SongRefusal> ReadMidi(std::string_view bytes, const fs::path& file) {
  MidiReader reader;
  const std::optional<MidiFile> midi = reader.Read(bytes);
  if (!midi) return reader.HitNoteCap() ? SongRefusal::TooManyNotes : SongRefusal::NotMidi;
  MidiImportOptions options;
  if (LongestRows(*midi, options) * kRowMs > kMaxSongMs) return SongRefusal::TooLong;
  options.title = TitleOf(*midi, file);
  // Not the file's name, so that a copy under another name is the same song.
  options.composer = "MIDI";
  options.source = "a MIDI file";
  std::string error;
  const std::optional<MidiImport> import = ImportMidi(*midi, options, error);
  if (!import) return SongRefusal::NoMelody;
  return ReadScoreText(import->score);
}

}  // namespace

std::string_view RefusalKey(SongRefusal refusal) {
  switch (refusal) {
    case SongRefusal::NotAFile: return "MY_SONG_NOT_A_FILE";
    case SongRefusal::TooBig: return "MY_SONG_TOO_BIG";
    case SongRefusal::Unreadable: return "MY_SONG_UNREADABLE";
    case SongRefusal::NotMidi: return "MY_SONG_NOT_MIDI";
    case SongRefusal::NoMelody: return "MY_SONG_NO_MELODY";
    case SongRefusal::TooShort: return "MY_SONG_TOO_SHORT";
    case SongRefusal::TooLong: return "MY_SONG_TOO_LONG";
    case SongRefusal::TooManyNotes: return "MY_SONG_TOO_MANY_NOTES";
  }
  return "MY_SONG_UNREADABLE";
}

std::variant<OwnSong, SongRefusal> ImportOwnSong(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) return SongRefusal::NotAFile;
  if (ec) return SongRefusal::Unreadable;
  if (!fs::is_regular_file(status)) return SongRefusal::NotAFile;  // a pipe or a device would never end
  const bool isScore = file.extension() == ".score";
  const std::uintmax_t cap = isScore ? ScoreReader::kMaxBytes : MidiReader::kMaxBytes;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > cap) return SongRefusal::TooBig;
  // Read once, capped: a file that vanishes meanwhile is refused here.
  const std::optional<std::string> bytes = engine::ReadFileCapped(file, cap);
  if (!bytes) return SongRefusal::Unreadable;

  std::variant<Score, SongRefusal> read = isScore ? ReadScoreText(*bytes) : ReadMidi(*bytes, file);
  if (const SongRefusal* refusal = std::get_if<SongRefusal>(&read)) return *refusal;
  const Score& score = std::get<Score>(read);
  const std::int64_t lengthMs = std::int64_t{score.Rows()} * kRowMs;
  if (lengthMs < kMinSongMs) return SongRefusal::TooShort;
  if (lengthMs > kMaxSongMs) return SongRefusal::TooLong;

  OwnSong song;
  song.id = fmt::format("{}{:016x}", kIdPrefix, ContentHash(WriteChart(score, kIdPrefix)));
  song.title = score.title;
  song.chart = WriteChart(score, song.id);
  return song;
}

}  // namespace tools
