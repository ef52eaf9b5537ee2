/*
 * Turns a parsed MIDI file into score text, with a report of what was changed or left out.
 * ImportMidiFile reads the file and calls ImportMidi, which checks the options, picks the melody,
 * snaps notes to a grid of steps and folds them into the key range. ScoreDraft then cuts the
 * sorted notes into tiles at melody notes and writes them. Grid positions are units, one step
 * each, counted from tick 0 of the file. The finished text is read back by ScoreReader before it
 * is returned, so the import fails if the score is not readable.
 */
#include "scores/midi_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "charts/chart_rules.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "scores/note_name.h"
#include "scores/score_reader.h"

namespace tools {
namespace {

// Counted from 0 like MidiNote::channel, so reports print it as channel 10.
constexpr int kPercussionChannel = 9;
constexpr int kLowestKey = 48;   // C3: the shipped songs keep to C3-C6
constexpr int kHighestKey = 84;  // C6
constexpr int kBarsPerLine = 4;
// Holds when no tempo event comes at or before the melody's start; it equals MidiTempo's 500000
// microseconds.
constexpr double kDefaultQuarterBpm = 120;

std::string NoteValueName(int rowNote) {
  switch (rowNote) {
    case 1: return "whole note";
    case 2: return "half note";
    case 4: return "quarter note";
    case 8: return "eighth note";
    case 16: return "sixteenth note";
    default: return fmt::format("1/{} note", rowNote);
  }
}

// Which notes form the melody part, and how the report names it.
struct MelodyPart {
  // An unset track or channel sets no limit; when both are set, a note must match both.
  std::optional<int> track;    // 0-based
  std::optional<int> channel;  // 0-based
  std::string name;
  bool Holds(const MidiNote& note) const {
    return (!track || note.track == *track) && (!channel || note.channel == *channel);
  }
};

// Numbers are printed from 1 while the fields count from 0: track 0 named Piano with channel 3
// gives track 1 "Piano", channel 4. The track must be a valid index into trackNames.
std::string PartName(const MidiFile& file, std::optional<int> track, std::optional<int> channel) {
  std::string name;
  if (track) {
    name = fmt::format("track {}", *track + 1);
    if (!file.trackNames[*track].empty()) name += fmt::format(" \"{}\"", file.trackNames[*track]);
  }
  if (channel) name += fmt::format("{}channel {}", name.empty() ? "" : ", ", *channel + 1);
  return name;
}

// The part with the highest notes on average: tracks in a format 1 file, channels in format 0.
std::optional<MelodyPart> HighestPart(const MidiFile& file) {
  // A format 0 file has a single track, so its parts can be told apart by channel alone.
  std::map<int, std::pair<double, int>> sums;  // part -> key sum, count
  for (const MidiNote& note : file.notes) {
    // Percussion keys stand for drums rather than pitches and would distort the average.
    if (note.channel == kPercussionChannel) continue;
    auto& [sum, count] = sums[file.format == 0 ? note.channel : note.track];
    sum += note.key;
    ++count;
  }
  if (sums.empty()) return std::nullopt;
  // Averages are compared, not totals, so a part with many low notes does not win. An entry exists
  // only once a note was counted, so no count is 0. On a tie the lower part number wins.
  const auto best = std::max_element(sums.begin(), sums.end(), [](const auto& a, const auto& b) {
    return a.second.first / a.second.second < b.second.first / b.second.second;
  });
  MelodyPart part;
  (file.format == 0 ? part.channel : part.track) = best->first;
  part.name = PartName(file, part.track, part.channel);
  return part;
}

// Where a tick lies in the music, for the report.
class Position {
 public:
  // The file's earliest meter is used for the whole song, or 4/4 when there is none; later meter
  // changes do not move the bars. At 480 ticks per quarter, 6/8 gives beats of 480 * 4 / 8 = 240
  // ticks and bars of 1440.
  Position(const MidiFile& file) : ticksPerQuarter_(file.ticksPerQuarter) {
    const MidiMeter meter = file.meters.empty() ? MidiMeter{} : file.meters.front();
    beatTicks_ = ticksPerQuarter_ * 4.0 / meter.denominator;
    barTicks_ = beatTicks_ * meter.numerator;
  }
  // Bars and beats count from 1. With 6/8 at 480 ticks per quarter, tick 1700 is in the second
  // bar, 260 ticks in, which is past one beat of 240: bar 2 beat 2.
  std::string Of(std::int64_t tick) const {
    const auto bar = static_cast<std::int64_t>(std::floor(static_cast<double>(tick) / barTicks_));
    const auto beat = static_cast<int>(std::floor((static_cast<double>(tick) - bar * barTicks_) / beatTicks_));
    return fmt::format("bar {} beat {} (tick {})", bar + 1, beat + 1, tick);
  }
  double BarTicks() const { return barTicks_; }

