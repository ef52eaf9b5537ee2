/*
 * Turns a parsed JSON chart into a SongChart: first the two tempo pairs of the header, then for
 * each track its notes and the tiles made of them. The first step that fails records its problem
 * and place through Fail and stops the read. The chart is filled along the way, so after a false
 * result it may hold part of a song. Lanes and the split of double tiles are drawn at random.
 */
#include "charts/chart_reader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "charts/chart_rules.h"

namespace {

using chart_rules::kMaxSeconds;
using nlohmann::json;

// "D0" is a head, "C-1" a tier marker and "C4" a sound. The head test looks at the last character
// alone, so "C10" is a head as well.
bool IsHead(std::string_view name) { return name.ends_with("0"); }
bool IsTierMarker(std::string_view name) { return name.ends_with("-1"); }
bool IsDoubleHead(std::string_view name) { return name == "D0" || name == "F0"; }

// Note names are clip names; keeping them to these characters keeps them safe to log.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > ChartReader::kMaxNameBytes) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#' ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

// A base-10 integer with blanks around it; anything else reads as 0.
int ParseHeaderPart(std::string_view part) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = part.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return 0;
  part = part.substr(first, part.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus sign but no plus, so one is dropped first: " +120 " gives 120. The
  // number must also reach the very end of the text, so "12.5" gives 0, as does one too large for
  // an int.
  if (part.starts_with('+')) part.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  return ec == std::errc{} && end == part.data() + part.size() ? value : 0;
}

std::optional<double> ReadSeconds(const json& note, const char* member) {
  const auto value = note.find(member);
  if (value == note.end()) return std::nullopt;
  return engine::ReadDouble(*value, 0, kMaxSeconds);
}

std::string NoteWhere(std::size_t trackIndex, std::size_t noteIndex) {
  return fmt::format("track {}, note {}", trackIndex, noteIndex);
}

}  // namespace

// About 25,000 notes (four elements each), far past any song.
engine::JsonLimits ChartReader::Limits() {
  engine::JsonLimits limits;
  limits.maxBytes = 4u << 20;
  limits.maxDepth = 16;
  limits.maxElements = 100'000;
  return limits;
}

ChartReader::ChartReader(float singleKeyDuration, std::mt19937& random)
    : singleKeyDuration_(singleKeyDuration), random_(random) {}

// The result is false whatever the problem, so that a caller can record it and leave in one return
// statement.
bool ChartReader::Fail(std::string problem, std::string where) {
  problem_ = std::move(problem);
  where_ = std::move(where);
  return false;
}

bool ChartReader::Read(const json& root, SongChart& chart) {
  // Written as a negated range so that NaN is refused as well. It comes first because AddTiles
  // divides by this value.
  if (!(singleKeyDuration_ >= kMinRowSeconds && singleKeyDuration_ <= kMaxRowSeconds)) {
    return Fail(fmt::format("a row of {} s cannot be played", singleKeyDuration_));
  }
  if (!root.is_object()) return Fail("the chart is not a JSON object");
  const auto header = root.find("header");
  if (header == root.end() || !header->is_object()) return Fail("the chart has no \"header\"");
  if (!ReadTempoPair(*header, "bpm", chart.bpm, chart.rushBPM) ||
      !ReadTempoPair(*header, "PPQ", chart.bpmIncrementPerLoop, chart.rushBPMIncrementPerLoop)) {
    return false;
  }
  const auto tracks = root.find("tracks");
  if (tracks == root.end() || !tracks->is_array()) return Fail("the chart has no \"tracks\"");
  int played = 0;
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    if (!ReadTrack((*tracks)[i], i, chart, played)) return false;
  }
  std::string tracksProblem = chart_rules::PlayedTracksProblem(played);
  return tracksProblem.empty() || Fail(std::move(tracksProblem));
}

bool ChartReader::ReadTempoPair(const json& header, const char* member, int& normal, int& rush) {
  const auto value = header.find(member);
  if (value == header.end() || !value->is_string()) return Fail(fmt::format("the header has no \"{}\" text", member));
  const std::string_view text = value->get_ref<const std::string&>();
  // In "120,140,5" the first two parts are read and the rest is ignored; with no second comma,
  // substr takes all that is left.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return Fail(fmt::format("header \"{}\" holds one value, two are needed", member));
  const std::string_view second = text.substr(comma + 1);
  normal = ParseHeaderPart(text.substr(0, comma));
  rush = ParseHeaderPart(second.substr(0, second.find(',')));
  const std::string range = std::string_view(member) == "bpm" ? chart_rules::BpmRangeProblem(normal, rush)
                                                              : chart_rules::IncrementRangeProblem(normal, rush);
  return range.empty() || Fail(fmt::format("header \"{}\": {}", member, range));
}

