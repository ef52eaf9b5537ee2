#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scores/chart_rules.h"
#include "scores/midi_file.h"

namespace tools {

// How a MIDI file becomes a score: which part is the melody, how long a row is
// in the music, and the score's header. Tracks and channels count from 1, as
// `DescribeMidi` lists them.
struct MidiImportOptions {
  std::optional<int> melodyTrack;
  std::optional<int> melodyChannel;
  int rowNote = 8;      // one row is this note value: 4 a quarter, 8 an eighth, 16 a sixteenth
  int stepsPerRow = 2;  // the finest grid inside a row that notes are moved to
  std::optional<TempoPair> bpm;  // else from the file's tempo
  TempoPair ppq{5, 6};
  int doubleFrom = 4;  // notes starting with a tile that make it a double tile (two hands)
  std::string title;
  std::string composer;
  std::string source;  // the file's name, for the score's opening comment
};

struct MidiImport {
  std::string score;                // the score text, which the score reader accepts
  std::vector<std::string> report;  // what the file holds that is suspect, the melody and tempo chosen, and
                                    // every note moved or dropped, and why
};

// The tracks and channels with their note counts and ranges, the tempo and the
// meter, so a maintainer can pick the melody.
std::string DescribeMidi(const MidiFile& file);

// The melody's notes become the tiles (a new tile at each melody note on a row
// line, held notes as long tiles); every other note sounds inside the tile it
// falls in. Notes move to the nearest grid step and into C3-C6 by octaves;
// percussion, notes before the melody starts and doubled notes are dropped.
// Nothing, with `error` saying why, when the options or the file give no song.
std::optional<MidiImport> ImportMidi(const MidiFile& file, const MidiImportOptions& options, std::string& error);

// Reads and imports a file; every problem is logged naming the file.
std::optional<MidiImport> ImportMidiFile(const std::filesystem::path& path, const MidiImportOptions& options);

}  // namespace tools