 private:
  int ticksPerQuarter_;
  double beatTicks_ = 0;
  double barTicks_ = 0;
};

// A note on the fine grid, with its key folded into the game's range.
struct GridNote {
  // The step's number from tick 0 of the file, not from the start of the song.
  std::int64_t unit = 0;
  int key = 0;
  bool melody = false;
  // Points into the file's note list, which must stay unchanged while grid notes are in use. It
  // keeps the original key and tick for the report.
  const MidiNote* source = nullptr;
};

// Names the note as it was in the file, before snapping and folding, so that the user can find it
// there.
std::string Describe(const MidiNote& note, const Position& position) {
  return fmt::format("{} (track {}, channel {}) at {}", NoteNameOfKey(note.key), note.track + 1, note.channel + 1,
                     position.Of(note.startTick));
}

// Gives the first problem found, or an empty text. It must run before the rest of the import,
// which uses the track number as an index and divides by rowNote and stepsPerRow.
std::string ProblemOfOptions(const MidiFile& file, const MidiImportOptions& options) {
  if (options.melodyTrack && (*options.melodyTrack < 1 || *options.melodyTrack > static_cast<int>(file.trackNames.size())))
    return fmt::format("there is no track {}: the file has {}", *options.melodyTrack, file.trackNames.size());
  if (options.melodyChannel && (*options.melodyChannel < 1 || *options.melodyChannel > 16))
    return fmt::format("channel {} does not exist: channels are 1 to 16", *options.melodyChannel);
  // A power of two has a single bit set, so n & (n - 1) is 0: 8 & 7 is 0, while 12 & 11 is 8 and
  // is refused.
  if (options.rowNote < 1 || options.rowNote > 64 || (options.rowNote & (options.rowNote - 1)) != 0)
    return fmt::format("a row of a 1/{} note: the row's note value is 1, 2, 4, 8, 16, 32 or 64", options.rowNote);
  if (options.stepsPerRow < 1 || options.stepsPerRow > 8)
    return fmt::format("{} steps a row: from 1 to 8", options.stepsPerRow);
  if (options.title.empty() || options.composer.empty()) return "a score needs a title and a composer";
  // One above the step limit is allowed on purpose: no step can hold that many notes, so this
  // value turns double tiles off.
  if (options.doubleFrom < 2 || options.doubleFrom > static_cast<int>(ScoreReader::kMaxNotesPerStep) + 1)
    return fmt::format("double tiles from {} notes: from 2 to {}", options.doubleFrom, ScoreReader::kMaxNotesPerStep + 1);
  return "";
}

// One tile on its way to text: rows long, its notes by step, melody notes first.
struct DraftTile {
  // In units from tick 0, like GridNote::unit, so a note's place in the tile is the difference of
  // the two.
  std::int64_t startUnit = 0;
  int rows = 1;
  std::vector<GridNote> notes;
};

class ScoreDraft {
 public:
  // The file, options and report are held by reference and must outlive the draft; the report is
  // added to while tiles are cut and written.
  ScoreDraft(const MidiFile& file, const MidiImportOptions& options, std::vector<std::string>& report)
      : file_(file), options_(options), report_(report), position_(file) {}

