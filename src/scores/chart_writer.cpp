/*
 * Turns a score into the JSON text of a chart. WriteChart writes the header fields, then the flat
 * note list that ChartNotes builds by walking the tiles while counting rows. ChartNotes asks
 * TierTiles which tiles carry a marker and StepMs where each step falls. Times stay integer
 * milliseconds until they are printed, which keeps the output the same from run to run.
 */
#include "scores/chart_writer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scores/note_name.h"

namespace tools {
namespace {

struct ChartNote {
  std::string name;
  std::int64_t time = 0;
  std::int64_t duration = 0;
};

// Start of step `step` of `steps` in a tile of `rows` rows at row `row`, in
// milliseconds rounded halves to even, computed exactly in integers.
std::int64_t StepMs(std::int64_t row, std::int64_t rows, std::int64_t step, std::int64_t steps) {
  // A single division at the end avoids adding up rounding errors. In a one-row tile at row 0 with
  // 4 steps, step 1 is 250 / 4 = 62 remainder 2, a tie that stays at the even 62; step 3 is 750 /
  // 4 = 187 remainder 2, a tie that goes up to 188.
  const std::int64_t numerator = kRowMs * (row * steps + rows * step);
  std::int64_t quotient = numerator / steps;
  const std::int64_t twiceRemainder = 2 * (numerator % steps);
  if (twiceRemainder > steps || (twiceRemainder == steps && quotient % 2 == 1)) ++quotient;
  return quotient;
}

// The replace handler puts a replacement character where the text is not valid UTF-8; the default
// handler would throw instead.
std::string Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<ChartNote> ChartNotes(const Score& score) {
  // TierTiles throws on a score of fewer than three tiles, so this does too, and WriteChart with
  // it.
  const auto tiers = TierTiles(score);
  std::vector<ChartNote> notes;
  std::int64_t row = 0;
  for (std::size_t i = 0; i < score.tiles.size(); ++i) {
    const ScoreTile& tile = score.tiles[i];
    const std::int64_t start = row * kRowMs;
    notes.push_back({std::string(tile.isDouble ? kDoubleHeadName : kSingleHeadName), start, tile.rows * kRowMs});
    if (std::find(tiers.begin(), tiers.end(), i) != tiers.end()) {
      notes.push_back({std::string(kTierMarkerName), start, 0});
    }
    const auto steps = static_cast<std::int64_t>(tile.steps.size());
    for (std::int64_t step = 0; step < steps; ++step) {
      const auto& keys = tile.steps[static_cast<std::size_t>(step)];
      if (keys.empty()) continue;
      // A note rings until the next step that starts one, or the tile's end.
      std::int64_t next = step + 1;
      while (next < steps && tile.steps[static_cast<std::size_t>(next)].empty()) ++next;
      // Both ends are rounded as positions and the length is their difference, so notes meet
      // without gaps. One row in 3 steps starts at 0, 83 and 167 and ends at 250, giving lengths
      // 83, 84 and 83.
      const std::int64_t from = StepMs(row, tile.rows, step, steps);
      const std::int64_t to = StepMs(row, tile.rows, next, steps);
      for (int key : keys) notes.push_back({NoteNameOfKey(key), from, to - from});
    }
    row += tile.rows;
  }
  return notes;
}

}  // namespace

std::array<std::size_t, kTierPointCount> TierTiles(const Score& score) {
  const std::size_t count = score.tiles.size();
  if (count < kTierPointCount) throw std::invalid_argument("a score needs a tile for each tier point");
  const std::int64_t total = score.Rows();
  std::vector<std::int64_t> starts;
  std::int64_t row = 0;
  for (const ScoreTile& tile : score.tiles) {
    starts.push_back(row);
    row += tile.rows;
  }
  const auto firstFrom = [&](std::int64_t thirds) {
    // Comparing 3 * start with thirds * total keeps the test exact, with no rounded third. If no
    // tile starts that late, the result is the tile count, which the limits below bring back in
    // range.
    const auto at = std::find_if(starts.begin(), starts.end(), [&](std::int64_t s) { return 3 * s >= thirds * total; });
    return static_cast<std::size_t>(at - starts.begin());
  };
  // Room is kept for the later points, so the three indices differ even when tiles are few or
  // long. With a total of 12 rows and starts 0, 3, 6 and 9, the searches give 2 and 3, and the
  // limits turn them into 1 and 2, before the last tile 3.
  const std::size_t first = std::min(firstFrom(1), count - 3);
  const std::size_t second = std::clamp(firstFrom(2), first + 1, count - 2);
  return {first, second, count - 1};
}

std::string WriteChart(const Score& score, std::string_view id) {
  std::string out = "{\n";
  out += fmt::format("  \"id\": {},\n", Quoted(id));
  out += fmt::format("  \"title\": {},\n", Quoted(score.title));
  out += fmt::format("  \"composer\": {},\n", Quoted(score.composer));
  out += fmt::format("  \"header\": {{\"bpm\": {}, \"PPQ\": {}}},\n", Quoted(FormatTempoPair(score.bpm)),
                     Quoted(FormatTempoPair(score.ppq)));
  out += "  \"tracks\": [\n    {\n";
  out += fmt::format("      \"duration\": {},\n", FormatChartSeconds(score.Rows() * kRowMs));
  out += "      \"notes\": [\n";
  const std::vector<ChartNote> notes = ChartNotes(score);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    out += fmt::format("        {{\"name\": {}, \"time\": {}, \"duration\": {}}}{}\n", Quoted(notes[i].name),
                       FormatChartSeconds(notes[i].time), FormatChartSeconds(notes[i].duration),
                       i + 1 < notes.size() ? "," : "");
  }
  out += "      ]\n    }\n  ]\n}\n";
  return out;
}

}  // namespace tools
