/*
 * Turns score texts into chart files, singly or a folder at a time. The folder path lists the
 * scores and sends each through the single-file path, which reads the text, compiles it in memory
 * and then writes the chart. Compiling checks the id, parses with a fresh ScoreReader and passes
 * the parsed score to WriteChart. Unreadable files and bad scores are logged where they are found
 * and travel up as an empty optional or false.
 */
#include "scores/score_compiler.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "scores/chart_writer.h"
#include "scores/file_output.h"
#include "scores/score_reader.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr std::size_t kMaxIdLength = 64;

}  // namespace

bool IsValidSongId(std::string_view id) {
  // The first character is tested apart from the rest because digits and underscores are allowed
  // only after it: "a1" passes, "1a" does not. The fixed ranges ignore the locale, so bytes
  // outside ASCII fail.
  if (id.empty() || id.size() > kMaxIdLength || id.front() < 'a' || id.front() > 'z') return false;
  return std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::optional<std::string> CompileScore(std::string_view scoreText, std::string_view id, std::string_view source) {
  if (!IsValidSongId(id)) {
    engine::Debug::LogError(fmt::format("{}: the file name is the song id and must be snake_case (a-z, 0-9, _), "
                                        "starting with a letter, at most {} characters", source, kMaxIdLength));
    return std::nullopt;
  }
  ScoreReader reader;
  const std::optional<Score> score = reader.Read(scoreText, source);
  if (!score) {
    for (const std::string& error : reader.Errors()) engine::Debug::LogError(error);
    return std::nullopt;
  }
  return WriteChart(*score, id);
}

bool CompileScoreFile(const fs::path& score, const fs::path& chart) {
  const std::optional<std::string> text = engine::ReadFileCapped(score, ScoreReader::kMaxBytes);
  if (!text) {
    engine::Debug::LogError(fmt::format("cannot read {}", score.string()));
    return false;
  }
  const std::optional<std::string> chartText = CompileScore(*text, score.stem().string(), score.string());
  // The write is reached only with a compiled chart, so a score that fails leaves an earlier chart
  // file as it was.
  return chartText && WriteFileAtomically(chart, *chartText);
}

std::optional<std::vector<fs::path>> ScoreFiles(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".score" && entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  if (ec) {
    engine::Debug::LogError(fmt::format("cannot list {}: {}", folder.string(), ec.message()));
    return std::nullopt;
  }
  // Directory iteration promises no order; sorting makes the compile order and the log repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

bool CompileScoreFolder(const fs::path& scores, const fs::path& charts) {
  const auto files = ScoreFiles(scores);
  if (!files) return false;
  std::size_t compiled = 0;
  for (const fs::path& file : *files) {
    if (CompileScoreFile(file, charts / (file.stem().string() + ".json"))) ++compiled;
  }
  engine::Debug::Log(fmt::format("compiled {} of {} scores into {}", compiled, files->size(), charts.string()));
  // A folder without scores counts as success, since 0 of 0 were compiled.
  return compiled == files->size();
}

}  // namespace tools