  std::string Write(const std::vector<GridNote>& notes, std::int64_t endUnit, const std::string& melodyName);

 private:
  std::vector<DraftTile> CutTiles(const std::vector<GridNote>& notes, std::int64_t endUnit);
  std::string TileText(const DraftTile& tile);
  bool StartsBar(std::int64_t unit) const;

  const MidiFile& file_;
  const MidiImportOptions& options_;
  std::vector<std::string>& report_;
  Position position_;
};

// The length of one step in ticks. At 480 ticks per quarter, eighth-note rows and 2 steps a row it
// is 480 * 4 / 8 / 2 = 120. It is a double because it need not be whole: sixteenth-note rows with
// 7 steps give about 17.14.
double UnitTicks(const MidiFile& file, const MidiImportOptions& options) {
  return file.ticksPerQuarter * 4.0 / options.rowNote / options.stepsPerRow;
}

// Bars follow the file's own bar lines, whatever note the song starts on. The small tolerance is
// needed because a step length may be a fraction; an exact comparison could miss a bar line.
bool ScoreDraft::StartsBar(std::int64_t unit) const {
  const double tick = static_cast<double>(unit) * UnitTicks(file_, options_);
  const double bars = tick / position_.BarTicks();
  return std::abs(bars - std::round(bars)) < 1e-6;
}

// Expects notes in sorted order with a melody note first, and endUnit a whole number of rows after
// it. Each melody note on a row line opens a tile that lasts until the next such note; other notes
// fall inside the tile that is open at their time.
std::vector<DraftTile> ScoreDraft::CutTiles(const std::vector<GridNote>& notes, std::int64_t endUnit) {
  const int steps = options_.stepsPerRow;
  const std::int64_t origin = notes.front().unit;
  std::set<std::int64_t> starts;  // tile starts: melody notes on a row line
  for (const GridNote& note : notes) {
    // Rows are counted from the first note. With 2 steps a row and a first note at unit 5, a
    // melody note at 9 starts a tile, while one at 8 lies between rows and becomes a later step.
    // The set merges the notes of a chord into one start.
    if (note.melody && (note.unit - origin) % steps == 0) starts.insert(note.unit);
  }
  std::vector<DraftTile> tiles;
  for (auto it = starts.begin(); it != starts.end(); ++it) {
    const std::int64_t end = std::next(it) == starts.end() ? endUnit : *std::next(it);
    // A tile holds at most 32 rows: a longer one goes on as a new tile.
    for (std::int64_t start = *it; start < end; start += ScoreReader::kMaxRowsPerTile * steps) {
      // The pieces differ by whole rows, so the division below leaves no remainder. A stretch of
      // 70 rows becomes tiles of 32, 32 and 6 rows.
      const std::int64_t stop = std::min<std::int64_t>(end, start + ScoreReader::kMaxRowsPerTile * steps);
      tiles.push_back({start, static_cast<int>((stop - start) / steps), {}});
    }
  }
  // Notes and tiles are both in time order, so one forward pass is enough. The first tile starts
  // at the first note, so no note comes before it.
  std::size_t tile = 0;
  for (const GridNote& note : notes) {
    while (tile + 1 < tiles.size() && tiles[tile + 1].startUnit <= note.unit) ++tile;
    tiles[tile].notes.push_back(note);
  }
  // Going forward matters: the previous tile has a first note by now, even if that note was itself
  // added here, so a stretch over several tiles is filled piece by piece.
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    DraftTile& split = tiles[i];
    if (!split.notes.empty() && split.notes.front().unit == split.startUnit) continue;
    // Only a held note cut at 32 rows starts with nothing: it is struck again.
    GridNote again = tiles[i - 1].notes.front();
    report_.push_back(fmt::format("struck again: {} held from {}, at {}: a tile is at most {} rows long",
                                  NoteNameOfKey(again.key), position_.Of(again.source->startTick),
                                  position_.Of(std::llround(static_cast<double>(split.startUnit) * UnitTicks(file_, options_))),
                                  ScoreReader::kMaxRowsPerTile));
    // Only the grid position changes; `source` still names the original note. Inserting at the
    // front keeps it the leading note of the tile.
    again.unit = split.startUnit;
    split.notes.insert(split.notes.begin(), again);
  }
  return tiles;
}

// Writes steps split by slashes, then the row count. The step count is the smallest that puts each
// note exactly on a step: with 2 rows of 2 steps and notes X and Y at units 0 and 2, the common
// divisor of 4, 0 and 2 is 2, so there are 4 / 2 = 2 steps and the text is X/Y:2.
std::string ScoreDraft::TileText(const DraftTile& tile) {
  const std::int64_t units = static_cast<std::int64_t>(tile.rows) * options_.stepsPerRow;
  std::int64_t gcd = units;
  for (const GridNote& note : tile.notes) gcd = std::gcd(gcd, note.unit - tile.startUnit);
  std::int64_t stepCount = units / gcd;
  const bool coarser = stepCount > static_cast<std::int64_t>(ScoreReader::kMaxStepsPerTile);
  // If the exact grid is too fine, the largest step count within the limit that divides the tile's
  // units is taken. The search always ends, at 1 at the latest.
  if (coarser) {
    stepCount = static_cast<std::int64_t>(ScoreReader::kMaxStepsPerTile);
    while (units % stepCount != 0) --stepCount;
  }
  std::vector<std::vector<int>> steps(static_cast<std::size_t>(stepCount));
  for (const GridNote& note : tile.notes) {
    const double exact = static_cast<double>(note.unit - tile.startUnit) * static_cast<double>(stepCount) / units;
    // Rounding can land one past the end, so the last step is the limit: unit 7 of 8 on 4 steps is
    // 3.5, rounds to 4 and is put on step 3.
    const auto step = std::min<std::int64_t>(stepCount - 1, std::llround(exact));
    if (coarser && std::abs(exact - static_cast<double>(step)) > 1e-9) {
      report_.push_back(fmt::format("moved: {} to step {} of the tile's {}: a tile of {} rows has at most {} steps",
                                    Describe(*note.source, position_), step + 1, stepCount, tile.rows,
                                    ScoreReader::kMaxStepsPerTile));
    }
    std::vector<int>& keys = steps[static_cast<std::size_t>(step)];
    // Two notes can share a key after folding, as 96 becomes 84 beside a real 84, or after moving
    // to a coarser step. The first one stays, and at equal times that is the melody's.
    if (std::find(keys.begin(), keys.end(), note.key) != keys.end()) {
      report_.push_back(fmt::format("dropped: {}, sounding as {}: the same key already starts there",
                                    Describe(*note.source, position_), NoteNameOfKey(note.key)));
    } else if (keys.size() == ScoreReader::kMaxNotesPerStep) {
      report_.push_back(fmt::format("dropped: {}: more than {} notes would start together",
                                    Describe(*note.source, position_), ScoreReader::kMaxNotesPerStep));
    } else {
      keys.push_back(note.key);
    }
  }
  // Counted after repeated and surplus keys are dropped, so only notes that are really written in
  // the first step make a double.
  const bool isDouble = static_cast<int>(steps.front().size()) >= options_.doubleFrom;
  // A coarser grid can pull later notes into the first step and leave the rest empty. X/-/- is
  // then written as X, which sounds the same because a note rings to the tile's end when no step
  // follows it.
  while (steps.size() > 1 && std::all_of(steps.begin() + 1, steps.end(), [](const auto& keys) { return keys.empty(); })) {
    steps.resize(1);
  }
  std::string text;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    if (s > 0) text += '/';
    if (steps[s].empty()) text += '-';
    for (std::size_t k = 0; k < steps[s].size(); ++k) {
      // The ampersand between the first two notes of the first step marks a double tile; further
      // notes are joined with a plus, as in X&Y+Z.
      if (k > 0) text += (isDouble && s == 0 && k == 1) ? '&' : '+';
      text += NoteNameOfKey(steps[s][k]);
    }
  }
  if (tile.rows > 1) text += fmt::format(":{}", tile.rows);
  return text;
}

