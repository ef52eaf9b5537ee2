// Chart parsing against reading its JSON alone, for the longest shipped chart and
// a generated chart of 20,000 notes. The whole chart read (limits, JSON, chords)
// should cost at most 1.5 × a bare nlohmann::json::parse of the same text: the
// counter vs_bare_parse is that ratio, both timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "charts/chart_reader.h"
#include "charts/song_parser.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace {

enum class Source { LongestShipped, Generated20000 };

// Adds up the notes of every track. Text that does not parse, or has no tracks array, counts as 0,
// and a track without notes adds nothing.
std::size_t NoteCount(const std::string& text) {
  const auto root = engine::JsonReader(ChartReader::Limits()).Parse(text, "count");
  std::size_t count = 0;
  if (root && root->contains("tracks") && (*root)["tracks"].is_array()) {
    for (const auto& track : (*root)["tracks"]) count += track.value("notes", nlohmann::json::array()).size();
  }
  return count;
}

// Picks the chart with the most notes, not the most bytes. The comparison is strict and starts at
// 0, so a file without notes is never chosen and the first of two equals stays. The result is
// empty when nothing qualifies.
std::string LongestShippedChart() {
  std::string longest;
  std::size_t most = 0;
  // With an error code, a missing folder makes the loop run zero times instead of throwing.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMO_SOURCE_DATA_DIR) + "/charts", ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (const std::size_t notes = NoteCount(text.str()); notes > most) {
      most = notes;
      longest = text.str();
    }
  }
  return longest;
}

// Tiles a row apart with two sounding notes each, a double tile in every five,
// and three tier points.
std::string GeneratedChart(int noteCount) {
  std::string notes;
  int written = 0;
  // The count is checked between tiles, so the last tile may overshoot. For 20,000: three notes a
  // tile plus the three tier points give 19,998 after 6,665 tiles, so one more tile is written and
  // the chart ends with 20,001. That tile starts at 1666.25, inside the track's duration of 2000.
  for (int tile = 0; written < noteCount; ++tile) {
    const double time = 0.25 * tile;
    auto add = [&](const char* name, double duration) {
      // The comma goes before every note but the first, so the JSON array has no trailing one.
      if (!notes.empty()) notes += ",\n";
      // Doubled braces are fmt's escape for a literal brace.
      notes += fmt::format(R"({{"name":"{}","time":{:.3f},"duration":{:.3f}}})", name, time, duration);
      ++written;
    };
    add(tile % 5 == 4 ? "D0" : "C0", 0.25);
    if (tile == 1000 || tile == 3000 || tile == 6000) add("C-1", 0.25);
    add("E4", 0.25);
    add("G4", 0.25);
  }
  return fmt::format(R"({{"header":{{"bpm":"120,150","PPQ":"10,5"}},"tracks":[{{"duration":2000,"notes":[{}]}}]}})",
                     notes);
}

// Both texts are built on the first call, whichever is asked for, and live until the process ends,
// so the returned reference stays valid. The benchmarks call this before their timed loops, which
// keeps the disk reads and the generation out of the results.
const std::string& Chart(Source source) {
  static const std::string longest = LongestShippedChart();
  static const std::string generated = GeneratedChart(20000);
  return source == Source::LongestShipped ? longest : generated;
}

// Sits between the bare parse and the full read: the difference from BM_ChartBareJson is what the
// reader and its limits add.
void BM_ChartJsonOnly(benchmark::State& state, Source source) {
  const std::string& text = Chart(source);
  if (text.empty()) return state.SkipWithError("no chart in assets/charts");
  engine::JsonReader reader(ChartReader::Limits());
  for (auto _ : state) benchmark::DoNotOptimize(reader.Parse(text, "bench"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ChartBareJson(benchmark::State& state, Source source) {
  const std::string& text = Chart(source);
  if (text.empty()) return state.SkipWithError("no chart in assets/charts");
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Each iteration reads the chart the game's way and, untimed, parses it bare,
// so the ratio compares the two under the same load.
void BM_ChartParse(benchmark::State& state, Source source) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = Chart(source);
  if (text.empty()) return state.SkipWithError("no chart in assets/charts");
  engine::World world;
  SongParser* parser = SongParser::Inst();
  parser->isTestTool = true;  // parse only: no round starts
  Music music;
  music.musicFile = "charts/bench.json";
  // Summed over all iterations, so the ratio is one of totals: 30 ms of reading against 24 ms of
  // bare parsing gives 1.25.
  Clock::duration read{}, bare{};
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!parser->ParseTheSong(text, music)) return state.SkipWithError(parser->LastError().c_str());
    // Taken before PauseTiming, so the cost of pausing does not count as reading.
    const auto read_end = Clock::now();
    state.PauseTiming();
    const auto bare_start = Clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
    bare += Clock::now() - bare_start;
    read += read_end - start;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["notes"] = static_cast<double>(NoteCount(text));
  state.counters["vs_bare_parse"] = std::chrono::duration<double>(read) / std::chrono::duration<double>(bare);
}

// The parser's own share: the chart's JSON already read.
void BM_ChartFromJson(benchmark::State& state, Source source) {
  const auto root = engine::JsonReader(ChartReader::Limits()).Parse(Chart(source), "bench");
  // Also covers an unreadable chart, since the loop below dereferences root.
  if (!root) return state.SkipWithError("no chart in assets/charts");
  engine::World world;
  SongParser* parser = SongParser::Inst();
  // Set here too, because a benchmark filter can run this one without BM_ChartParse.
  parser->isTestTool = true;
  for (auto _ : state) {
    if (!parser->ParseTheSong(*root, "charts/bench.json")) return state.SkipWithError(parser->LastError().c_str());
  }
}

// The second argument becomes the suffix of the reported name, as in
// BM_ChartBareJson/longest_shipped.
BENCHMARK_CAPTURE(BM_ChartBareJson, longest_shipped, Source::LongestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartJsonOnly, longest_shipped, Source::LongestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartParse, longest_shipped, Source::LongestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartFromJson, longest_shipped, Source::LongestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartBareJson, generated_20000, Source::Generated20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartJsonOnly, generated_20000, Source::Generated20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartParse, generated_20000, Source::Generated20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartFromJson, generated_20000, Source::Generated20000)->Unit(benchmark::kMillisecond);

}  // namespace
