#pragma once
#include <string>

#include <fmt/format.h>

// The rules a chart must meet to be played through, in one place: the chart
// reader refuses a chart that breaks one, and the chart linter reports it, in
// the same words.
namespace chart_rules {

// Playable tempos: slower rows bore, faster ones outrun a finger. A tier point
// may raise the tempo by at most kMaxIncrement.
inline constexpr int kMinBpm = 60;
inline constexpr int kMaxBpm = 400;
inline constexpr int kMinIncrement = 0;
inline constexpr int kMaxIncrement = 50;

// Note times and lengths, and track lengths, in chart seconds.
inline constexpr double kMaxSeconds = 3600;

// A song is one track: the game files every played track's tiles into one
// board, so a second one stacks its tiles onto the first one's rows.
inline constexpr int kPlayedTrackCount = 1;

namespace detail {
inline std::string RangeProblem(int normal, int rush, int min, int max, const char* unit) {
  for (const auto& [value, which] : {std::pair{normal, "normal"}, std::pair{rush, "rush"}}) {
    if (value < min || value > max) {
      return fmt::format("the {} value {} is outside the playable {}-{} {}", which, value, min, max, unit);
    }
  }
  return {};
}
}  // namespace detail

// Why the header's normal and rush tempo ("bpm") are not playable, or empty.
inline std::string BpmRangeProblem(int normal, int rush) {
  return detail::RangeProblem(normal, rush, kMinBpm, kMaxBpm, "bpm");
}
// Why the tempo increments per tier point ("PPQ") are not playable, or empty.
inline std::string IncrementRangeProblem(int normal, int rush) {
  return detail::RangeProblem(normal, rush, kMinIncrement, kMaxIncrement, "bpm per tier point");
}

// Why a chart with `played` tracks of a positive "duration" cannot be played, or empty.
inline std::string PlayedTracksProblem(int played) {
  if (played < kPlayedTrackCount) {
    return "no track with a positive \"duration\": the game skips the others and has nothing to play";
  }
  if (played > kPlayedTrackCount) {
    return fmt::format("{} tracks with a positive \"duration\": the game plays one; merge their notes into one track",
                       played);
  }
  return {};
}

}  // namespace chart_rules
