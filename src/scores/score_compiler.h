#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A song id is the score's file name without ".score": snake_case, so that it
// is a safe resource name ("ode_to_joy").
bool IsValidSongId(std::string_view id);

// The chart text of a score text, or nothing with every problem logged.
std::optional<std::string> CompileScore(std::string_view scoreText, std::string_view id, std::string_view source);

// Compiles one score file into a chart file; the id is the score's file name.
bool CompileScoreFile(const std::filesystem::path& score, const std::filesystem::path& chart);

// Compiles every *.score of `scores` into `charts`/<id>.json, in name order.
// A failing score is logged and skipped; the result is false if any failed.
bool CompileScoreFolder(const std::filesystem::path& scores, const std::filesystem::path& charts);

// The *.score files of a folder, sorted by name.
std::optional<std::vector<std::filesystem::path>> ScoreFiles(const std::filesystem::path& folder);

}  // namespace tools
