// Untrusted MIDI files through the reader, and every file it takes through the
// importer, whose grid and tile arithmetic must hold for any notes and timing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "scores/midi_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  tools::MidiReader reader;
  const auto file = reader.Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!file) return 0;
  (void)tools::DescribeMidi(*file);
  tools::MidiImportOptions options;
  options.title = "Fuzz";
  options.composer = "Fuzz";
  options.source = "fuzz.mid";
  // The last bytes choose the grid, so odd row lengths and step counts are tried too.
  if (size >= 2) {
    options.rowNote = 1 << (data[size - 1] % 6);
    options.stepsPerRow = 1 + data[size - 2] % 8;
  }
  std::string error;
  (void)tools::ImportMidi(*file, options, error);
  return 0;
}
