#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/game/booted_game.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

// The game booted headless on its real scenes (testing_support::BootedGame).
// Restart() quits and starts again on the same save folder.
class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit SceneTest(testing_support::Screen screen = testing_support::Screen::None) : game_("lumo-scenes", screen) {}

  // Loads the first-load scene and runs its first frame.
  void StartGame();
  // Start-up through the title to the lobby, with the change finished.
  void EnterLobby();
  // Runs frames until the change in progress has finished; the frames it took.
  int FinishChange();
  void Restart() { game_.Restart(); }

  testing_support::HeadlessEngine& h() { return game_.h(); }
  engine::World& world() { return h().world(); }
  SceneControlManager& scenes() { return *SceneControlManager::Inst(); }
  PopupManager& popups() { return *PopupManager::Inst(); }
  int ScenesNamed(const std::string& name);

 private:
  testing_support::BootedGame game_;
};
