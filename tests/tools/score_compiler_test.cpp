/*
 * Checks the compiler that turns score files into JSON charts, for a single file and for a whole
 * folder. The fixture gives each test its own scores folder, and the charts are read back from
 * disk and compared with what CompileScore returns for the same text. Failures show as a false
 * result plus lines in the log, so a LogCapture has to exist before the call it watches.
 */
#include "scores/score_compiler.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

const char* kScore = "title T\ncomposer N\nbpm 120,150\nppq 5,5\nC4 D4 E4\n";

class ScoreCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lumo_score_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, so old charts cannot
    // satisfy a test.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "scores");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / "scores" / name) << text; }
  // Gives nullopt when no chart was written, which the tests use to show that a score failed. The
  // cap is 1 MiB.
  std::optional<std::string> Chart(const std::string& id) {
    return engine::ReadFileCapped(folder_ / "charts" / (id + ".json"), 1u << 20);
  }

  fs::path folder_;
};

TEST_F(ScoreCompilerTest, CompilesAFolderAndReportsTheScoresThatFail) {
  Write("alpha.score", kScore);
  Write("broken.score", "title T\ncomposer N\nbpm 120,150\nppq 5,5\nC4 H4 E4\n");
  Write("Bad Name.score", kScore);
  Write("notes.txt", "not a score");
  engine::LogCapture capture;
  // One bad score makes the result false, but the good one is still compiled. The text file is not
  // counted: 1 of 3.
  EXPECT_FALSE(CompileScoreFolder(folder_ / "scores", folder_ / "charts"));
  EXPECT_TRUE(capture.Contains("broken.score:5:4: \"H4\" is not a note"));
  EXPECT_TRUE(capture.Contains("Bad Name.score: the file name is the song id and must be snake_case"));
  EXPECT_TRUE(capture.Contains("compiled 1 of 3 scores"));
  const auto alpha = Chart("alpha");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(*alpha, CompileScore(kScore, "alpha", "alpha.score"));
  EXPECT_FALSE(Chart("broken"));
  EXPECT_FALSE(fs::exists(folder_ / "charts" / "alpha.json.tmp"));
}

TEST_F(ScoreCompilerTest, ReplacesAnOutdatedChart) {
  Write("alpha.score", kScore);
  fs::create_directories(folder_ / "charts");
  // The old text is there so that a write that left some of it behind would fail the comparison.
  std::ofstream(folder_ / "charts" / "alpha.json") << "an older chart that was much longer than the new one";
  EXPECT_TRUE(CompileScoreFile(folder_ / "scores" / "alpha.score", folder_ / "charts" / "alpha.json"));
  EXPECT_EQ(Chart("alpha"), CompileScore(kScore, "alpha", "alpha.score"));
}

TEST_F(ScoreCompilerTest, FailsOnAMissingScoreOrFolder) {
  engine::LogCapture capture;
  EXPECT_FALSE(CompileScoreFile(folder_ / "scores" / "none.score", folder_ / "charts" / "none.json"));
  EXPECT_TRUE(capture.Contains("cannot read"));
  EXPECT_FALSE(CompileScoreFolder(folder_ / "missing", folder_ / "charts"));
  EXPECT_TRUE(capture.Contains("cannot list"));
}

// An id starts with a lower-case letter; digits and underscores may follow, so "no5" passes and
// "5th" does not.
TEST(SongIdTest, AcceptsSnakeCaseOnly) {
  for (const char* id : {"ode_to_joy", "canon_in_d", "a", "no5"}) EXPECT_TRUE(IsValidSongId(id)) << id;
  for (const char* id : {"", "Ode", "5th", "_x", "ode-to-joy", "ode to joy", "../x", "x.y"}) {
    EXPECT_FALSE(IsValidSongId(id)) << id;
  }
}

}  // namespace
}  // namespace tools