std::string ScoreDraft::Write(const std::vector<GridNote>& notes, std::int64_t endUnit, const std::string& melodyName) {
  // The tempo must already be filled in; ImportMidi does this by passing resolved options.
  const TempoPair bpm = *options_.bpm;
  std::string text = fmt::format("# {}, imported by lumo-midi from {}.\n", options_.title, options_.source);
  text += fmt::format("# Melody: {}; one row = one {}, up to {} steps a row.\n", melodyName,
                      NoteValueName(options_.rowNote), options_.stepsPerRow);
  text += fmt::format("title {}\ncomposer {}\nbpm {},{}\nppq {},{}\n\n", options_.title, options_.composer, bpm.normal,
                      bpm.rush, options_.ppq.normal, options_.ppq.rush);
  int barsOnLine = 0;
  bool lineOpen = false;
  for (const DraftTile& tile : CutTiles(notes, endUnit)) {
    // No tile is open at the very start, so the text does not begin with a bar mark. A bar line
    // that falls inside a tile gets no mark and is not counted.
    if (lineOpen && StartsBar(tile.startUnit)) {
      // With a tile on each bar line, bars 2, 3 and 4 are set off by a mark and the fifth opens a
      // new line.
      if (++barsOnLine == kBarsPerLine) {
        text += '\n';
        barsOnLine = 0;
        lineOpen = false;
      } else {
        text += " |";
      }
    }
    if (lineOpen) text += ' ';
    text += TileText(tile);
    lineOpen = true;
  }
  return text + '\n';
}

