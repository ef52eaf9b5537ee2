/*
 * Gives the parser one bad chart at a time and checks that it refuses the chart and keeps the song
 * it had. MalformedCharts pairs each text with part of the expected reason; many texts come from
 * Good, changed as JSON by Mutated or as plain text by Replaced. Every pair runs as a test of its
 * own: a good song is parsed, then the bad text, and the parser is compared with a copy taken in
 * between. The last test spoils the row length instead of the chart.
 */
#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "chart_json.h"
#include "song_parser_fixture.h"

namespace {

using nlohmann::json;

struct Case {
  // Also the source of the test name, so two labels must still differ once spaces and punctuation
  // have become underscores.
  std::string label;
  std::string text;
  std::string why;  // in the log line and LastError()
};

// Only the label: some texts are megabytes long.
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

// Tiles at 0, 0.25, 0.5 and 1 s in a 60 s track. The first three are tier points, just as many as
// a chart needs, so a single change is enough to make it fail for one known reason.
json Good() { return ChartJson(Joined(ThreeTierTiles(), {{"C0", 1}, {"E4", 1}})); }

// Starts from a new good chart on each call, so changes never add up between cases.
std::string Mutated(const std::function<void(json&)>& change) {
  json chart = Good();
  change(chart);
  return chart.dump();
}

// For numbers a JSON value cannot carry into its dump: NaN would be written as null, and 2e308 is
// past the largest double. Only the first match changes, and a missing match is reported, since
// the text would otherwise stay a good chart.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Returns a reference into the chart, so a change through it reaches the text. This note is the
// head of the tile at 0 s.
json& FirstNote(json& chart) { return chart["tracks"][0]["notes"][0]; }

std::vector<Case> MalformedCharts() {
  // The brackets are balanced, so this is valid JSON and its depth is the only reason to refuse
  // it.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  std::string manyElements = "[";
  // Each turn leaves a trailing comma that the closing "0]" completes, giving 1,000,002 elements.
  // That is about 2 MB of text, far less than the 17 MiB of the huge file case, so the two cases
  // test different limits.
  for (int i = 0; i < 1'000'001; ++i) manyElements += "0,";
  manyElements += "0]";
  std::vector<TestNote> heavyTiles = ThreeTierTiles();
  // Double tiles on every row from 1 s to 2350.75 s, each 3600 s or 14400 rows long. Worth grows
  // with length, so their sum passes the cap. The tier points all come earlier, so the scores at
  // the tier points stay small and only the total of the track is too high.
  for (int i = 0; i < 9400; ++i) heavyTiles.push_back({"D0", 1 + 0.25 * i, 3600});
  // A tempo that is no number or does not fit an int reads as 0 and is then refused by the range,
  // hence "value 0" for "fast" and 99999999999. A track length of 1e-60 counts as not positive.
  // Markers at 0.1, 0.3 and 0.6 s miss the tile starts at 0, 0.25 and 0.5 s, so they give 0 tier
  // points.
  return {
      {"empty text", "", "not readable JSON"},
      {"not JSON", "{\"header\": {\"bpm\": \"120,150\"", "not readable JSON"},
      {"NaN time", Replaced(Good().dump(), "\"time\":0.0", "\"time\":NaN"), "not readable JSON"},
      {"number past a double", Replaced(Good().dump(), "\"duration\":60.0", "\"duration\":2e308"),
       "not readable JSON"},
      {"hostile nesting", Mutated([&](json& c) { c["extra"] = json::parse(deep, nullptr, false, true); }),
       "not readable JSON"},
      {"too many elements", "{\"extra\":" + manyElements + "}", "not readable JSON"},
      {"huge file", std::string(17u << 20, ' '), "not readable JSON"},
      {"array root", "[]", "not a JSON object"},
      {"no header", Mutated([](json& c) { c.erase("header"); }), "no \"header\""},
      {"bpm missing", Mutated([](json& c) { c["header"].erase("bpm"); }), "no \"bpm\" text"},
      {"bpm a number", Mutated([](json& c) { c["header"]["bpm"] = 120; }), "no \"bpm\" text"},
      {"bpm one value", Mutated([](json& c) { c["header"]["bpm"] = "120"; }), "holds one value"},
      {"PPQ one value", Mutated([](json& c) { c["header"]["PPQ"] = "10"; }), "holds one value"},
      {"zero tempo", Mutated([](json& c) { c["header"]["bpm"] = "0,150"; }), "the normal value 0 is outside the playable 60-400 bpm"},
      {"tempo not a number", Mutated([](json& c) { c["header"]["bpm"] = "fast,150"; }), "value 0 is outside"},
      {"zero rush tempo", Mutated([](json& c) { c["header"]["bpm"] = "120,0"; }), "value 0 is outside"},
      {"negative tempo", Mutated([](json& c) { c["header"]["bpm"] = "-120,150"; }), "value -120 is outside"},
      {"huge tempo", Mutated([](json& c) { c["header"]["bpm"] = "120,100000"; }), "value 100000 is outside"},
      {"tempo past an int", Mutated([](json& c) { c["header"]["bpm"] = "99999999999,150"; }), "value 0 is outside"},
      {"negative increment", Mutated([](json& c) { c["header"]["PPQ"] = "-10,5"; }), "the normal value -10 is outside the playable 0-50"},
      {"huge increment", Mutated([](json& c) { c["header"]["PPQ"] = "10,5000"; }), "value 5000 is outside"},
      {"no tracks", Mutated([](json& c) { c.erase("tracks"); }), "no \"tracks\""},
      {"tracks not a list", Mutated([](json& c) { c["tracks"] = json::object(); }), "no \"tracks\""},
      {"no tracks at all", Mutated([](json& c) { c["tracks"] = json::array(); }), "no track with a positive"},
      {"track not an object", Mutated([](json& c) { c["tracks"][0] = 5; }), "track is not a JSON object"},
      {"track length missing", Mutated([](json& c) { c["tracks"][0].erase("duration"); }), "no \"duration\" number"},
      {"track length a text", Mutated([](json& c) { c["tracks"][0]["duration"] = "60"; }), "no \"duration\" number"},
      {"track length zero", Mutated([](json& c) { c["tracks"][0]["duration"] = 0; }), "no track with a positive"},
      {"track length negative", Mutated([](json& c) { c["tracks"][0]["duration"] = -60; }), "no track with a positive"},
      {"track length tiny", Mutated([](json& c) { c["tracks"][0]["duration"] = 1e-60; }), "no track with a positive"},
      {"track length huge", Mutated([](json& c) { c["tracks"][0]["duration"] = 1e30; }), "lasts more than 3600 s"},
      {"two played tracks",
       Mutated([](json& c) { c["tracks"].push_back(c["tracks"][0]); }), "2 tracks with a positive \"duration\""},
      {"slow tempo", Mutated([](json& c) { c["header"]["bpm"] = "59,150"; }), "value 59 is outside"},
      {"notes missing", Mutated([](json& c) { c["tracks"][0].erase("notes"); }), "no \"notes\""},
      {"empty track", Mutated([](json& c) { c["tracks"][0]["notes"] = json::array(); }), "has no tile"},
      {"only sounding notes", ChartJson({{"E4", 0}, {"G4", 0.25}}).dump(), "has no tile"},
      {"note not an object", Mutated([](json& c) { FirstNote(c) = "C0"; }), "no plain \"name\""},
      {"name missing", Mutated([](json& c) { FirstNote(c).erase("name"); }), "no plain \"name\""},
      {"name a number", Mutated([](json& c) { FirstNote(c)["name"] = 0; }), "no plain \"name\""},
      {"name empty", Mutated([](json& c) { FirstNote(c)["name"] = ""; }), "no plain \"name\""},
      {"name with a line break", Mutated([](json& c) { FirstNote(c)["name"] = "C0\nfake log line"; }),
       "no plain \"name\""},
      {"name a path", Mutated([](json& c) { FirstNote(c)["name"] = "../C0"; }), "no plain \"name\""},
      {"name too long", Mutated([](json& c) { FirstNote(c)["name"] = std::string(40, 'C') + "0"; }),
       "no plain \"name\""},
      {"time missing", Mutated([](json& c) { FirstNote(c).erase("time"); }), "\"time\" is not a number"},
      {"time a text", Mutated([](json& c) { FirstNote(c)["time"] = "0"; }), "\"time\" is not a number"},
      {"negative time", Mutated([](json& c) { FirstNote(c)["time"] = -1; }), "\"time\" is not a number from 0"},
      {"huge time", Mutated([](json& c) { FirstNote(c)["time"] = 1e12; }), "\"time\" is not a number from 0"},
      {"negative length", Mutated([](json& c) { FirstNote(c)["duration"] = -0.25; }), "\"duration\" is not a number"},
      {"huge length", Mutated([](json& c) { FirstNote(c)["duration"] = 1e12; }), "\"duration\" is not a number"},
      {"tile shorter than a row", Mutated([](json& c) { FirstNote(c)["duration"] = 0.1; }),
       "shorter than one row"},
      {"two tier points", ChartJson(Joined({{"C0", 0}, {"C-1", 0}, {"C0", 0.25}, {"C-1", 0.25}}, {{"C0", 0.5}})).dump(),
       "has 2 tier points on tile starts, 3 are needed"},
      {"markers off the tile starts",
       ChartJson({{"C0", 0}, {"C-1", 0.1}, {"C0", 0.25}, {"C-1", 0.3}, {"C0", 0.5}, {"C-1", 0.6}}).dump(),
       "has 0 tier points"},
      {"score past the cap", ChartJson(heavyTiles).dump(), "a track scores more than"},
  };
}

class MalformedChartTest : public SongParserTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MalformedChartTest, IsRefusedAndTheSongBeforeStays) {
  parser->isTestTool = true;  // the song before is parsed without asking for a scene
  ASSERT_TRUE(parser->ParseTheSong(Good().dump(), Song(1, "charts/before.json")));
  // Back to normal play, where a successful parse asks for the scene. Left on, the scene checks at
  // the end would pass whatever the parser did.
  parser->isTestTool = false;
  // Copies the chart part by value, so nothing the second parse does can reach it.
  const SongChart before = *parser;
  // Starts after the good parse, so the lines checked below come from the refusal.
  engine::LogCapture capture;