bool ChartReader::ReadTrack(const json& track, std::size_t trackIndex, SongChart& chart, int& played) {
  const std::string where = fmt::format("track {}", trackIndex);
  if (!track.is_object()) return Fail("a track is not a JSON object", where);
  const auto duration = track.find("duration");
  // The whole range of double is let in here, so that a negative length reads as an empty track
  // below, while a missing or non-numeric one is an error.
  const auto seconds = duration == track.end() ? std::nullopt
                                               : engine::ReadDouble(*duration, -std::numeric_limits<double>::max(),
                                                                    std::numeric_limits<double>::max());
  if (!seconds) return Fail("a track has no \"duration\" number", where);
  if (*seconds > kMaxSeconds) return Fail(fmt::format("a track lasts more than {} s", kMaxSeconds), where);
  const float length = *seconds > 0 ? static_cast<float>(*seconds) : 0.0f;
  if (length <= 0) return true;  // an empty track by its length, whatever its notes
  if (++played > chart_rules::kPlayedTrackCount) return true;  // refused once all are counted

  // A 120 s track with rows of 0.5 s gives 122.5.
  chart.durationOfSong = SongChart::RoundNumber(length + singleKeyDuration_ * 5);  // five closing rows
  const auto notes = track.find("notes");
  if (notes == track.end() || !notes->is_array()) return Fail("a track has no \"notes\"", where);
  std::vector<Note> list;
  return ReadNotes(*notes, trackIndex, list) && AddTiles(list, trackIndex, chart);
}

bool ChartReader::ReadNotes(const json& notes, std::size_t trackIndex, std::vector<Note>& list) {
  list.reserve(notes.size());
  for (std::size_t j = 0; j < notes.size(); ++j) {
    const json& note = notes[j];
    const auto name = note.is_object() ? note.find("name") : note.end();
    // The tests run from left to right, so get_ref is reached only for a string; on another type
    // it would throw.
    if (!note.is_object() || name == note.end() || !name->is_string() ||
        !IsPlainName(name->get_ref<const std::string&>())) {
      return Fail(fmt::format("a note has no plain \"name\" of 1 to {} letters, digits, '#', '-' or '_'",
                              kMaxNameBytes),
                  NoteWhere(trackIndex, j));
    }
    const auto time = ReadSeconds(note, "time");
    const auto duration = ReadSeconds(note, "duration");
    if (!time || !duration) {
      // When the time was read, the duration is the one at fault; if both are bad, the time is
      // named.
      return Fail(fmt::format("a note's \"{}\" is not a number from 0 to {}", time ? "duration" : "time", kMaxSeconds),
                  NoteWhere(trackIndex, j));
    }
    Note& made = list.emplace_back();
    made.SetData(name->get<std::string>(), SongChart::RoundNumber(*time), SongChart::RoundNumber(*duration));
  }
  return true;
}

// Each head starts a tile that plays the sounding notes listed after it, up to
// the next head; tier markers in between are tier points.
bool ChartReader::AddTiles(const std::vector<Note>& list, std::size_t trackIndex, SongChart& chart) {
  int score = 0;
  // No note matches this start value, since times are read as 0 or more.
  double lastTierTime = -1;
  bool anyTile = false;
  std::size_t i = 0;
  while (i < list.size() && !IsHead(list[i].Key)) ++i;  // notes before the first head belong to no tile
  while (i < list.size()) {
    const Note& head = list[i];
    std::vector<Note> sounds;
    std::size_t j = i + 1;
    for (; j < list.size() && !IsHead(list[j].Key); ++j) {
      if (IsTierMarker(list[j].Key)) {
        chart.listUpgradePointOfTier.push_back(list[j].Time);
        lastTierTime = list[j].Time;
      } else {
        sounds.push_back(list[j]);
      }
    }
    // 1.5 s over rows of 0.5 s gives 3 rows. A fraction left after the rounding is cut off by the
    // cast below.
    const double rows = SongChart::RoundNumber(head.Duration / singleKeyDuration_);
    if (rows < 1) return Fail("a tile is shorter than one row", NoteWhere(trackIndex, i));
    const int size = static_cast<int>(rows);
    const bool isDouble = IsDoubleHead(head.Key);
    // A tile of 3 rows is worth 5, a double one 10. The check below subtracts worth from kMaxScore
    // because score + worth could overflow.
    const int worth = (2 * size - 1) * (isDouble ? 2 : 1);
    if (score > kMaxScore - worth) {
      return Fail(fmt::format("a track scores more than {}", kMaxScore), NoteWhere(trackIndex, i));
    }

    if (isDouble) {
      // The pair lies two lanes apart: lane 1 goes with 3, lane 3 with 1. Each sound goes to one
      // of the two by a coin flip, keeping its order, so one tile may end up with none.
      const int lane = chart.GetRandomRow(true, random_);
      std::vector<Note> first;
      std::vector<Note> second;
      std::uniform_int_distribution<int> coin(0, 1);
      for (Note& note : sounds) (coin(random_) == 1 ? second : first).push_back(std::move(note));
      chart.AddChordData(std::move(first), head.Time, size, lane, score);
      chart.AddChordData(std::move(second), head.Time, size, (lane + 2) % 4, score);
    } else {
      chart.AddChordData(std::move(sounds), head.Time, size, chart.GetRandomRow(false, random_), score);
    }
    // The marker may be listed under this head or an earlier one, since lastTierTime is kept
    // across heads. The exact comparison works because both times went through the same rounding.
    // The score is taken after this head's tiles were added.
    if (head.Time == lastTierTime) chart.listScoreByEachTier.push_back(score);
    anyTile = true;
    i = j;
  }
  if (!anyTile) return Fail("a track has no tile (no note name ends in 0)", fmt::format("track {}", trackIndex));
  return true;
}