// Finds the one tempo of the chart. originTick is where the melody's first note starts in the
// file, so a change before it sets the tempo and one after it is only reported.
TempoPair TempoOf(const MidiFile& file, const MidiImportOptions& options, std::int64_t originTick,
                  std::vector<std::string>& report, const Position& position) {
  double quarterBpm = kDefaultQuarterBpm;
  // The list is in tick order, so the last assignment is the latest tempo at or before the start.
  for (const MidiTempo& tempo : file.tempos) {
    if (tempo.tick <= originTick) quarterBpm = 60e6 / tempo.microsPerQuarter;
  }
  for (const MidiTempo& tempo : file.tempos) {
    if (tempo.tick > originTick) {
      report.push_back(fmt::format("tempo change to {:.0f} quarter notes a minute at {} left out: a chart keeps one "
                                   "tempo, rising only at its tier points", 60e6 / tempo.microsPerQuarter,
                                   position.Of(tempo.tick)));
    }
  }
  // A tempo given by the user wins, but only after the left-out changes have been reported.
  if (options.bpm) return *options.bpm;
  // With a row worth an eighth note, bpm is the quarter-note tempo.
  const int exact = static_cast<int>(std::lround(quarterBpm * options.rowNote / 8.0));
  // At 120 quarter notes a minute, eighth-note rows give 120, sixteenth-note rows 240 and
  // quarter-note rows 60. The result is held within the game's limits, and the report says so when
  // that changed it.
  const int normal = std::clamp(exact, chart_rules::kMinBpm, chart_rules::kMaxBpm);
  // The rush tempo is a quarter faster, up to the maximum: 120 gives 150.
  const TempoPair bpm{normal, std::min(chart_rules::kMaxBpm, static_cast<int>(std::lround(normal * 1.25)))};
  report.push_back(fmt::format("tempo: {:.0f} quarter notes a minute, one row = one {}: bpm {}{}", quarterBpm,
                               NoteValueName(options.rowNote), FormatTempoPair(bpm),
                               exact == normal ? "" : fmt::format(" (the file's {} is outside {}-{})", exact, chart_rules::kMinBpm, chart_rules::kMaxBpm)));
  return bpm;
}

}  // namespace

