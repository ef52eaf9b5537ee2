#include "reward_game.h"

#include <unistd.h>

#include <algorithm>

#include "analytics/app_event_manager.h"
#include "analytics/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "play/effect_clips.h"
#include "shop/ad_manager.h"
#include "ui/game_scenes.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_lobby.h"
#include "ui/scene_names.h"

int ScriptedShell::Count(std::string_view method) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

void ScriptedShell::AnswerVideo() { NativeShell::SendMessage(AdManager::kObjectName, "GameVideoCallBack"); }

RewardGameTest::RewardGameTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "lumo-rewards-" + std::to_string(::getpid()) + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  SetClock({2026, 12, 22, 10, 0, 0});
  engine::Debug::SetQuiet(true);
  Boot();
}

RewardGameTest::~RewardGameTest() {
  harness_.reset();
  Prefs::Close();
  NativeShell::SetCurrentActivity(nullptr);
  engine::Debug::SetQuiet(false);
  engine::Clock::Reset();
  std::filesystem::remove_all(folder_);
}

void RewardGameTest::SetClock(const engine::CalendarTime& local) { engine::Clock::Set(engine::FromLocal(local)); }

void RewardGameTest::Boot() {
  Prefs::Open(folder_);
  GlobalSetting::ConfigData = ConfigJson{};
  AppEventManager::m_TempBox = AppEventTempBox{};
  SceneLobby::OpenPopupUpdatedSong = false;
  SceneLobby::sceneLoadCount = 0;
  harness_ = std::make_unique<testing_support::HeadlessEngine>();
  engine::Templates::Clear();
  RegisterGameScenes(harness_->engine());
  EffectClips::Register(harness_->engine().clips());
  shell_ = std::make_shared<ScriptedShell>();
  NativeShell::SetCurrentActivity(shell_);
}

void RewardGameTest::Restart() {
  harness_.reset();
  Prefs::Close();
  Boot();
}

void RewardGameTest::EnterLobby() {
  harness_->world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().Step();
  h().StepSeconds(2);
  for (int frames = 0; SceneControlManager::Inst()->IsLoadingScene && frames < 600; ++frames) h().Step();
  Settle();
  CloseAllPopups();
}

void RewardGameTest::CloseAllPopups() {
  for (int guard = 0; popups().CurrentPopup && guard < 20; ++guard) {
    popups().Close();
    h().Step();
  }
}

bool RewardGameTest::TapOnTop(std::string_view path) {
  Popup* top = popups().CurrentPopup.Get();
  engine::GameObject* control = top ? top->gameObject()->Find(path) : nullptr;
  if (!control || !control->activeInHierarchy()) return false;
  h().Tap(control->transform().WorldPosition());
  return true;
}

int RewardGameTest::Jewels() const { return PlayerDataManager::Inst()->JewelCount; }

int RewardGameTest::StoredJewels() const { return PrefKeys::JewelCount.Get(); }
