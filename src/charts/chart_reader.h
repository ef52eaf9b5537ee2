#pragma once
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "charts/note.h"
#include "charts/song_chart.h"
#include "engine/base/json_reader.h"

// Reads a chart's header and tracks into a SongChart: tempos, chords with their
// lanes, tier points and star scores. Everything the play session divides by,
// casts or counts on is checked here, so a chart that is read can be played.
class ChartReader {
 public:
  // Bounds past which a chart is refused rather than played; the rules the
  // chart linter checks too are in charts/chart_rules.h.
  static constexpr std::size_t kMaxNameBytes = 16;
  static constexpr int kMaxScore = std::numeric_limits<int>::max() / 4;  // crowns reach 3 × a star score
  static constexpr float kMinRowSeconds = 0.01f;
  static constexpr float kMaxRowSeconds = 60;
  // Caps for the JSON text of a chart.
  static engine::JsonLimits Limits();

  ChartReader(float singleKeyDuration, std::mt19937& random);

  // Fills `chart`, whose listPrevRow seeds the lanes; false with Problem() and
  // Where() set, `chart` then partly filled. Crown scores are not added here.
  bool Read(const nlohmann::json& root, SongChart& chart);
  const std::string& Problem() const { return problem_; }
  const std::string& Where() const { return where_; }  // may be empty

 private:
  bool Fail(std::string problem, std::string where = {});
  bool ReadTempoPair(const nlohmann::json& header, const char* member, int& normal, int& rush);
  bool ReadTrack(const nlohmann::json& track, std::size_t trackIndex, SongChart& chart, int& played);
  bool ReadNotes(const nlohmann::json& notes, std::size_t trackIndex, std::vector<Note>& list);
  bool AddTiles(const std::vector<Note>& list, std::size_t trackIndex, SongChart& chart);

  float singleKeyDuration_;
  std::mt19937& random_;
  std::string problem_;
  std::string where_;
};
