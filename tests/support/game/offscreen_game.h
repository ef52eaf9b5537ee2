#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/runtime/engine.h"

namespace testing_support {

// The game on its real scenes in the offscreen window, drawn by the software
// renderer with the real font, on a fresh save folder named after `folderPrefix`,
// with the shipped data and a fixed local clock; it has reached the lobby with
// every popup closed. `beforeStart` runs on the opened store before the engine starts.
class OffscreenGame {
 public:
  explicit OffscreenGame(std::string_view folderPrefix, void (*beforeStart)() = nullptr);
  ~OffscreenGame();
  OffscreenGame(const OffscreenGame&) = delete;
  OffscreenGame& operator=(const OffscreenGame&) = delete;

  bool started() const { return engine_ != nullptr; }
  engine::Engine& engine() { return *engine_; }
  void Step(int frames);
  void CloseAll();

 private:
  std::filesystem::path save_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