  EXPECT_FALSE(parser->ParseTheSong(GetParam().text, Song(2, "charts/bad.json")));

  EXPECT_NE(parser->LastError().find(GetParam().why), std::string::npos) << parser->LastError();
  EXPECT_TRUE(capture.Contains("charts/bad.json")) << ::testing::PrintToString(capture.Lines());
  EXPECT_TRUE(capture.Contains(GetParam().why)) << ::testing::PrintToString(capture.Lines());
  // Matters for the name with a line break: copied raw into the log, it would look like a separate
  // entry.
  EXPECT_FALSE(capture.Contains("fake log line"));
  // The refused song has index 2, so 1 shows that it was not taken.
  EXPECT_EQ(parser->ChosenSong().index, 1);
  EXPECT_EQ(parser->durationOfSong, before.durationOfSong);
  EXPECT_EQ(parser->listScoreByEachTier, before.listScoreByEachTier);
  EXPECT_EQ(parser->listUpgradePointOfTier, before.listUpgradePointOfTier);
  EXPECT_EQ(parser->listPrevRow, before.listPrevRow);
  EXPECT_EQ(parser->bpm, before.bpm);
  EXPECT_EQ(parser->rushBPM, before.rushBPM);
  // Equal sizes and every old key present together mean that no tile was added or lost. Lanes are
  // drawn at random, so comparing Row also tends to reveal tiles that were built again.
  ASSERT_EQ(parser->dicChord.size(), before.dicChord.size());
  for (const auto& [key, chords] : before.dicChord) {
    ASSERT_EQ(parser->dicChord.count(key), 1u) << key;
    EXPECT_EQ(parser->dicChord.at(key).front().Row, chords.front().Row) << key;
  }
  // Asks at once and again after some frames, so that a start delayed by the world is noticed too.
  EXPECT_FALSE(SceneChangeRequested());
  EXPECT_EQ(GameSceneLoadsAfterFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(Charts, MalformedChartTest, ::testing::ValuesIn(MalformedCharts()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores: "bpm a
                           // number" becomes "bpm_a_number". The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::string name;
                           for (char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(SongParserTest, ARowLengthThatCannotBePlayedIsRefused) {
  // The chart is good, so only the row length can cause the refusal. Being positive is not enough,
  // as 1e-9 and 1e9 show, and NaN needs care because every ordered comparison with it is false.
  for (float rowSeconds : {0.0f, -0.25f, 1e-9f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
    parser->singleKeyDuration = rowSeconds;
    EXPECT_FALSE(parser->ParseTheSong(Good().dump(), Song(1, "charts/rows.json"))) << rowSeconds;
  }
  EXPECT_FALSE(SceneChangeRequested());
  // With no song yet, rows have no chords and no pass ever ends.
  parser->singleKeyDuration = 0.25f;
  // The row length is valid again, so these answers come from the lack of a song and not from the
  // NaN tried last.
  EXPECT_EQ(parser->GetChords(0), nullptr);
  EXPECT_FALSE(parser->IsEndOfSong(1000));
  EXPECT_FALSE(parser->GetUpgradePointOfTier(0));
}

}  // namespace
