#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/score.h"

namespace tools {

// Reads the text form of a score (the notation is described in tools/README.md).
// Every problem is collected with its line and column, so an author sees them
// all at once.
class ScoreReader {
 public:
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr std::size_t kMaxTiles = 4000;
  static constexpr int kMaxSongRows = 4 * 3600;  // an hour of chart time
  static constexpr int kMaxRowsPerTile = 32;
  static constexpr std::size_t kMaxStepsPerTile = 16;
  static constexpr std::size_t kMaxNotesPerStep = 8;
  static constexpr std::size_t kMaxTextBytes = 100;
  static constexpr std::size_t kMaxErrors = 50;

  // The score, or nothing with Errors() naming `source`, line and column.
  std::optional<Score> Read(std::string_view text, std::string_view source);
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  void ReadLine(std::string_view line, int lineNumber);
  void ReadHeader(std::string_view keyword, std::string_view value, int line, int column);
  void ReadTile(std::string_view word, int line, int column);
  std::optional<int> ReadKey(std::string_view name, int line, int column);
  void Fail(int line, int column, std::string_view message);

  std::string source_;
  Score score_;
  int rows_ = 0;
  std::vector<std::string> seenHeaders_;
  std::vector<std::string> errors_;
};

}  // namespace tools
