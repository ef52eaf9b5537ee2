// lumo-chartlint: checks chart files and exits non-zero when any has a problem.
#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "tools/chart_linter.h"

namespace {

// 16 << 20 is 16,777,216 bytes, the cap handed to the file read.
constexpr std::uintmax_t kMaxChartBytes = 16u << 20;

}  // namespace

// Exits with 0 when no problem was found or help was asked for, 1 when there was a problem, and 2
// when no file was named.
int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
    std::fputs("usage: lumo-chartlint CHART.json...\n", argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  // Unreadable files and lint findings add to the same total, so either kind turns the exit code
  // to 1.
  std::size_t problems = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view file = argv[i];
    const std::optional<std::string> text = engine::ReadFileCapped(argv[i], kMaxChartBytes);
    if (!text) {
      engine::Debug::LogError(fmt::format("{}: cannot read the file", file));
      ++problems;
      // One unreadable file does not stop the run; the remaining arguments are still checked.
      continue;
    }
    for (const tools::LintProblem& problem : tools::ChartLinter().LintSong(*text)) {
      engine::Debug::LogError(tools::FormatLintProblem(file, problem));
      ++problems;
    }
  }
  engine::Debug::Log(fmt::format("{} chart{} checked, {} problem{}", argc - 1, argc == 2 ? "" : "s", problems,
                                 problems == 1 ? "" : "s"));
  return problems == 0 ? 0 : 1;
}
