// lumo-score: compiles readable scores into the chart JSON the game loads.
#include <cstdio>
#include <string_view>

#include "tools/score_compiler.h"

namespace {

constexpr const char* kUsage =
    "usage: lumo-score SCORE CHART        compile one score (its file name is the song id)\n"
    "       lumo-score --all SCORES CHARTS  compile every SCORES/*.score into CHARTS/<id>.json\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3 && !(argc == 4 && std::string_view(argv[1]) == "--all")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const bool ok = argc == 4 ? tools::CompileScoreFolder(argv[2], argv[3]) : tools::CompileScoreFile(argv[1], argv[2]);
  return ok ? 0 : 1;
}
