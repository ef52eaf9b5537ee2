#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"
#include "engine/storage/preference_stores.h"
#include "engine/storage/raw_database.h"

namespace fs = std::filesystem;

namespace {

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lumo-app-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    options.headless = true;
    options.frames = 5;
    options.dataDir = LUMO_TEST_DATA_DIR;
    options.userDataDir = folder;
  }
  int Run() { return RunGame(options, "/nonexistent/lumo"); }
  fs::path folder;
  CommandLine options;
};

TEST_F(GameAppTest, HeadlessRunEndsCleanlyAndWritesAScreenshot) {
  options.screenshot = folder / "title.png";
  EXPECT_EQ(Run(), 0);
  EXPECT_GT(fs::file_size(folder / "title.png"), 1000u);
  EXPECT_TRUE(fs::exists(folder / engine::Database::kFileName));
}

TEST_F(GameAppTest, MissingDataFolderIsAClearError) {
  options.dataDir = folder / "no-such-assets";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no data folder at"), std::string::npos);
}

TEST_F(GameAppTest, UnreadablePlayerSettingsAreSkipped) {
  std::ofstream(folder / "settings.json") << "{\"window\": [broken";
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("settings ignored"));
}

TEST_F(GameAppTest, TheEventLogSettingWritesTheSessionsEventsInTheSaveFolder) {
  std::ofstream(folder / "settings.json") << R"({"analytics": {"eventLog": true}})";
  options.frames = 300;  // past the title, into the lobby
  EXPECT_EQ(Run(), 0);
  std::ifstream log(folder / "app_events.jsonl");
  std::string first;
  ASSERT_TRUE(std::getline(log, first)) << "no event written";
  EXPECT_NE(first.find("\"INITIAL_LAUNCH_FUNNEL\""), std::string::npos) << first;
}

TEST_F(GameAppTest, CorruptDatabaseIsKeptAsideAndANewOneStarted) {
  std::ofstream(folder / engine::Database::kFileName) << std::string(4096, '\x5a');
  EXPECT_EQ(Run(), 0);
  int keptAside = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    keptAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  EXPECT_EQ(keptAside, 1);
}

// Every protected row as stored, key and sealed bytes.
std::string ProtectedRows(const fs::path& folder) {
  engine::RawDatabase raw(folder / engine::Database::kFileName);
  const auto text = raw.Run("SELECT group_concat(key || '=' || hex(value), ' ') FROM (SELECT * FROM protected ORDER BY key)");
  return {text.begin(), text.end()};
}

TEST_F(GameAppTest, AKeyThatCannotBeUsedNeverOverwritesStoredProgress) {
  const fs::path key = folder / engine::ProtectedPrefs::kKeyFileName;
  const fs::path kept = folder.string() + ".key";
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"missing", [&] { fs::rename(key, kept); }},
      {"a symbolic link", [&] { fs::rename(key, kept), fs::create_symlink(kept, key); }},
      {"a directory", [&] { fs::rename(key, kept), fs::create_directory(key); }},
      {"a pipe", [&] { fs::rename(key, kept), ::mkfifo(key.c_str(), 0600); }},
      {"of the wrong size", [&] { fs::copy_file(key, kept), fs::resize_file(key, 31); }},
  };
  ASSERT_EQ(Run(), 0);
  engine::PreferenceStores(folder).Protected().SetInt("JewelCount", 77);
  const std::string stored = ProtectedRows(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    {
      engine::LogCapture capture;
      EXPECT_EQ(Run(), 0);
      EXPECT_TRUE(capture.Contains("Progress cannot be saved this run"));
    }
    fs::remove_all(key);
    fs::rename(kept, key);
    EXPECT_EQ(ProtectedRows(folder), stored);
    EXPECT_EQ(engine::PreferenceStores(folder).Protected().GetInt("JewelCount"), 77);
  }
}

TEST_F(GameAppTest, AKeyReadableByOthersIsMadePrivate) {
  ASSERT_EQ(Run(), 0);
  const fs::path key = folder / engine::ProtectedPrefs::kKeyFileName;
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("was readable by others; made it private (0600)"));
  EXPECT_FALSE(capture.Contains("Progress cannot be saved this run"));
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GameAppTest, ADatabaseThatIsNotARegularFileIsRefused) {
  const fs::path file = folder / engine::Database::kFileName;
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("Preference database file " + file.string() + " is not a regular file"));
  EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo);
}

TEST_F(GameAppTest, NoDisplayPointsAtHeadless) {
  options.headless = false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::string saved = driver ? driver : "";
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("DISPLAY", ":987", 1);
  testing::internal::CaptureStderr();
  int code = Run();
  std::string err = testing::internal::GetCapturedStderr();
  ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
