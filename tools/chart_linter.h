#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

// One thing in a chart that the game would read differently from what its
// author meant, or not at all.
struct LintProblem {
  int track = -1;  // -1: the chart as a whole
  int note = -1;   // -1: the whole track
  std::optional<std::int64_t> timeMs;
  std::string message;  // what is wrong and how to fix it
};

// "charts/x.json: track 0, note 12 at 3.125 s: ..."
std::string FormatLintProblem(std::string_view source, const LintProblem& problem);

// Checks a chart text against what the game needs: heads on the row grid and
// at least a row long, tiles that do not overlap, sounding notes with a clip
// inside their tile, exactly three tier points at tile times, header values
// the game reads as two playable integers, and a track length that keeps
// every later pass of the song on the row grid.
class ChartLinter {
 public:
  static constexpr std::size_t kMaxProblems = 200;

  std::vector<LintProblem> Lint(std::string_view text);
  // Lint, and a song length that fits the song list: the check for a song's chart.
  std::vector<LintProblem> LintSong(std::string_view text);

 private:
  struct Note {
    std::string name;
    std::int64_t time = 0;
    std::int64_t duration = 0;
  };

  void LintHeaderValue(const nlohmann::json& header, const char* member, bool increments);
  // Lints a track the game plays; false when the game skips it (length not above 0, or unreadable).
  bool LintTrack(const nlohmann::json& track, int index);
  void LintNotes(const std::vector<std::optional<Note>>& notes, std::int64_t durationMs, int track);
  std::optional<Note> ReadNote(const nlohmann::json& value, int track, int index);
  void Report(int track, int note, std::optional<std::int64_t> timeMs, std::string message);

  std::vector<LintProblem> problems_;
  bool checkSongLength_ = false;
};

}  // namespace tools
