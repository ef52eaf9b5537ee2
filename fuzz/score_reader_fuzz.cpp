// Arbitrary text as a score: every problem is reported with its place, and a
// score that reads compiles into a chart the chart linter finds nothing wrong with.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "scores/score_compiler.h"
#include "scores/score_reader.h"
#include "tools/chart_linter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tools::ScoreReader reader;
  const std::optional<tools::Score> score = reader.Read(text, "fuzz.score");
  if (!score) {
    if (reader.Errors().empty() || reader.Errors().size() > tools::ScoreReader::kMaxErrors + 1) __builtin_trap();
    return 0;
  }
  const std::optional<std::string> chart = tools::CompileScore(text, "fuzz_song", "fuzz.score");
  if (!chart || !tools::ChartLinter().Lint(*chart).empty()) __builtin_trap();
  return 0;
}
