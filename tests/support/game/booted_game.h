#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "support/headless_engine.h"

namespace testing_support {

// The game headless on its real scenes, on a save folder named after the
// running test, with the shipped data, a fixed local clock and a quiet log
// (the shipped catalogue logs each song it fills in). Each boot starts from
// the game's first-run state; Restart() quits and boots again on the same store.
class BootedGame {
 public:
  explicit BootedGame(std::string_view folderPrefix, Screen screen = Screen::None);
  ~BootedGame();
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  // Ends the run and closes the store; Restart() boots again.
  void Quit();
  void Restart();

  HeadlessEngine& h() { return *harness_; }

 private:
  void Boot();

  std::filesystem::path folder_;
  Screen screen_;
  std::unique_ptr<HeadlessEngine> harness_;
};

}  // namespace testing_support
