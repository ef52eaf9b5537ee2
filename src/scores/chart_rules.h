#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a chart must hold for the game to play it well; shared by the score
// compiler (which only writes such charts) and the chart linter (which checks them).
// The rules the game itself refuses a chart for are in charts/chart_rules.h.
namespace tools {

// One board row is 0.25 s of chart time; times are kept in whole milliseconds,
// since the game rounds every chart time to 3 decimals.
inline constexpr std::int64_t kRowMs = 250;

// Head names the compiler writes: one for single and long tiles, one for
// double tiles (the game also reads F0 as a double head). C-1 marks a tier point.
inline constexpr std::string_view kSingleHeadName = "C0";
inline constexpr std::string_view kDoubleHeadName = "D0";
inline constexpr std::string_view kOtherDoubleHeadName = "F0";
inline constexpr std::string_view kTierMarkerName = "C-1";
inline constexpr int kTierPointCount = 3;

// A song of the song list lasts from half a minute to four minutes of chart time
// (a pass at the normal tempo): shorter ones end before the tiers mean
// anything, longer ones tire the hand.
inline constexpr std::int64_t kMinSongMs = 30'000;
inline constexpr std::int64_t kMaxSongMs = 240'000;

// How the game reads a note by its name alone.
enum class NoteRole { Head, TierMarker, Sound };
NoteRole RoleOfName(std::string_view name);

// A header value: normal then rush tempo ("bpm"), or their increments ("PPQ").
struct TempoPair {
  int normal = 0;
  int rush = 0;
};

// Reads a header value as the game does: split at every comma, exactly two
// parts, each a base-10 integer with blanks around it allowed. Nothing, with
// `error` saying why, when the game would not read it as written.
std::optional<TempoPair> ParseTempoPair(std::string_view text, std::string& error);
std::string FormatTempoPair(const TempoPair& pair);

// Why the pair is not playable, or empty when it is (the game's own rule).
std::string BpmRangeProblem(const TempoPair& bpm);
std::string IncrementRangeProblem(const TempoPair& increments);

// Chart seconds to milliseconds, halves to even like the game's rounding;
// `seconds` must be finite and within an hour or so.
std::int64_t ToChartMs(double seconds);
// Milliseconds as chart seconds with exactly 3 decimals: 1250 gives "1.250".
std::string FormatChartSeconds(std::int64_t ms);

}  // namespace tools