// Lists what the user can choose a melody from, with tracks and channels numbered from 1 as the
// import options expect them.
std::string DescribeMidi(const MidiFile& file) {
  std::string text = fmt::format("format {}, {} ticks per quarter note, {} tracks\n", file.format, file.ticksPerQuarter,
                                 file.trackNames.size());
  std::map<std::pair<int, int>, std::vector<int>> parts;  // track, channel -> keys
  for (const MidiNote& note : file.notes) parts[{note.track, note.channel}].push_back(note.key);
  for (const auto& [part, keys] : parts) {
    // An entry is made together with its first key, so the list is never empty and both iterators
    // can be read.
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    text += fmt::format("  {}: {} notes, {} to {}{}\n", PartName(file, part.first, part.second), keys.size(),
                        NoteNameOfKey(*low), NoteNameOfKey(*high), part.second == kPercussionChannel ? " (percussion)" : "");
  }
  for (const MidiTempo& tempo : file.tempos) {
    text += fmt::format("  tempo {:.1f} quarter notes a minute from tick {}\n", 60e6 / tempo.microsPerQuarter, tempo.tick);
  }
  for (const MidiMeter& meter : file.meters) {
    text += fmt::format("  meter {}/{} from tick {}\n", meter.numerator, meter.denominator, meter.tick);
  }
  return text;
}

