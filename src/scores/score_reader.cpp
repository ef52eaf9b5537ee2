/*
 * Parses score text line by line into a Score and collects readable errors on the way. Read resets
 * the state, sends each line to ReadLine and then checks what only the whole song can show:
 * missing headers, the metre and the number of tiles. A line is either one header or a row of
 * tiles and bar marks, and tiles are split further into steps and notes. All problems go through
 * Fail, and a single one is enough for Read to return nothing. rows_ is the running song length
 * that places the bar marks.
 */
#include "scores/score_reader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scores/note_name.h"
#include "scores/score_metre.h"

namespace tools {
namespace {

// Each of these must be given once, in any order. Headers may even follow tiles, since the metre
// is applied only after the last line.
constexpr std::array<std::string_view, 4> kHeaders = {"title", "composer", "bpm", "ppq"};
// Lines a score may leave out.
constexpr std::array<std::string_view, 1> kOptionalHeaders = {"metre"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A '#' that begins a word starts a comment; inside a word it is a sharp (F#4).
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The words of a line with their 1-based columns.
std::vector<std::pair<std::string_view, int>> Words(std::string_view line) {
  std::vector<std::pair<std::string_view, int>> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start), static_cast<int>(start) + 1);
  }
  return words;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsValidUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

std::optional<Score> ScoreReader::Read(std::string_view text, std::string_view source) {
  source_ = source;
  // Clearing everything lets one reader take several scores, and it is required after a success,
  // which moves score_ out.
  score_ = Score{};
  rows_ = 0;
  seenHeaders_.clear();
  errors_.clear();
  if (text.size() > kMaxBytes) {
    Fail(0, 0, fmt::format("{} bytes, more than the {} a score may have", text.size(), kMaxBytes));
    return std::nullopt;
  }
  int lineNumber = 0;
  // The bound is inclusive, so an empty text or one ending in a newline yields one last blank
  // line, which ReadLine ignores. Reading stops once the error list is full.
  for (std::size_t start = 0; start <= text.size() && errors_.size() < kMaxErrors;) {
    const auto end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Drops the carriage return of a CRLF ending, which would otherwise stick to the last word.
    if (line.ends_with('\r')) line.remove_suffix(1);
    ReadLine(line, ++lineNumber);
    start = end + 1;
  }
  for (std::string_view header : kHeaders) {
    if (std::find(seenHeaders_.begin(), seenHeaders_.end(), header) == seenHeaders_.end()) {
      Fail(0, 0, fmt::format("missing the \"{}\" line", header));
    }
  }
  // Runs only on an error-free score: a tile that failed was never added, so every later row would
  // be out and the metre check would report bars that are right.
  if (errors_.empty()) {
    for (const MetreProblem& problem : MetreProblems(score_)) Fail(problem.line, problem.column, problem.message);
  }
  if (errors_.empty() && score_.tiles.size() < kTierPointCount) {
    Fail(0, 0, fmt::format("{} tiles; a song needs at least {}, one for each tier point", score_.tiles.size(),
                           kTierPointCount));
  }
  if (!errors_.empty()) return std::nullopt;
  return std::move(score_);
}

void ScoreReader::ReadLine(std::string_view line, int lineNumber) {
  const auto words = Words(WithoutComment(line));
  if (words.empty()) return;
  const auto [first, column] = words.front();
  // The case of the first letter decides the kind of line: headers start with a lower-case letter,
  // while anything else is read as tiles and bar marks.
  if (first.front() >= 'a' && first.front() <= 'z') {
    // The column is 1-based, the offset 0-based. For "title Ode to Joy" the value starts at offset
    // 0 + 5, and Trim removes the blank; spaces inside the value stay as written.
    const std::size_t valueStart = static_cast<std::size_t>(column - 1) + first.size();
    ReadHeader(first, Trim(WithoutComment(line).substr(valueStart)), lineNumber, column);
    return;
  }
  for (const auto& [word, wordColumn] : words) {
    if (word == "|") {
      // rows_ counts the tiles read so far, so the mark gets the row where the next tile will
      // start, also across line breaks.
      score_.barMarks.push_back({rows_, lineNumber, wordColumn});
    } else {
      ReadTile(word, lineNumber, wordColumn);
    }
  }
}

void ScoreReader::ReadHeader(std::string_view keyword, std::string_view value, int line, int column) {
  if (std::find(kHeaders.begin(), kHeaders.end(), keyword) == kHeaders.end() &&
      std::find(kOptionalHeaders.begin(), kOptionalHeaders.end(), keyword) == kOptionalHeaders.end()) {
    Fail(line, column, fmt::format("unknown line \"{}\"; a line starts with title, composer, bpm, ppq or metre, or "
                                   "holds tiles, which start with a capital note letter", keyword));
    return;
  }
  if (std::find(seenHeaders_.begin(), seenHeaders_.end(), keyword) != seenHeaders_.end()) {
    Fail(line, column, fmt::format("a second \"{}\" line; give it once", keyword));
    return;
  }
  // Noted before the value is checked, so a header with a bad value is not reported as missing
  // too.
  seenHeaders_.emplace_back(keyword);
  if (value.empty()) {
    Fail(line, column, fmt::format("\"{}\" needs a value", keyword));
    return;
  }
  if (keyword == "title" || keyword == "composer") {
    // Without the cast, the bytes of non-ASCII letters are negative where char is signed and would
    // pass for control characters.
    const bool control = std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (value.size() > kMaxTextBytes || control || !IsValidUtf8(value)) {
      Fail(line, column, fmt::format("\"{}\" must be UTF-8 text of at most {} bytes", keyword, kMaxTextBytes));
    } else {
      (keyword == "title" ? score_.title : score_.composer) = value;
    }
    return;
  }
  std::string error;
  if (keyword == "metre") {
    score_.metre = ParseMetre(value, error);
    if (!score_.metre) Fail(line, column, fmt::format("\"metre {}\" {}; write it like \"metre 3x2 upbeat 2\"", value, error));
    return;
  }
  const std::optional<TempoPair> pair = ParseTempoPair(value, error);
  if (!pair) {
    Fail(line, column, fmt::format("\"{} {}\" {}; write two integers like \"{} {}\"", keyword, value, error, keyword,
                                   keyword == "bpm" ? "120,150" : "5,5"));
    return;
  }
  const std::string range = keyword == "bpm" ? BpmRangeProblem(*pair) : IncrementRangeProblem(*pair);
  if (!range.empty()) {
    Fail(line, column, fmt::format("\"{} {}\": {}", keyword, value, range));
    return;
  }
  (keyword == "bpm" ? score_.bpm : score_.ppq) = *pair;
}

// Reads one word as a tile. "C4+E4/-/G4:2" is 2 rows cut into three steps: C4 with E4, then an
// empty step, then G4. Apart from a bad length, which ends the reading at once, problems are
// collected through the whole word.
void ScoreReader::ReadTile(std::string_view word, int line, int column) {
  const std::size_t errorsBefore = errors_.size();
  ScoreTile tile;
  tile.line = line;
  tile.column = column;
  if (word.starts_with('!')) {
    tile.strikesAgain = true;
    word.remove_prefix(1);
    // Keeps later messages pointing at the right character, while tile.column stays on the "!".
    ++column;
  }
  std::string_view body = word;
  if (const auto colon = word.find(':'); colon != std::string_view::npos) {
    body = word.substr(0, colon);
    const std::string_view rowsText = word.substr(colon + 1);
    const auto [end, ec] = std::from_chars(rowsText.data(), rowsText.data() + rowsText.size(), tile.rows);
    if (ec != std::errc() || end != rowsText.data() + rowsText.size() || tile.rows < 1 ||
        tile.rows > kMaxRowsPerTile) {
      Fail(line, column + static_cast<int>(colon),
           fmt::format("tile length \":{}\" must be a whole number of rows from 1 to {}", rowsText, kMaxRowsPerTile));
      return;
    }
  }
  // The inclusive bound makes a trailing slash visible: "C4/" has an empty second step, which
  // ReadKey reports as a missing note. The loop over notes does the same for "C4+".
  for (std::size_t start = 0; start <= body.size();) {
    const auto slash = std::min(body.find('/', start), body.size());
    const std::string_view step = body.substr(start, slash - start);
    const int stepColumn = column + static_cast<int>(start);
    std::vector<int>& keys = tile.steps.emplace_back();
    if (step == "-") {
      if (tile.steps.size() == 1) Fail(line, stepColumn, "a tile must start with a note; \"-\" only lets notes ring on");
    } else {
      for (std::size_t noteStart = 0; noteStart <= step.size();) {
        const auto joint = std::min(step.find_first_of("+&", noteStart), step.size());
        // "+" and "&" both join notes of a step, but a single "&" anywhere marks the whole tile as
        // double.
        if (joint < step.size() && step[joint] == '&') tile.isDouble = true;
        if (const auto key = ReadKey(step.substr(noteStart, joint - noteStart), line, stepColumn + static_cast<int>(noteStart))) {
          keys.push_back(*key);
        }
        noteStart = joint + 1;
      }
      if (keys.size() > kMaxNotesPerStep) {
        Fail(line, stepColumn, fmt::format("more than {} notes at once", kMaxNotesPerStep));
      }
    }
    start = slash + 1;
  }
  if (tile.steps.size() > kMaxStepsPerTile) {
    Fail(line, column, fmt::format("more than {} steps in one tile", kMaxStepsPerTile));
  }
  // rows_ does not include this tile yet, so its length is added for the test; a song of exactly
  // kMaxSongRows still fits.
  if (score_.tiles.size() >= kMaxTiles || rows_ + tile.rows > kMaxSongRows) {
    Fail(line, column, fmt::format("the song is longer than {} tiles or an hour", kMaxTiles));
  }
  // Comparing the counts catches a failure in any step or note, and such a tile is left out whole.
  // Once the list is full the count stops growing, which does no harm because Read refuses the
  // score anyway.
  if (errors_.size() != errorsBefore) return;
  rows_ += tile.rows;
  score_.tiles.push_back(std::move(tile));
}

std::optional<int> ScoreReader::ReadKey(std::string_view name, int line, int column) {
  if (name.empty()) {
    Fail(line, column, "a note is missing here (two joints in a row?)");
    return std::nullopt;
  }
  const std::optional<int> key = KeyOfNoteName(name);
  if (!key) {
    Fail(line, column, fmt::format("\"{}\" is not a note: write a letter A-G, an optional # or b and an octave, "
                                   "like C4, F#3 or Bb2", name));
    return std::nullopt;
  }
  // Turning the key back into a name means the checks below see the name NoteNameOfKey gives, not
  // the author's spelling.
  const std::string clip = NoteNameOfKey(*key);
  if (RoleOfName(clip) != NoteRole::Sound || !HasClip(clip)) {
    Fail(line, column, fmt::format("\"{}\" cannot sound: the game plays keys from C1 to C8 (octave 0 names end in "
                                   "0, which the game reads as tile heads)", name));
    return std::nullopt;
  }
  return key;
}

void ScoreReader::Fail(int line, int column, std::string_view message) {
  // Past the limit messages are dropped, which also keeps a text cut short by the limit from being
  // blamed for missing headers.
  if (errors_.size() >= kMaxErrors) return;
  errors_.push_back(line > 0 ? fmt::format("{}:{}:{}: {}", source_, line, column, message)
                             : fmt::format("{}: {}", source_, message));
}

}  // namespace tools
