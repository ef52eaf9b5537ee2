/*
 * Boots the game on its real scenes in an offscreen window and leaves it in the lobby with no
 * popup open. The constructor prepares folder, clock, settings and store before the engine starts,
 * then steps frames until the lobby is current. Callers go on with Step and CloseAll, which both
 * need a started engine.
 */
#include "support/game/offscreen_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "analytics/app_event_manager.h"
#include "app/game_scenes.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/prefs.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace testing_support {

OffscreenGame::OffscreenGame(std::string_view folderPrefix, void (*beforeStart)()) {
  namespace fs = std::filesystem;
  save_ = fs::temp_directory_path() / (std::string(folderPrefix) + "-" + std::to_string(::getpid()));
  fs::remove_all(save_);
  fs::create_directories(save_);
  engine::Debug::SetQuiet(true);
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
  GlobalSetting::ConfigData = ConfigJson{};
  Prefs::Open(save_);
  if (beforeStart) beforeStart();
  engine::EngineConfig config;
  config.display = engine::EngineConfig::Display::Offscreen;
  config.silent = true;
  std::string error;
  engine_ = engine::Engine::Start(std::move(config), error);
  // Leaves engine_ null after reporting the failure, so a test asks started() before it steps.
  if (!engine_) {
    ADD_FAILURE() << error;
    return;
  }
  engine::Templates::Clear();
  RegisterGameScenes(*engine_);
  engine_->world().LoadSceneAdditive(SceneNames::FirstLoad);
  // At most 600 frames, which is ten seconds of game time at 1/60.
  for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) Step(1);
  // Popups that open in this further second are still caught by CloseAll.
  Step(60);
  CloseAll();
}

OffscreenGame::~OffscreenGame() {
  // The engine goes first, while the store is still open.
  engine_.reset();
  Prefs::Close();
  engine::Clock::Reset();
  engine::Debug::SetQuiet(false);
  std::filesystem::remove_all(save_);
}

void OffscreenGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60);
}

void OffscreenGame::CloseAll() {
  while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
  Step(2);
}

}  // namespace testing_support
