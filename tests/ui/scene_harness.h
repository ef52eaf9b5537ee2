#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "support/headless_engine.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

// The game booted headless on its real scenes, with a save folder of its own,
// the shipped data and a fixed clock. Restart() quits and starts again on the
// same save folder.
class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  SceneTest();
  ~SceneTest() override;

  // Loads the first-load scene and runs its first frame.
  void StartGame();
  // Start-up through the title to the lobby, with the change finished.
  void EnterLobby();
  // Runs frames until the change in progress has finished; the frames it took.
  int FinishChange();
  void Restart();

  testing_support::HeadlessEngine& h() { return *harness_; }
  engine::World& world() { return harness_->world(); }
  SceneControlManager& scenes() { return *SceneControlManager::Inst(); }
  PopupManager& popups() { return *PopupManager::Inst(); }
  int ScenesNamed(const std::string& name) const;

 private:
  void Boot();

  std::filesystem::path folder_;
  std::unique_ptr<testing_support::HeadlessEngine> harness_;
};
