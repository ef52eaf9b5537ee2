// The drift guard: the charts the game ships are exactly what their scores
// compile to, and every one of them passes the linter.
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/resources.h"
#include "scores/chart_rules.h"
#include "scores/note_name.h"
#include "scores/score_compiler.h"
#include "scores/score_reader.h"
#include "tools/chart_linter.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

const fs::path kScores = fs::path(LUMO_TEST_DATA_DIR) / "scores";
const fs::path kCharts = fs::path(LUMO_TEST_DATA_DIR) / "charts";
constexpr const char* kRebuild = "rebuild with: lumo-score --all assets/scores assets/charts";

std::string ReadText(const fs::path& path) { return engine::ReadFileCapped(path, 16u << 20).value_or(""); }

// The first line where two texts differ, so a failure names the spot instead of printing two charts.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] != actual[i]) break;
    if (expected[i] == '\n') ++line, start = i + 1;
  }
  const auto lineOf = [&](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
  return fmt::format("line {}: compiled \"{}\", shipped \"{}\"", line, lineOf(expected), lineOf(actual));
}

std::vector<fs::path> ShippedCharts() {
  std::vector<fs::path> charts;
  for (const auto& entry : fs::directory_iterator(kCharts)) {
    if (entry.path().extension() == ".json") charts.push_back(entry.path());
  }
  std::sort(charts.begin(), charts.end());
  return charts;
}

TEST(ShippedChartsTest, EveryScoreCompilesToItsShippedChart) {
  const auto scores = ScoreFiles(kScores);
  ASSERT_TRUE(scores);
  EXPECT_GE(scores->size(), 30u);
  for (const fs::path& score : *scores) {
    const std::string id = score.stem().string();
    const std::optional<std::string> compiled = CompileScore(ReadText(score), id, score.filename().string());
    ASSERT_TRUE(compiled) << score;
    const fs::path chart = kCharts / (id + ".json");
    ASSERT_TRUE(fs::exists(chart)) << chart << " is missing; " << kRebuild;
    const std::string shipped = ReadText(chart);
    EXPECT_TRUE(*compiled == shipped) << chart << " differs from its score, " << FirstDifference(*compiled, shipped)
                                      << "; " << kRebuild;
  }
}

// Every song says its metre, so that its bars are checked: each as long as
// the metre says, and no held note struck again on the next downbeat.
TEST(ShippedChartsTest, EveryScoreKeepsToItsMetre) {
  const auto scores = ScoreFiles(kScores);
  ASSERT_TRUE(scores);
  for (const fs::path& score : *scores) {
    ScoreReader reader;
    const auto read = reader.Read(ReadText(score), score.filename().string());
    for (const std::string& error : reader.Errors()) ADD_FAILURE() << error;
    if (read) {
      EXPECT_TRUE(read->metre) << score.filename() << " has no metre line";
    }
  }
}

TEST(ShippedChartsTest, EveryShippedChartHasAScoreAndPassesTheLinter) {
  for (const fs::path& chart : ShippedCharts()) {
    EXPECT_TRUE(fs::exists(kScores / (chart.stem().string() + ".score"))) << chart << " has no score";
    for (const LintProblem& problem : ChartLinter().LintSong(ReadText(chart))) {
      ADD_FAILURE() << FormatLintProblem(chart.filename().string(), problem);
    }
  }
}

// Songs are titled for the song list and keep to the middle of the piano, C3
// to D6, where the clips sound best (their length is the linter's to check).
TEST(ShippedChartsTest, EverySongFitsTheSongList) {
  const int lowest = *KeyOfNoteName("C3"), highest = *KeyOfNoteName("D6");
  for (const fs::path& chart : ShippedCharts()) {
    const nlohmann::json json = nlohmann::json::parse(ReadText(chart), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << chart;
    EXPECT_EQ(json.value("id", ""), chart.stem().string()) << chart.filename() << ": its \"id\" is its file name";
    EXPECT_FALSE(json.value("title", "").empty()) << chart.filename() << ": the score needs a title line";
    EXPECT_FALSE(json.value("composer", "").empty()) << chart.filename() << ": the score needs a composer line";
    for (const auto& note : json["tracks"][0]["notes"]) {
      const std::string name = note["name"].get<std::string>();
      if (RoleOfName(name) != NoteRole::Sound) continue;
      const int key = KeyOfNoteName(name).value_or(-1);
      EXPECT_TRUE(key >= lowest && key <= highest)
          << chart.filename() << ": " << name << " at " << note["time"] << " is outside C3 to D6, the range of the songs";
    }
  }
}

}  // namespace
}  // namespace tools
