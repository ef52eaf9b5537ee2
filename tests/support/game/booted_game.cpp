/*
 * Runs the whole game headless on a save folder of its own. The constructor prepares the folder,
 * data root and fixed clock, then boots; Restart() quits and boots on the same folder, so saved
 * data carries over into the new run. The destructor resets the clock and log setting and deletes
 * the folder.
 */
#include "support/game/booted_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/game_scenes.h"
#include "data/prefs.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"

namespace testing_support {

BootedGame::BootedGame(std::string_view folderPrefix, Screen screen) : screen_(screen) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(folderPrefix) + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                     "-" + info->name();
  // Parameterized tests have slashes in their names, which would otherwise split the folder name
  // into nested paths.
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
  engine::Debug::SetQuiet(true);
  Boot();
}

BootedGame::~BootedGame() {
  Quit();
  engine::Debug::SetQuiet(false);
  engine::Clock::Reset();
  std::filesystem::remove_all(folder_);
}

void BootedGame::Quit() {
  // The engine goes first, while the stores its objects may still use are open.
  harness_.reset();
  Prefs::Close();
}

void BootedGame::Restart() {
  Quit();
  Boot();
}

void BootedGame::Boot() {
  Prefs::Open(folder_);
  ResetRunState();
  harness_ = std::make_unique<HeadlessEngine>(screen_);
  RegisterGameScenes(harness_->engine());
}

}  // namespace testing_support
