#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "engine/storage/database.h"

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

TEST_F(GameAppTest, CorruptDatabaseIsKeptAsideAndANewOneStarted) {
  std::ofstream(folder / engine::Database::kFileName) << std::string(4096, '\x5a');
  EXPECT_EQ(Run(), 0);
  int keptAside = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    keptAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  EXPECT_EQ(keptAside, 1);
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
