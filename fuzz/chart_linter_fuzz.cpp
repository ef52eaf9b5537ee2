// Arbitrary bytes as a chart file for the chart linter: it reports within its
// cap and every report can be printed.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/chart_linter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<tools::LintProblem> problems =
      tools::ChartLinter().Lint(std::string_view(reinterpret_cast<const char*>(data), size));
  if (problems.size() > tools::ChartLinter::kMaxProblems + 1) __builtin_trap();
  for (const tools::LintProblem& problem : problems) {
    if (problem.message.empty()) __builtin_trap();
    (void)tools::FormatLintProblem("charts/fuzz.json", problem);
  }
  return 0;
}
