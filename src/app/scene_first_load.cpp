#include "app/scene_first_load.h"

#include "adverts/ad_manager.h"
#include "app/scene_lobby.h"
#include "data/global_setting.h"
#include "data/pref_keys.h"
#include "data/utils.h"
#include "engine/base/clock.h"
#include "ui/scene_control_manager.h"

// On creation, before any manager starts: the player data stores the version it reads.
void SceneFirstLoad::Awake() {
  SceneClass::Awake();
  GlobalSetting::LoadConfigData();
}

void SceneFirstLoad::Start() {
  SceneControlManager* scenes = SceneControlManager::Inst();
  scenes->CurrentScene = this;
  scenes->CurrentSceneType = SceneType::FirstLoad;
  SetFirst();
  StartRoutine(ShowTitle());
}

void SceneFirstLoad::SetFirst() {
  if (PrefKeys::WDate.Get() == 0) PrefKeys::WDate.Set(Utils::ConvertToTimestamp(engine::Clock::Now()));
}

engine::Routine SceneFirstLoad::ShowTitle() {
  StartRoutine(SceneLobby::BuildOpeningPopupsAhead());
  co_await engine::Seconds{2};
  // From the first-load scene the change runs at once up to loading the lobby,
  // and this root is destroyed at the end of the frame: nothing below touches it.
  SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Clear());
#if defined(__ANDROID__)
  if (PrefKeys::FirstGoogleLogin.Get() == 0) PrefKeys::FirstGoogleLogin.Set(1);
#endif
  AdManager::instance()->InitData();
  AdManager::instance()->ShowBanner();
}
