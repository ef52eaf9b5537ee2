#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

// A player's own song: a MIDI file or a score of theirs, made into a chart the
// game plays like a song of the catalogue.
namespace tools {

// Why a file gives no song; each has one sentence for the player in the string table.
enum class SongRefusal { NotAFile, TooBig, Unreadable, NotMidi, NoMelody, TooShort, TooLong, TooManyNotes };

struct OwnSong {
  std::string id;  // "my_" and the chart's hash: the same file always gives the same id
  std::string title;
  std::string chart;  // the chart text, which the game's chart reader accepts
};

// The string table key of the refusal's sentence.
std::string_view RefusalKey(SongRefusal refusal);

// Reads `file` with the importer's caps: a ".score" as a score, anything else as
// a MIDI file whose melody is the importer's pick. The song lasts as long as a
// song of the song list may.
std::variant<OwnSong, SongRefusal> ImportOwnSong(const std::filesystem::path& file);

}  // namespace tools
