// The tools' outputs, through their command lines: an output that is an input is
// refused, and nothing of the user's beside an output is touched.
#include "scores/file_output.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/resources.h"
#include "tools/midi_bytes.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

// A score the tool accepts, so a refusal in these tests comes from the paths and not from the
// song.
const char* kSong = "title Song\ncomposer Nobody\nbpm 60,80\nppq 30,30\nC4 D4 E4+C3 F4 G4 A4\n";

// The tool's exit status, its output kept out of the test's.
int RunTool(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    // execv wants a null-terminated array of mutable pointers; the strings stay owned by args. It
    // returns only on failure, and the child then leaves by _exit, so it neither runs on into the
    // remaining tests nor flushes the parent's buffered output again.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A tool killed by a signal gives -1, so a crash cannot pass for the 0 or 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Contents(const fs::path& file) { return engine::ReadFileCapped(file, 1u << 20).value_or("<none>"); }

// Lists one level only, files and folders alike; a set makes the order of the directory
// irrelevant.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class ToolOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test processes that run at the same time out of each other's
    // folder.
    folder_ = fs::temp_directory_path() / fmt::format("lumo_tool_output_{}_{}", ::getpid(), test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sub");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // tool opens it.
    std::ofstream(folder_ / "song.score") << kSong;
    testing::MidiTrackBytes melody;
    melody.Name("Melody").Line(0, {72, 74, 76, 77, 79, 81}, 480).End();
    std::ofstream(folder_ / "tune.mid", std::ios::binary) << testing::MidiFileBytes(0, 480, {melody});
    std::ofstream(folder_ / "piano.sf2") << "not read: the output is refused first";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string At(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(ToolOutputTest, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
  // Two more names for the same file. Resolving the path exposes the symlink, but the hard link
  // has a real path of its own and is recognised only by the file's identity.
  fs::create_symlink(folder_ / "song.score", folder_ / "link.score");
  fs::create_hard_link(folder_ / "song.score", folder_ / "hard.score");
  const std::string score = LUMO_SCORE_TOOL, midi = LUMO_MIDI_TOOL;
  const std::vector<std::vector<std::string>> cases = {
      {score, At("song.score"), At("song.score")},
      {score, At("song.score"), At("sub/../song.score")},
      {score, At("song.score"), At("link.score")},
      {score, At("song.score"), At("hard.score")},
      {score, "--preview", At("song.score"), At("song.score"), At("piano.sf2")},
      {score, "--preview", At("song.score"), At("piano.sf2"), At("piano.sf2")},
      {midi, "--composer", "Nobody", At("tune.mid"), At("tune.mid")},
      {midi, "--composer", "Nobody", At("tune.mid"), At("sub/../tune.mid")},
      {midi, "--composer", "Nobody", "--report", At("tune.mid"), At("tune.mid"), At("out.score")},
  };
  const std::string song = Contents(folder_ / "song.score"), tune = Contents(folder_ / "tune.mid"),
                    soundFont = Contents(folder_ / "piano.sf2");
  // Taken after the links are made, so a later difference is something a tool added or removed.
  const std::set<std::string> before = Names(folder_);
  for (const auto& args : cases) {
    const std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(RunTool(args), 1) << shown;
    EXPECT_EQ(Contents(folder_ / "song.score"), song) << shown;
    EXPECT_EQ(Contents(folder_ / "tune.mid"), tune) << shown;
    EXPECT_EQ(Contents(folder_ / "piano.sf2"), soundFont) << shown;
    // Also catches a leftover temporary file, or an out.score written although the report was
    // refused.
    EXPECT_EQ(Names(folder_), before) << shown;
  }
  // The same command lines with an output of its own do write it.
  EXPECT_EQ(RunTool({score, At("song.score"), At("song.json")}), 0);
  EXPECT_EQ(RunTool({midi, "--composer", "Nobody", At("tune.mid"), At("tune.score")}), 0);
  EXPECT_NE(Contents(folder_ / "song.json"), "<none>");
  EXPECT_NE(Contents(folder_ / "tune.score"), "<none>");
}

TEST_F(ToolOutputTest, AFileOrFolderBesideTheOutputIsLeftAsItWas) {
  // Names a tool might pick for its temporary file: one is a file it would overwrite, the other a
  // folder it could not open for writing. Both outputs must still succeed.
  std::ofstream(folder_ / "song.json.tmp") << "the user's own";
  fs::create_directory(folder_ / "tune.score.tmp");
  EXPECT_EQ(RunTool({LUMO_SCORE_TOOL, At("song.score"), At("song.json")}), 0);
  EXPECT_EQ(RunTool({LUMO_MIDI_TOOL, "--composer", "Nobody", At("tune.mid"), At("tune.score")}), 0);
  EXPECT_EQ(Contents(folder_ / "song.json.tmp"), "the user's own");
  EXPECT_TRUE(fs::is_directory(folder_ / "tune.score.tmp"));
  // SetUp's four entries, the two .tmp ones and the two outputs, with nothing left over.
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"piano.sf2", "song.json", "song.json.tmp", "song.score", "sub",
                                                   "tune.mid", "tune.score", "tune.score.tmp"}));
}

TEST_F(ToolOutputTest, AReportIsKeptOnlyWithItsScore) {
  // A folder where the score should go: the score cannot be written.
  std::ofstream(folder_ / "sub" / "keep") << "x";
  EXPECT_EQ(RunTool({LUMO_MIDI_TOOL, "--composer", "Nobody", "--report", At("report.txt"), At("tune.mid"), At("sub")}), 1);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"piano.sf2", "song.score", "sub", "tune.mid"}));
  // Names does not look into subfolders, so the contents of sub need a check of their own.
  EXPECT_EQ(Names(folder_ / "sub"), (std::set<std::string>{"keep"}));
  // The same command with a writable score keeps its report, so the report was missing before
  // because the score failed.
  EXPECT_EQ(RunTool({LUMO_MIDI_TOOL, "--composer", "Nobody", "--report", At("report.txt"), At("tune.mid"), At("tune.score")}), 0);
  EXPECT_NE(Contents(folder_ / "report.txt"), "<none>");
}

TEST_F(ToolOutputTest, AFileWrittenInPartsAppearsOnlyWhenCommitted) {
  {
    AtomicFile file(folder_ / "parts.txt");
    ASSERT_TRUE(file.Write("one "));
    ASSERT_TRUE(file.Write("two"));
    EXPECT_EQ(Names(folder_).count("parts.txt"), 0u);
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(Contents(folder_ / "parts.txt"), "one two");
  const std::set<std::string> before = Names(folder_);
  {
    // Leaving the block without Commit must remove what was written so far, under whatever name it
    // lay in the folder.
    AtomicFile dropped(folder_ / "dropped.txt");
    ASSERT_TRUE(dropped.Write("never committed"));
  }
  EXPECT_EQ(Names(folder_), before);
}

}  // namespace
}  // namespace tools
