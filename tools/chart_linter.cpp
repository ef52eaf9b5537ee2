/*
 * Reads the text of a chart and lists what would stop the game from playing it as written, with
 * advice on how to put it right. Lint works from the outside in: the header, then each track,
 * whose notes are turned into milliseconds and walked in listed order. Unreadable text, a root
 * that is no object or missing tracks end the run early, while other problems let it go on so that
 * one run shows as many as possible. Findings go through Report into a member list that Lint
 * clears first, so one linter can be used again but not by two threads at once.
 */
#include "tools/chart_linter.h"

#include <algorithm>

#include <fmt/format.h>

#include "charts/chart_rules.h"
#include "engine/base/json_reader.h"
#include "scores/chart_rules.h"
#include "scores/note_name.h"

namespace tools {
namespace {

using chart_rules::kMaxSeconds;

std::string Seconds(std::int64_t ms) { return FormatChartSeconds(ms) + " s"; }

// RoleOfName also takes other names ending in "0" as heads. This picks out the ones meant as
// heads, so that LintNotes can warn about the rest.
bool IsHeadNameWritten(std::string_view name) {
  return name == kSingleHeadName || name == kDoubleHeadName || name == kOtherDoubleHeadName;
}

}  // namespace

// A track or note of -1 means the problem belongs to none, and that part is left out: track 0 and
// note 3 without a time give "source: track 0, note 3: message", and a problem of the whole chart
// gives "source: message". The note part opens with a comma, so a note needs its track.
std::string FormatLintProblem(std::string_view source, const LintProblem& problem) {
  std::string where;
  if (problem.track >= 0) where = fmt::format("track {}", problem.track);
  if (problem.note >= 0) where += fmt::format(", note {}", problem.note);
  if (problem.timeMs) where += " at " + Seconds(*problem.timeMs);
  return where.empty() ? fmt::format("{}: {}", source, problem.message)
                       : fmt::format("{}: {}: {}", source, where, problem.message);
}

std::vector<LintProblem> ChartLinter::Lint(std::string_view text) {
  problems_.clear();
  engine::JsonReader reader;
  const std::optional<nlohmann::json> root = reader.Parse(text, "JSON");
  if (!root) {
    Report(-1, -1, std::nullopt, fmt::format("not a readable chart ({}); fix the text there", reader.Error()));
    return problems_;
  }
  if (!root->is_object()) {
    Report(-1, -1, std::nullopt, "a chart is a JSON object with \"header\" and \"tracks\"");
    return problems_;
  }
  const auto header = root->find("header");
  // A missing header does not end the run, so problems in the tracks still show up in the same
  // list.
  if (header == root->end() || !header->is_object()) {
    Report(-1, -1, std::nullopt, "no \"header\" object; add \"header\": {\"bpm\": \"120,150\", \"PPQ\": \"5,5\"}");
  } else {
    LintHeaderValue(*header, "bpm", false);
    LintHeaderValue(*header, "PPQ", true);
  }
  const auto tracks = root->find("tracks");
  if (tracks == root->end() || !tracks->is_array()) {
    Report(-1, -1, std::nullopt, "no \"tracks\" array; add \"tracks\": [{\"duration\": ..., \"notes\": [...]}]");
    return problems_;
  }
  int played = 0;
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    // Counts the tracks the game would play, not those without problems; see the return value of
    // LintTrack.
    if (LintTrack((*tracks)[i], static_cast<int>(i))) ++played;
  }
  if (std::string tracksProblem = chart_rules::PlayedTracksProblem(played); !tracksProblem.empty()) {
    Report(-1, -1, std::nullopt, std::move(tracksProblem));
  }
  return problems_;
}

// Sets the flag for this one run, so that LintNotes also checks the length against the song
// limits, and clears it again so that a later Lint on the same object does not.
std::vector<LintProblem> ChartLinter::LintSong(std::string_view text) {
  checkSongLength_ = true;
  std::vector<LintProblem> problems = Lint(text);
  checkSongLength_ = false;
  return problems;
}

