#include "charts/song_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace {

// Beyond this no double has a fraction worth rounding, and the count of
// thousandths still fits a double exactly.
constexpr double kRoundLimit = 1e12;

}  // namespace

double SongChart::RoundNumber(double num) {
  const double magnitude = std::fabs(num);
  if (!(magnitude < kRoundLimit)) return num;  // also NaN and infinities
  if (magnitude < 0.0005) return 0.0;          // the half itself is judged below
  // Most chart times already have 3 decimals or fewer: then num is the double
  // nearest to a whole count of thousandths, and it stays as it is.
  if (std::nearbyint(magnitude * 1000.0) / 1000.0 == magnitude) return num;
  std::array<char, 64> text{};
  // The shortest digits that read back as the same double, in fixed notation below 1e16; fmt
  // rather than std::to_chars, which the browser's library lacks for floating point.
  const auto [end, size] = fmt::format_to_n(text.data(), text.size(), "{}", magnitude);
  if (size > text.size()) return num;
  const std::string_view digits(text.data(), static_cast<std::size_t>(end - text.data()));
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);

  std::int64_t thousandths = 0;
  for (char c : whole) thousandths = thousandths * 10 + (c - '0');
  for (std::size_t i = 0; i < 3; ++i) thousandths = thousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  if (fraction.size() > 3) {
    const std::string_view rest = fraction.substr(3);
    const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && !half);
    if (aboveHalf || (half && thousandths % 2 == 1)) ++thousandths;
  }
  const double rounded = static_cast<double>(thousandths) / 1000.0;
  return std::signbit(num) ? -rounded : rounded;
}

void SongChart::AddChordData(std::vector<Note> notes, double key, int sizeOfTile, int row, int& score) {
  score += 2 * sizeOfTile - 1;
  Chord chord;
  chord.SetData(std::move(notes), sizeOfTile, row);
  dicChord[key].push_back(std::move(chord));
}

int SongChart::GetRandomRow(bool isDoubleTile, std::mt19937& random) {
  std::array<int, 4> candidates{0, 1, 2, 3};
  auto end = candidates.end();
  for (int previous : listPrevRow) {
    end = std::remove(candidates.begin(), end, previous);
    if (isDoubleTile) end = std::remove(candidates.begin(), end, (previous + 2) % 4);
  }
  // listPrevRow is open to anyone; a list that rules out every lane rules out none.
  if (end == candidates.begin()) {
    candidates = {0, 1, 2, 3};
    end = candidates.end();
  }
  const auto count = static_cast<int>(end - candidates.begin());
  const int lane = candidates[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, count - 1)(random))];
  listPrevRow.assign({lane});
  if (isDoubleTile) listPrevRow.push_back((lane + 2) % 4);
  return lane;
}

bool SongChart::AppendCrownScores() {
  if (listScoreByEachTier.size() < 3) return false;
  const int first = listScoreByEachTier[0];
  const int third = listScoreByEachTier[2];
  listScoreByEachTier.push_back(first + third);
  listScoreByEachTier.push_back(third + third);
  listScoreByEachTier.push_back(third + third + third);
  return true;
}
