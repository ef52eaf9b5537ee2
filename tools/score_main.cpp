// lumo-score: compiles readable scores into the chart JSON the game loads.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scores/file_output.h"
#include "scores/score_compiler.h"
#include "tools/score_preview.h"

namespace {

constexpr const char* kUsage =
    "usage: lumo-score SCORE CHART        compile one score (its file name is the song id)\n"
    "       lumo-score --all SCORES CHARTS  compile every SCORES/*.score into CHARTS/<id>.json\n"
    "       lumo-score --preview SCORE OUT.wav [SOUNDFONT]\n"
    "                                       render the score as a normal round plays it, through the\n"
    "                                       game's piano (default: the SoundFont settings.json names)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Handled before the count check below, which lets a command with three arguments through only
  // for --all.
  if (argc >= 4 && argc <= 5 && std::string_view(argv[1]) == "--preview") {
    // A SoundFont named on the command line is used as given, and settings.json is then not read
    // at all.
    const auto soundFont = argc == 5 ? std::optional<std::string>(argv[4])
                                     : tools::GameSoundFont(std::filesystem::path(LUMO_SOURCE_DATA_DIR) / "settings.json");
    if (!soundFont) {
      std::fputs("lumo-score: none of the SoundFonts in assets/settings.json exists; name one\n", stderr);
      return 1;
    }
    // The SoundFont is an input as much as the score is, so the WAV file may replace neither.
    if (tools::OutputIsAnInput(argv[3], {argv[2], *soundFont})) return 1;
    return tools::RenderPreview(argv[2], argv[3], *soundFont) ? 0 : 1;
  }
  if (argc != 3 && !(argc == 4 && std::string_view(argv[1]) == "--all")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc == 3 && tools::OutputIsAnInput(argv[2], {argv[1]})) return 1;
  // Past the check above, an argc of 4 can only mean --all, so the count alone tells the folder
  // form from the single file.
  const bool ok = argc == 4 ? tools::CompileScoreFolder(argv[2], argv[3]) : tools::CompileScoreFile(argv[1], argv[2]);
  return ok ? 0 : 1;
}