// `increments` chooses both the example shown in the messages and the range the pair must lie in:
// true for "PPQ", false for "bpm".
void ChartLinter::LintHeaderValue(const nlohmann::json& header, const char* member, bool increments) {
  const char* example = increments ? "5,5" : "120,150";
  const auto value = header.find(member);
  if (value == header.end() || !value->is_string()) {
    Report(-1, -1, std::nullopt, fmt::format("the header needs \"{}\" as a string like \"{}\"", member, example));
    return;
  }
  const std::string& text = value->get_ref<const std::string&>();
  std::string error;
  const std::optional<TempoPair> pair = ParseTempoPair(text, error);
  if (!pair) {
    Report(-1, -1, std::nullopt, fmt::format("header \"{}\" \"{}\" {}: the game cannot load the song as written; "
                                             "write two integers like \"{}\"", member, text, error, example));
    return;
  }
  // An empty text means the pair is in range. This point is reached only with two integers that
  // could be read, so a value gets either the parse message or the range message, not both.
  const std::string range = increments ? IncrementRangeProblem(*pair) : BpmRangeProblem(*pair);
  if (!range.empty()) Report(-1, -1, std::nullopt, fmt::format("header \"{}\" \"{}\": {}", member, text, range));
}

// Tells whether the track counts as played, not whether it is free of problems. A length of zero
// or less gives false without a report, while missing notes are reported and still give true.
bool ChartLinter::LintTrack(const nlohmann::json& track, int index) {
  if (!track.is_object()) {
    Report(index, -1, std::nullopt, "a track is an object with \"duration\" and \"notes\"");
    return false;
  }
  const auto duration = track.find("duration");
  // Negative lengths are let through on purpose: they are numbers the game can read, and the check
  // further down skips them quietly instead of reporting them as unreadable.
  const std::optional<double> seconds =
      duration == track.end() ? std::nullopt : engine::ReadDouble(*duration, -kMaxSeconds, kMaxSeconds);
  if (!seconds) {
    Report(index, -1, std::nullopt, fmt::format("\"duration\" must be a number of chart seconds up to {}; set it to "
                                                "the end of the last tile", kMaxSeconds));
    return false;
  }
  if (*seconds <= 0) return false;  // the game skips such a track, notes and all
  const auto notes = track.find("notes");
  if (notes == track.end() || !notes->is_array()) {
    Report(index, -1, std::nullopt, "no \"notes\" array");
    return true;
  }
  std::vector<std::optional<Note>> read;
  // A note that cannot be read stays in the list as an empty entry, so that the later notes keep
  // their index in the file and are reported under the right number.
  for (std::size_t i = 0; i < notes->size(); ++i) read.push_back(ReadNote((*notes)[i], index, static_cast<int>(i)));
  // The game reads the length as a 32-bit float, which holds multiples of 0.25 s exactly.
  LintNotes(read, ToChartMs(*seconds), index);
  return true;
}

// Stops at the first thing wrong with a note, so each note gets at most one report here. An empty
// result keeps it out of the checks in LintNotes.
std::optional<ChartLinter::Note> ChartLinter::ReadNote(const nlohmann::json& value, int track, int index) {
  if (!value.is_object()) {
    Report(track, index, std::nullopt, "a note is an object with \"name\", \"time\" and \"duration\"");
    return std::nullopt;
  }
  const auto name = value.find("name");
  if (name == value.end() || !name->is_string()) {
    Report(track, index, std::nullopt, "needs a \"name\" string (C0 for a tile head, C-1 for a tier point, or a key "
                                       "like C#4)");
    return std::nullopt;
  }
  Note note{name->get<std::string>()};
  // Time and duration follow the same rule, and the pointer in each pair says which field gets the
  // value. A missing member, one that is no number and one outside the range get the same message.
  for (const auto& [member, target] : {std::pair{"time", &note.time}, std::pair{"duration", &note.duration}}) {
    const auto found = value.find(member);
    const std::optional<double> seconds =
        found == value.end() ? std::nullopt : engine::ReadDouble(*found, 0.0, kMaxSeconds);
    if (!seconds) {
      Report(track, index, std::nullopt,
             fmt::format("\"{}\" needs \"{}\" as a number of chart seconds from 0 to {}", note.name, member, kMaxSeconds));
      return std::nullopt;
    }
    *target = ToChartMs(*seconds);
  }
  return note;
}