// On failure `error` holds the reason and nothing is returned, including the report gathered so
// far. On success `error` is empty.
std::optional<MidiImport> ImportMidi(const MidiFile& file, const MidiImportOptions& options, std::string& error) {
  error = ProblemOfOptions(file, options);
  if (!error.empty()) return std::nullopt;
  MidiImport result;
  std::vector<std::string>& report = result.report;
  // The reader's warnings come first, followed by the import's own changes in the order they
  // happen.
  report = file.warnings;
  const Position position(file);

  MelodyPart melody;
  if (options.melodyTrack || options.melodyChannel) {
    // The options count from 1, the notes from 0.
    if (options.melodyTrack) melody.track = *options.melodyTrack - 1;
    if (options.melodyChannel) melody.channel = *options.melodyChannel - 1;
    melody.name = PartName(file, melody.track, melody.channel);
  } else if (auto highest = HighestPart(file)) {
    melody = *highest;
    report.push_back(fmt::format("melody: {}, the highest part (choose another with --track or --channel)", melody.name));
  }
  // Going on needs at least one melody note: the song starts there, and the code below takes the
  // first note without asking whether there is one.
  if (std::none_of(file.notes.begin(), file.notes.end(), [&](const MidiNote& note) { return melody.Holds(note); })) {
    error = melody.name.empty() ? "the file has no notes" : fmt::format("{} has no notes to make the melody of", melody.name);
    return std::nullopt;
  }

  const double unitTicks = UnitTicks(file, options);
  // Rounds to the nearest step. With steps of 120 ticks, tick 250 is 2.08 steps and goes to unit
  // 2, tick 240, which is reported as a move.
  const auto unitOf = [&](std::int64_t tick) -> std::int64_t { return std::llround(static_cast<double>(tick) / unitTicks); };
  std::vector<GridNote> notes;
  std::int64_t endUnit = 0;
  for (const MidiNote& note : file.notes) {
    // Percussion is left out unless it belongs to the chosen melody part.
    if (note.channel == kPercussionChannel && !melody.Holds(note)) {
      report.push_back(fmt::format("dropped: {}: percussion has no piano key", Describe(note, position)));
      continue;
    }
    GridNote grid{unitOf(note.startTick), note.key, melody.Holds(note), &note};
    // Turned back into a whole tick before comparing, so a note at tick 17 on a step of 17.14
    // ticks is not reported as moved.
    const std::int64_t tick = std::llround(static_cast<double>(grid.unit) * unitTicks);
    if (tick != note.startTick) {
      report.push_back(fmt::format("moved: {} to tick {}, the nearest step ({} a row)", Describe(note, position), tick,
                                   options.stepsPerRow));
    }
    while (grid.key < kLowestKey) grid.key += 12;
    while (grid.key > kHighestKey) grid.key -= 12;
    // Folding moves by whole octaves, so the note keeps its name: 47 becomes 59 and 96 becomes 84.
    // The range spans three octaves, so a key raised into it cannot overshoot the top.
    if (grid.key != note.key) {
      report.push_back(fmt::format("moved: {} to {}: the game's songs keep to C3-C6", Describe(note, position),
                                   NoteNameOfKey(grid.key)));
    }
    // Even a note shorter than a step takes up one unit, so the song cannot end on the same unit
    // as its last note.
    endUnit = std::max({endUnit, unitOf(note.endTick), grid.unit + 1});  // the last notes ring to their end
    notes.push_back(grid);
  }
  // In time order; at one time the melody first, its highest note leading.
  std::stable_sort(notes.begin(), notes.end(), [](const GridNote& a, const GridNote& b) {
    // This order decides more than the look of the text: the first note leads its tile and is the
    // one struck again in long tiles, and when a step is full the later notes are dropped.
    if (a.unit != b.unit) return a.unit < b.unit;
    if (a.melody != b.melody) return a.melody;
    return a.melody ? a.key > b.key : a.key < b.key;
  });
  // The check above guarantees a match. After the erase, the first note is a melody note, which
  // CutTiles relies on for its first tile.
  const auto first = std::find_if(notes.begin(), notes.end(), [](const GridNote& note) { return note.melody; });
  for (auto it = notes.begin(); it != first; ++it) {
    report.push_back(fmt::format("dropped: {}: it comes before the melody's first note, where the song starts",
                                 Describe(*it->source, position)));
  }
  notes.erase(notes.begin(), first);
  // The end is rounded up to whole rows from here: with 2 steps a row, origin 4 and end 9, it
  // becomes 4 + (5 + 1) / 2 * 2 = 10.
  const std::int64_t origin = notes.front().unit;
  // The song ends on a row line.
  endUnit = origin + (endUnit - origin + options.stepsPerRow - 1) / options.stepsPerRow * options.stepsPerRow;

  // A copy holds the tempo that was found. The draft refers to it, so it has to live until the
  // text is written.
  MidiImportOptions resolved = options;
  resolved.bpm = TempoOf(file, options, notes.front().source->startTick, report, position);
  ScoreDraft draft(file, resolved, report);
  result.score = draft.Write(notes, endUnit, melody.name);

  ScoreReader reader;
  // The reader applies its own rules to the finished text, and its first error becomes the reason
  // for failure.
  if (!reader.Read(result.score, "the imported score")) {
    error = reader.Errors().front();
    return std::nullopt;
  }
  return result;
}

// Wraps ImportMidi for a file on disk and logs each failure with the path, so a caller need not
// report it again.
std::optional<MidiImport> ImportMidiFile(const std::filesystem::path& path, const MidiImportOptions& options) {
  // The cap is the reader's own limit, so an oversized file is turned away before it is parsed.
  const std::optional<std::string> bytes = engine::ReadFileCapped(path, MidiReader::kMaxBytes);
  if (!bytes) {
    engine::Debug::LogError(fmt::format("{}: cannot read the file (missing, unreadable or over {} bytes)", path.string(),
                                        MidiReader::kMaxBytes));
    return std::nullopt;
  }
  MidiReader reader;
  const std::optional<MidiFile> file = reader.Read(*bytes);
  if (!file) {
    engine::Debug::LogError(fmt::format("{}: {}", path.string(), reader.Error()));
    return std::nullopt;
  }
  MidiImportOptions named = options;
  // The source appears in the score's first comment line; the file name stands in when the caller
  // gave none.
  if (named.source.empty()) named.source = path.filename().string();
  std::string error;
  std::optional<MidiImport> import = ImportMidi(*file, named, error);
  if (!import) engine::Debug::LogError(fmt::format("{}: {}", path.string(), error));
  return import;
}

}  // namespace tools
