/*
 * Adds the game scene's own steps to the base scene: the pools are made on waking, the launch
 * event is sent and the banner hidden before the base show routine runs, and the pools go once
 * hiding ends.
 */
#include "play/scene_game.h"

#include "adverts/ad_network_manager.h"
#include "analytics/app_event_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace {

constexpr int kFunnelEnteredFirstGamePlayScreen = 3;

}  // namespace

void SceneGame::Awake() {
  SceneClass::Awake();
  ObjPoolGame = engine::Templates::Instantiate(prefabObjPoolGame, gameObject());
}

engine::Routine SceneGame::OnSceneShow() {
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(kFunnelEnteredFirstGamePlayScreen, -1, "N/A", -1);
  AdNetworkManager::Inst()->HideBanner();
  co_await SceneClass::OnSceneShow();
}

void SceneGame::OnSceneHideEnd() {
  if (engine::GameObject* pools = ObjPoolGame.Get()) engine::World::Current().Destroy(pools);
}