// Goes through the notes once, in the order listed. The nearest head above a note decides which
// tile it belongs to, whatever their times are, so most checks compare a note with that one tile.
void ChartLinter::LintNotes(const std::vector<std::optional<Note>>& notes, std::int64_t durationMs, int track) {
  struct Tile {
    std::int64_t time = 0;
    // The start plus whole rows, so it equals `time` when the head is shorter than one row.
    std::int64_t end = 0;
    bool hasTierPoint = false;
  };
  std::optional<Tile> tile;  // the tile of the nearest head listed so far
  // The latest end among all tiles, which need not be that of the head listed last.
  std::int64_t lastEnd = 0;
  int heads = 0;
  int tierPoints = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (!notes[i]) continue;
    const Note& note = *notes[i];
    const auto report = [&](std::string message) { Report(track, static_cast<int>(i), note.time, std::move(message)); };
    switch (RoleOfName(note.name)) {
      case NoteRole::Head: {
        ++heads;
        if (!IsHeadNameWritten(note.name)) {
          report(fmt::format("\"{}\" ends in \"0\", so the game reads it as a tile head: octave 0 cannot sound, so "
                             "move a sounding note up an octave, and name a head C0 (D0 for a double tile)", note.name));
        }
        if (note.time % kRowMs != 0) {
          // Integer division rounds down to the row before: with rows of 250 ms, a head at 1100
          // gives 1000, and the message offers 1000 and 1250.
          const std::int64_t before = note.time / kRowMs * kRowMs;
          report(fmt::format("the head is off the 0.25 s row grid, so its tile never appears; move it to {} or {}",
                             Seconds(before), Seconds(before + kRowMs)));
        }
        // The game's tile size: the length in rows, rounded to 3 decimals and truncated.
        const std::int64_t rows = note.duration / kRowMs;
        // Part of a row is dropped, so 600 ms counts as 2 rows and 200 ms as none.
        if (rows < 1) {
          report(fmt::format("the head lasts {}, less than one row: its tile has no height and never counts as "
                             "cleared; make it at least 0.250 s", Seconds(note.duration)));
        }
        // A start exactly at the previous end is fine: after a tile from 0 to 500 ms, a head at
        // 250 is reported and one at 500 is not.
        if (tile && note.time < tile->end) {
          report(fmt::format("the tile starts inside the one before it, which lasts until {}: the board moves past "
                             "it and the player fails on it; start it at {} or shorten the tile before",
                             Seconds(tile->end), Seconds(tile->end)));
        }
        // A head with problems still becomes the current tile, so the notes after it are judged
        // against it and not against an older tile.
        tile = Tile{note.time, note.time + rows * kRowMs, false};
        lastEnd = std::max(lastEnd, tile->end);
        break;
      }
      case NoteRole::TierMarker:
        // Counted even when misplaced, so the total checked at the end is the number listed, not
        // the number that score.
        ++tierPoints;
        if (note.name != kTierMarkerName) {
          report(fmt::format("\"{}\" ends in \"-1\", so the game reads it as a tier point, not a sound; give a "
                             "sounding note a clip name like C#4, and name tier points {}", note.name, kTierMarkerName));
        }
        // The three placement checks form a chain, so a tier point gets at most one of these
        // reports, possibly on top of the one about its name.
        if (!tile) {
          report("the tier point comes before the first tile head, so the game never reads it; list it right after "
                 "the head of its tile");
        } else if (note.time != tile->time) {
          report(fmt::format("the tier point is not at the time of its tile (the head listed before it is at {}): "
                             "the game counts no tier score for it; give it its tile's time, or list it after the "
                             "head at {}", Seconds(tile->time), Seconds(note.time)));
        } else if (tile->hasTierPoint) {
          report("a second tier point on the same tile gives only one tier score; move it to another tile");
        }
        if (tile) tile->hasTierPoint = true;
        break;
      case NoteRole::Sound:
        // The clip and the placement are checked separately, so one note can get both reports.
        if (!HasClip(note.name)) {
          report(fmt::format("\"{}\" has no clip: clips are named A0 to C8 with sharps written # (C#4, not Db4); "
                             "rename it", note.name));
        }
        if (!tile) {
          report("the note comes before the first tile head, so it belongs to no tile and never plays; list a head "
                 "before it");
        } else if (note.time < tile->time) {
          report(fmt::format("the note starts before its tile at {}, so it sounds late, at the touch; list it under "
                             "the tile where it starts", Seconds(tile->time)));
        } else if (tile->end > tile->time && note.time >= tile->end) {
          // Applies only to tiles with at least one row. A shorter head has already been reported,
          // and without that condition each note under it would be reported again as coming after
          // its end. A note exactly at the end counts as outside.
          report(fmt::format("the note starts after its tile ends at {}; list it under the tile where it starts, or "
                             "add a head for it", Seconds(tile->end)));
        }
        break;
    }
  }
  if (heads == 0) Report(track, -1, std::nullopt, "the track has no tile heads, so there is nothing to touch");
  if (tierPoints != kTierPointCount) {
    Report(track, -1, std::nullopt,
           fmt::format("{} tier point{}; the game needs exactly {} ({} notes at tile times: about a third of the way, "
                       "two thirds, and the last tile)", tierPoints, tierPoints == 1 ? "" : "s", kTierPointCount,
                       kTierMarkerName));
  }
  // Both limits are allowed lengths themselves.
  if (checkSongLength_ && (durationMs < kMinSongMs || durationMs > kMaxSongMs)) {
    Report(track, -1, std::nullopt,
           fmt::format("the song lasts {}; a song of the song list lasts {} to {}: {} it", Seconds(durationMs),
                       Seconds(kMinSongMs), Seconds(kMaxSongMs), durationMs < kMinSongMs ? "lengthen" : "shorten"));
  }
  // The length to suggest: the last tile's end, on the grid even when that tile is not.
  const std::int64_t suggested = (lastEnd + kRowMs - 1) / kRowMs * kRowMs;
  // The suggestion rounds the last end up to a whole row: with 250 ms rows, 1100 becomes 1250 and
  // 1000 stays 1000. An off-grid length is reported first and alone, because the comparison with
  // the last tile would suggest the same value.
  if (durationMs % kRowMs != 0) {
    Report(track, -1, std::nullopt,
           fmt::format("\"duration\" {} is not a multiple of 0.25 s, so every pass after the first drifts off the "
                       "row grid and its tiles never appear; set it to {}, the end of the last tile",
                       Seconds(durationMs), Seconds(suggested)));
  } else if (heads > 0 && durationMs != lastEnd) {
    // Reached only when there are heads; without any there is no tile end to compare with, and
    // that has been reported above. Times are whole milliseconds by now, so the comparison needs
    // no tolerance.
    Report(track, -1, std::nullopt,
           fmt::format("\"duration\" {} does not match the end of the last tile at {}: {}; set it to {}",
                       Seconds(durationMs), Seconds(lastEnd),
                       durationMs > lastEnd ? "every pass gets extra empty rows"
                                            : "the next pass starts before this one has ended",
                       Seconds(suggested)));
  }
}

// Keeps the list to kMaxProblems entries and one closing line. The first report past the limit
// adds that line in place of itself, which takes the size over the limit, so this and later
// reports are dropped.
void ChartLinter::Report(int track, int note, std::optional<std::int64_t> timeMs, std::string message) {
  if (problems_.size() == kMaxProblems) {
    problems_.push_back({-1, -1, std::nullopt, fmt::format("more than {} problems; fix these first", kMaxProblems)});
  }
  if (problems_.size() > kMaxProblems) return;
  problems_.push_back({track, note, timeMs, std::move(message)});
}

}  // namespace tools
