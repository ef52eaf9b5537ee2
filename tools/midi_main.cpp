// lumo-midi: turns a Standard MIDI File into a score, reporting every note it moved or dropped.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/base/resources.h"
#include "scores/file_output.h"
#include "scores/midi_import.h"

namespace {

constexpr const char* kUsage =
    "usage: lumo-midi [options] FILE.mid OUT.score   make a score of a MIDI file (format 0 or 1)\n"
    "       lumo-midi --list FILE.mid                  list its tracks, channels, tempo and meter\n"
    "options:\n"
    "  --track N       the melody is track N (default: the highest part)\n"
    "  --channel N     the melody is channel N (1-16), of track N if --track is given too\n"
    "  --row N         one row is a 1/N note: 1, 2, 4, 8 (default), 16, 32 or 64\n"
    "  --steps N       the finest grid inside a row, 1 to 8 steps (default 2)\n"
    "  --bpm N,R       normal and rush tempo (default from the file's tempo)\n"
    "  --ppq N,R       tempo added at each tier point (default 5,6)\n"
    "  --doubles N     a tile starting N or more notes together is a double tile (default 4)\n"
    "  --title TEXT    the song's title (default: the file's name)\n"
    "  --composer TEXT the song's composer (required)\n"
    "  --report FILE   also write the report to FILE\n";

// Takes the whole text or nothing: "8" gives 8, while "8x" stops short of the end, and "", " 8",
// "+8" or a number too large for int fail in from_chars.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the exit code so that main can end with `return Usage()`: 2 stands for a command line
// that cannot be used, 1 for a failure in the work itself.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tools::MidiImportOptions options;
  std::vector<std::string> files;
  std::string reportFile;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--list") {
      list = true;
      continue;
    }
    // File names may stand anywhere among the options. A word with a single dash, such as -x, also
    // counts as one.
    if (!arg.starts_with("--")) {
      files.emplace_back(arg);
      continue;
    }
    // What is left must be an option with a value. The next argument is taken whatever it looks
    // like, so `--title --list` sets the title to "--list" and lists nothing.
    if (i + 1 >= argc) return Usage();
    const std::string_view value = argv[++i];
    std::string error;
    if (arg == "--title") {
      options.title = value;
    } else if (arg == "--composer") {
      options.composer = value;
    } else if (arg == "--report") {
      reportFile = value;
    } else if (arg == "--bpm" || arg == "--ppq") {
      const auto pair = tools::ParseTempoPair(value, error);
      if (!pair) {
        std::fprintf(stderr, "lumo-midi: %s %s: %s\n", std::string(arg).c_str(), std::string(value).c_str(), error.c_str());
        return 2;
      }
      if (arg == "--bpm") {
        options.bpm = *pair;
      } else {
        options.ppq = *pair;
      }
    } else if (const auto number = ParseInt(value); number && arg == "--track") {
      options.melodyTrack = *number;
    } else if (number && arg == "--channel") {
      options.melodyChannel = *number;
    } else if (number && arg == "--row") {
      options.rowNote = *number;
    } else if (number && arg == "--steps") {
      options.stepsPerRow = *number;
    } else if (number && arg == "--doubles") {
      options.doubleFrom = *number;
    } else {
      // `number` stays in scope through the chain above, so one parse serves all the integer
      // options. An unknown option and a value that is not an integer both fall through to here;
      // this loop checks no ranges.
      return Usage();
    }
  }
  if (list) {
    if (files.size() != 1) return Usage();
    const auto bytes = engine::ReadFileCapped(files[0], tools::MidiReader::kMaxBytes);
    tools::MidiReader reader;
    // Without bytes the reader never runs, so the message below asks it for an error only when it
    // was given something to read.
    const auto file = bytes ? reader.Read(*bytes) : std::nullopt;
    if (!file) {
      std::fprintf(stderr, "lumo-midi: %s: %s\n", files[0].c_str(), bytes ? reader.Error().c_str() : "cannot read the file");
      return 1;
    }
    std::fputs(tools::DescribeMidi(*file).c_str(), stdout);
    return 0;
  }
  if (files.size() != 2) return Usage();
  // Both outputs are checked before the import, as writing over the MIDI file would destroy the
  // source of the score.
  if (tools::OutputIsAnInput(files[1], {files[0]}) || tools::OutputIsAnInput(reportFile, {files[0]})) return 1;
  if (options.title.empty()) options.title = std::filesystem::path(files[0]).stem().string();
  const auto import = tools::ImportMidiFile(files[0], options);
  if (!import) return 1;
  std::string report;
  for (const std::string& line : import->report) report += line + '\n';
  // Lines are counted by their first word, which must stay in step with the importer's wording.
  // Lines that open otherwise are printed but not counted.
  report += fmt::format("{} notes moved or dropped\n", std::count_if(import->report.begin(), import->report.end(), [](const std::string& line) {
                          return line.starts_with("moved") || line.starts_with("dropped") || line.starts_with("struck");
                        }));
  std::fputs(report.c_str(), stdout);
  // The report is kept only beside the score it tells of.
  std::optional<tools::AtomicFile> reportOutput;
  // The order matters: the report is written first, the score put in place second and the report
  // committed last, so a failed score returns with the report uncommitted.
  if (!reportFile.empty() && !reportOutput.emplace(reportFile).Write(report)) return 1;
  if (!tools::WriteFileAtomically(files[1], import->score)) return 1;
  // || binds tighter than ?:, so having no report also ends in 0. A failed commit gives 1 although
  // the score is already in place.
  return !reportOutput || reportOutput->Commit() ? 0 : 1;
}
