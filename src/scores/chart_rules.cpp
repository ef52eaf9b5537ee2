/*
 * Reads and writes the small text values of a chart: note roles, tempo pairs and times.
 * ParseTempoPair splits a header value and hands both parts to ParseInteger, which trims them
 * through TrimBlanks; FormatTempoPair writes the same form back. Range checks are passed on to
 * chart_rules, so parsing alone does not make a pair playable. Times are whole milliseconds
 * between ToChartMs and FormatChartSeconds.
 */
#include "scores/chart_rules.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "charts/chart_rules.h"

namespace tools {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseInteger(std::string_view part) {
  part = TrimBlanks(part);
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  int value = 0;
  // from_chars stops at the first character it cannot use, so `end` must reach the end of the
  // part: "12x" is refused, as is a number too large for int.
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

NoteRole RoleOfName(std::string_view name) {
  if (name.ends_with("0")) return NoteRole::Head;
  if (name.ends_with("-1")) return NoteRole::TierMarker;
  return NoteRole::Sound;
}

std::optional<TempoPair> ParseTempoPair(std::string_view text, std::string& error) {
  std::vector<std::string_view> parts;
  // The text after the last comma counts as a part even when empty, so "100," has two parts and
  // fails as a non-integer, while "100" fails on the count.
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 2) {
    error = fmt::format("has {} comma-separated part{} instead of two", parts.size(), parts.size() == 1 ? "" : "s");
    return std::nullopt;
  }
  const std::optional<int> normal = ParseInteger(parts[0]);
  const std::optional<int> rush = ParseInteger(parts[1]);
  if (!normal || !rush) {
    error = fmt::format("part \"{}\" is not an integer", normal ? parts[1] : parts[0]);
    return std::nullopt;
  }
  return TempoPair{*normal, *rush};
}

std::string FormatTempoPair(const TempoPair& pair) { return fmt::format("{},{}", pair.normal, pair.rush); }

std::string BpmRangeProblem(const TempoPair& bpm) { return chart_rules::BpmRangeProblem(bpm.normal, bpm.rush); }

std::string IncrementRangeProblem(const TempoPair& increments) {
  return chart_rules::IncrementRangeProblem(increments.normal, increments.rush);
}

// nearbyint follows the current rounding mode, halves to even by default: 0.0625 s is 62.5 ms and
// gives 62, 0.1875 s is 187.5 ms and gives 188.
std::int64_t ToChartMs(double seconds) { return static_cast<std::int64_t>(std::nearbyint(seconds * 1000.0)); }

std::string FormatChartSeconds(std::int64_t ms) {
  // The sign is written apart, since -250 / 1000 is 0 and would lose it: -250 gives "-0.250".
  const std::int64_t magnitude = ms < 0 ? -ms : ms;
  return fmt::format("{}{}.{:03}", ms < 0 ? "-" : "", magnitude / 1000, magnitude % 1000);
}

}  // namespace tools
