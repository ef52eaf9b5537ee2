#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/score.h"

namespace tools {

// The "metre" line: "3x2" is three beats of two rows each, optionally followed
// by "upbeat N" (rows before the first bar line) and "last N" (rows of the
// last bar). Nothing, with `error` saying why, when it does not read.
std::optional<Metre> ParseMetre(std::string_view text, std::string& error);

struct MetreProblem {
  int line = 0;
  int column = 0;
  std::string message;
};

// What a score declaring a metre gets wrong about it: a bar longer or shorter
// than the metre says, a bar line that falls between tiles without a `|` or a
// line break, a last bar other than the one declared, and a held note struck
// again on the next downbeat instead of going on. Empty for a score without a
// metre line.
std::vector<MetreProblem> MetreProblems(const Score& score);

}  // namespace tools
