/*
 * Reads the metre line of a score and checks the tiles against it. ParseMetre turns the text into
 * a Metre, and MetreProblems later runs a MetreCheck over the whole score. The check first works
 * out the row where each tile starts, then makes two independent passes: one compares bar lengths
 * with the written and implied bar lines, the other looks for held notes struck again on a
 * downbeat. Both passes add to one list, with bar problems ahead of tie problems.
 */
#include "scores/score_metre.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace tools {
namespace {

// A note held over tiles that only sound lower than this (the left hand under
// a held melody note) still counts as held.
constexpr int kAccompanimentBelow = 12;  // semitones: more than an octave down

// The whole text must be one number: "3a", an empty text and a value too big for int all give
// nothing. A minus sign does read, so callers check the range themselves.
std::optional<int> ReadCount(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The result runs from 0 to by - 1 even for a negative value, unlike plain %: -2 by 6 gives 4.
// Rows inside the upbeat lie before the first bar line and depend on this. `by` must be positive.
int Modulo(std::int64_t value, std::int64_t by) { return static_cast<int>(((value % by) + by) % by); }

// No keys gives -1, which is below every MIDI number, so an empty step never wins a maximum.
int HighestKey(const std::vector<int>& keys) { return keys.empty() ? -1 : *std::max_element(keys.begin(), keys.end()); }

int HighestKey(const ScoreTile& tile) {
  int highest = -1;
  for (const auto& step : tile.steps) highest = std::max(highest, HighestKey(step));
  return highest;
}

// The comparison is strict: against a melody key of 72 a tile counts only when its highest key is
// 59 or lower. A tile exactly an octave down, at 60, does not.
bool IsAccompaniment(const ScoreTile& tile, int melodyKey) { return HighestKey(tile) < melodyKey - kAccompanimentBelow; }

class MetreCheck {
 public:
  // Needs a score with a metre, since the optional is dereferenced unchecked; MetreProblems tests
  // that first. Tiles of 2, 2 and 3 rows give starts 0, 2 and 4 and a total of 7.
  explicit MetreCheck(const Score& score) : score_(score), metre_(*score.metre) {
    int row = 0;
    for (const ScoreTile& tile : score.tiles) {
      starts_.push_back(row);
      row += tile.rows;
    }
    rows_ = row;
  }

  // Moves the list out, so a MetreCheck is good for one run.
  std::vector<MetreProblem> Run() {
    CheckBars();
    CheckTies();
    return std::move(problems_);
  }

 private:
  int Bar() const { return metre_.BarRows(); }
  // With an upbeat of 2 and bars of 6 the bar lines are rows 2, 8, 14 and so on; rows before the
  // upbeat ends are never on one.
  bool OnBarLine(int row) const { return row >= metre_.upbeatRows && Modulo(row - metre_.upbeatRows, Bar()) == 0; }

  // Bars are measured from the last bar line written (a `|`, or a line break
  // where a bar line falls), so one wrong bar is named once instead of
  // putting every later one out.
  void CheckBars() {
    int anchor = metre_.upbeatRows;
    std::size_t tile = 0;
    // `tile` is captured by reference and carries on between calls, so each tile is looked at
    // once. A tile starting exactly at untilRow is left for the next call, when the anchor already
    // stands on its row and it is skipped.
    const auto checkUnmarked = [&](int untilRow) {
      for (; tile < score_.tiles.size() && starts_[tile] < untilRow; ++tile) {
        const int row = starts_[tile];
        const bool lineStart = tile > 0 && score_.tiles[tile].line != score_.tiles[tile - 1].line;
        // Only a tile that starts on a bar line is of interest here. One that sounds across the
        // line passes, because there is no gap between tiles in which to write a mark.
        if (row <= anchor || Modulo(row - anchor, Bar()) != 0) continue;
        if (!lineStart) {
          Add(score_.tiles[tile], fmt::format("a bar line falls before this tile (row {}); write \"|\" here, or the "
                                              "bar before it is not {} rows", row, Bar()));
        }
        anchor = row;
      }
    };
    bool first = true;
    for (const BarMark& mark : score_.barMarks) {
      checkUnmarked(mark.row);
      // A first mark at the end of the upbeat closes no full bar, so it is let through before the
      // tests that demand a row past the anchor. With no upbeat this allows a leading "|" at row
      // 0.
      const bool atUpbeat = first && mark.row == anchor;
      first = false;
      if (!atUpbeat && (mark.row <= anchor || Modulo(mark.row - anchor, Bar()) != 0)) {
        const int length = mark.row - anchor;
        problems_.push_back({mark.line, mark.column,
                             anchor == metre_.upbeatRows && mark.row < anchor
                                 ? fmt::format("this bar line ends an upbeat of {} rows; the metre line says {}",
                                               mark.row, metre_.upbeatRows)
                                 : fmt::format("the bar before this line is {} rows; the metre makes a bar {} rows "
                                               "({} beats of {})",
                                               length, Bar(), metre_.beats, metre_.beatRows)});
      }
      // The anchor moves even after a wrong mark. With bars of 6 and no upbeat, marks at rows 5
      // and 11 give one problem: 5 is wrong, but 11 is 6 rows after it.
      anchor = mark.row;
    }
    checkUnmarked(rows_);
    const int lastBar = rows_ - anchor;
    // Whole bars may lie between the anchor and the last bar, as when tiles are held over bar
    // lines: with bars of 6 and a last bar of 4, both 4 and 10 rows fit. The first test is needed
    // because Modulo alone would accept -2, a song shorter than its upbeat.
    if (lastBar < metre_.LastBarRows() || Modulo(lastBar - metre_.LastBarRows(), Bar()) != 0) {
      problems_.push_back({score_.tiles.back().line, score_.tiles.back().column,
                           fmt::format("the song ends {} rows after its last bar line; the metre line says the last "
                                       "bar is {} rows", Modulo(lastBar, Bar()), metre_.LastBarRows())});
    }
  }

  // A note that carries over a bar line is one held tile. Struck again on the
  // downbeat it sounds twice: after a note that began off the beat (a
  // syncopation) or was held over the left hand alone, a long note of the same
  // pitch on the downbeat is that note going on, unless the score says with
  // "!" that it is a new note (a new syllable, a new phrase).
  void CheckTies() {
    for (std::size_t i = 1; i < score_.tiles.size(); ++i) {
      const ScoreTile& tile = score_.tiles[i];
      if (tile.strikesAgain || !OnBarLine(starts_[i])) continue;
      const int key = HighestKey(tile.steps.front());
      int held = tile.rows;
      // Low tiles after the downbeat lengthen its note: with beats of 2 rows, a melody tile of 2
      // followed by a left-hand tile of 2 counts as 4. Notes no longer than one beat are then
      // skipped as ordinary repeats.
      for (std::size_t next = i + 1; next < score_.tiles.size() && IsAccompaniment(score_.tiles[next], key); ++next) {
        held += score_.tiles[next].rows;
      }
      if (held <= metre_.beatRows) continue;
      std::size_t before = i - 1;
      bool overAccompaniment = false;
      while (before > 0 && IsAccompaniment(score_.tiles[before], key)) --before, overAccompaniment = true;
      const ScoreTile& previous = score_.tiles[before];
      // Steps at the end of the tile that are empty or far below the key let its melody note ring
      // on, so the search goes back past them to the step that struck it.
      std::size_t step = previous.steps.size();
      while (step > 0 && HighestKey(previous.steps[step - 1]) < key - kAccompanimentBelow) --step;
      if (step == 0 || HighestKey(previous.steps[step - 1]) != key) continue;
      // Where the note began, in rows times the tile's step count.
      const std::int64_t steps = static_cast<std::int64_t>(previous.steps.size());
      // Scaling by the step count keeps the start a whole number. A tile of 2 rows and 4 steps at
      // row 5, with no upbeat, has its third step at 5 * 4 + 2 * 2 = 24, which is row 6. With
      // beats of 2 rows the test is 24 modulo 8, so it is on the beat; the second step gives 22
      // and is off it.
      const std::int64_t began = (starts_[before] - metre_.upbeatRows) * steps +
                                 static_cast<std::int64_t>(step - 1) * previous.rows;
      const bool offBeat = Modulo(began, metre_.beatRows * steps) != 0;
      if (offBeat || overAccompaniment) {
        Add(tile, fmt::format("strikes again the note held into this bar (the tile at line {}); let that tile "
                              "go on over the bar line instead", previous.line));
      }
    }
  }

  void Add(const ScoreTile& tile, std::string message) {
    problems_.push_back({tile.line, tile.column, std::move(message)});
  }

  const Score& score_;
  const Metre& metre_;
  std::vector<int> starts_;
  int rows_ = 0;
  std::vector<MetreProblem> problems_;
};

}  // namespace

std::optional<Metre> ParseMetre(std::string_view text, std::string& error) {
  const std::vector<std::string_view> words = Words(text);
  Metre metre;
  const auto x = words.empty() ? std::string_view::npos : words.front().find('x');
  const auto beats = x == std::string_view::npos ? std::nullopt : ReadCount(words.front().substr(0, x));
  const auto beatRows = x == std::string_view::npos ? std::nullopt : ReadCount(words.front().substr(x + 1));
  // The limit of 16 on both numbers keeps a bar at 256 rows or fewer.
  if (!beats || !beatRows || *beats < 1 || *beats > 16 || *beatRows < 1 || *beatRows > 16) {
    error = "must start with beats x rows a beat, each 1 to 16";
    return std::nullopt;
  }
  metre.beats = *beats;
  metre.beatRows = *beatRows;
  // The rest is read as pairs of word and number, so a word without its number fails just like an
  // unknown word.
  for (std::size_t i = 1; i < words.size(); i += 2) {
    const std::optional<int> read = i + 1 < words.size() ? ReadCount(words[i + 1]) : std::nullopt;
    if ((words[i] != "upbeat" && words[i] != "last") || !read) {
      error = fmt::format("\"{}\": after the beats come \"upbeat N\" and \"last N\", in rows", words[i]);
      return std::nullopt;
    }
    const int value = *read;
    const bool upbeat = words[i] == "upbeat";
    // For "3x2" an upbeat may be 0 to 5 rows, as 6 would be a full bar, and a last bar 1 to 6.
    // Zero is refused for "last" because a stored 0 means a whole bar.
    if (upbeat ? value < 0 || value >= metre.BarRows() : value < 1 || value > metre.BarRows()) {
      error = fmt::format("\"{} {}\" must be {} to {} rows", words[i], value, upbeat ? 0 : 1,
                          upbeat ? metre.BarRows() - 1 : metre.BarRows());
      return std::nullopt;
    }
    (upbeat ? metre.upbeatRows : metre.lastBarRows) = value;
  }
  return metre;
}

std::vector<MetreProblem> MetreProblems(const Score& score) {
  // The empty-tiles test also protects CheckBars, which reports a wrong ending at the last tile.
  if (!score.metre || score.tiles.empty()) return {};
  return MetreCheck(score).Run();
}

}  // namespace tools
