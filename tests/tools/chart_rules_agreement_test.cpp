// The game and the chart linter refuse a chart for the same rule, in the same words.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "charts/song_parser.h"
#include "data/mono_singleton.h"
#include "data/music.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "tools/chart_linter.h"

namespace tools {
namespace {

using nlohmann::json;

// A chart the linter passes: three tiles a row apart, each a tier point.
json SoundChart() {
  // The three rows end at 0.75 s, the duration given to the track below; the two must change
  // together.
  json notes = json::array();
  for (int i = 0; i < 3; ++i) {
    const double time = 0.25 * i;
    notes.push_back({{"name", "C0"}, {"time", time}, {"duration", 0.25}});
    notes.push_back({{"name", "C-1"}, {"time", time}, {"duration", 0}});
    notes.push_back({{"name", "E4"}, {"time", time}, {"duration", 0.25}});
  }
  // nlohmann reads a brace list of string-keyed pairs as an object, which the header and the track
  // rely on; json::array makes the list of tracks an array.
  return {{"header", {{"bpm", "120,150"}, {"PPQ", "5,5"}}},
          {"tracks", json::array({{{"duration", 0.75}, {"notes", notes}}})}};
}

json WithTracks(int count) {
  json chart = SoundChart();
  // This must be a copy, since the next line replaces the array it comes from. A count of 0 leaves
  // an empty array, not a chart without the member.
  const json track = chart["tracks"][0];
  chart["tracks"] = json::array();
  for (int i = 0; i < count; ++i) chart["tracks"].push_back(track);
  return chart;
}

// Changes one header member and leaves the rest sound, so one rule at most is broken.
json WithHeader(const char* member, const char* value) {
  json chart = SoundChart();
  chart["header"][member] = value;
  return chart;
}

struct Refused {
  const char* label;
  json chart;
  const char* rule;  // in the linter's report and the game's refusal
};

TEST(ChartRulesAgreementTest, WhatTheLinterRefusesTheGameRefusesToo) {
  const MissingManagersAnswer managersOnDemand(MissingManagers::Answer::Make);  // a unit test builds no start-up
  engine::Debug::SetQuiet(true);
  engine::World world;
  SongParser* parser = SongParser::Inst();
  parser->isTestTool = true;
  // Both sides must accept the unchanged chart, otherwise a refusal below would prove nothing
  // about the changed part.
  ASSERT_TRUE(parser->ParseTheSong(SoundChart().dump(), Music{})) << parser->LastError();
  ASSERT_TRUE(ChartLinter().Lint(SoundChart().dump()).empty());

  // The header values 59, 401 and 51 lie one step outside their ranges, so a limit that differs by
  // one between game and linter shows up.
  const Refused cases[] = {
      {"two tracks", WithTracks(2), "2 tracks with a positive \"duration\": the game plays one"},
      {"fifty tracks", WithTracks(50), "50 tracks with a positive \"duration\": the game plays one"},
      {"no track", WithTracks(0), "no track with a positive \"duration\""},
      {"slow", WithHeader("bpm", "59,150"), "the normal value 59 is outside the playable 60-400 bpm"},
      {"fast rush", WithHeader("bpm", "120,401"), "the rush value 401 is outside the playable 60-400 bpm"},
      {"steep increment", WithHeader("PPQ", "51,5"), "the normal value 51 is outside the playable 0-50"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<LintProblem> problems = ChartLinter().Lint(c.chart.dump());
    // Stops the test on an empty list, because the next line reads the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find(c.rule), std::string::npos) << problems[0].message;
    EXPECT_FALSE(parser->ParseTheSong(c.chart.dump(), Music{}));
    // The parser is shared by the cases, but neighbouring cases expect different texts, so an
    // error left from the case before would not match.
    EXPECT_NE(parser->LastError().find(c.rule), std::string::npos) << parser->LastError();
  }
  engine::Debug::SetQuiet(false);
}

}  // namespace
}  // namespace tools
