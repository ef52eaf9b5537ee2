#include "scene_harness.h"

#include <unistd.h>

#include "analytics/app_event_manager.h"
#include "analytics/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "ui/game_scenes.h"
#include "ui/scene_lobby.h"
#include "ui/scene_names.h"

SceneTest::SceneTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("lumo-scenes-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                     info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  folder_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
  // The shipped catalogue logs each song it fills in; those lines are not what these tests read.
  engine::Debug::SetQuiet(true);
  Boot();
}

SceneTest::~SceneTest() {
  harness_.reset();
  Prefs::Close();
  engine::Debug::SetQuiet(false);
  engine::Clock::Reset();
  std::filesystem::remove_all(folder_);
}

void SceneTest::Boot() {
  Prefs::Open(folder_);
  GlobalSetting::ConfigData = ConfigJson{};
  AppEventManager::m_TempBox = AppEventTempBox{};
  SceneLobby::OpenPopupUpdatedSong = false;
  SceneLobby::sceneLoadCount = 0;
  harness_ = std::make_unique<testing_support::HeadlessEngine>();
  // Templates a test adds stay with that test.
  engine::Templates::Clear();
  RegisterGameScenes(harness_->engine());
}

void SceneTest::Restart() {
  harness_.reset();
  Boot();
}

void SceneTest::StartGame() {
  world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().Step();
}

void SceneTest::EnterLobby() {
  StartGame();
  h().StepSeconds(2);
  FinishChange();
}

int SceneTest::FinishChange() {
  int frames = 0;
  for (; scenes().IsLoadingScene && frames < 600; ++frames) h().Step();
  return frames;
}

int SceneTest::ScenesNamed(const std::string& name) const {
  int count = 0;
  for (const auto& scene : harness_->world().Scenes()) count += scene->name() == name && !scene->unloading();
  return count;
}
