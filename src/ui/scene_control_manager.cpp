/*
 * Runs a scene change as one coroutine, and requests made through LoadScene run one at a time.
 * LoadScene either starts a change or leaves it in pending_, with IsLoadingScene as the gate.
 * Begin saves the scene being left, then LoadSceneAsync covers the screen if asked, parks or
 * destroys the old scene, reopens or loads the new one, shows it and uncovers. dicOpenedScene
 * carries parked scenes from one change to the next.
 */
#include "ui/scene_control_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "ui/front_layers.h"
#include "ui/scene_class.h"
#include "ui/scene_names.h"
#include "ui/ui_scene_loading.h"

namespace {

std::string Describe(SceneType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace

void SceneControlManager::LoadScene(SceneType type, SceneChangeEffect sceneChangeEffect, engine::Color fadeColor) {
  Request request{type, sceneChangeEffect, fadeColor};
  if (IsLoadingScene) {
    // One change at a time: the latest request runs once the current one ends.
    engine::Debug::LogWarning((pending_ ? "scene change replaced while another runs: " : "scene change queued: ") +
                              Describe(type));
    pending_ = request;
    return;
  }
  Begin(request);
}

void SceneControlManager::Begin(const Request& request) {
  // The routine hides and disposes of OldScene, so both fields must be set before it starts.
  OldScene = CurrentScene;
  OldSceneType = CurrentSceneType;
  StartRoutine(LoadSceneAsync(request.type, request.effect, request.fadeColor));
}

void SceneControlManager::StartPending() {
  if (!pending_) return;
  Request next = *pending_;
  // Emptied before Begin, so a request made during the new change finds a free slot and is not
  // wiped.
  pending_.reset();
  Begin(next);
}

engine::Routine SceneControlManager::LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                                    engine::Color fadeColor) {
  using engine::NextFrame;
  auto& world = engine::World::Current();
  const bool covered = sceneChangeEffect != SceneChangeEffect::None;
  IsLoadingScene = true;

  // Leaving the first-load scene skips the fade-in, the preparation and OnSceneHideStart; only the
  // title is switched off.
  if (CurrentSceneType != SceneType::FirstLoad) {
    if (covered) {
      engine::RoutineHandle preparing;
      if (auto prepare = preparations.find(newSceneType); prepare != preparations.end()) {
        // Runs alongside the fade-in; the loops below hold the swap until both have ended.
        preparing = StartRoutine(prepare->second());
      }
      if (UISceneLoading* overlay = sceneChangeLoading.Get()) {
        co_await overlay->FadeIn(newSceneType, sceneChangeEffect, nullptr, fadeColor);
      }
      while (sceneChangeLoading && sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeIn) {
        co_await NextFrame{};
      }
      while (preparing.IsRunning()) co_await NextFrame{};
    }
    co_await NextFrame{};
    if (OldScene) OldScene->OnSceneHideStart();
  } else if (ObjTitle) {
    ObjTitle->SetActive(false);
  }

  if (SceneClass* old = OldScene.Get()) {
    old->OnSceneHideEnd();
    if (old->DontDestroyAtSceneChange) {
      old->gameObject()->SetActive(false);
    } else {
      // The entry goes with the scene, so that a later change to this type loads it afresh instead
      // of finding a dead reference.
      dicOpenedScene.erase(OldSceneType);
      engine::Scene* oldEngineScene = old->gameObject()->scene();
      world.Destroy(old->gameObject());
      if (OldSceneType == SceneType::Game) world.UnloadScene(oldEngineScene);
      OldScene.Reset();
    }
  }

  if (onScenesSwapped) onScenesSwapped();

  auto opened = dicOpenedScene.find(newSceneType);
  if (opened != dicOpenedScene.end()) {
    CurrentScene = opened->second;
    CurrentSceneType = newSceneType;
    if (CurrentScene) CurrentScene->gameObject()->SetActive(true);
  } else if (const char* name = SceneNames::Of(newSceneType)) {
    // A scene that fails to load leaves none.
    CurrentScene.Reset();
    if (engine::Scene* loaded = world.LoadSceneAdditive(name)) {
      CurrentScene = loaded->root()->GetComponentInChildren<SceneClass>();
    }
    FrontLayers::Inst()->BringToFront();
  }
  co_await NextFrame{};

  if (SceneClass* shown = CurrentScene.Get()) {
    // Leaves the existing entry alone when a parked scene was reopened.
    dicOpenedScene.try_emplace(newSceneType, shown);
    CurrentSceneType = newSceneType;
    co_await shown->OnSceneShow();
  }

  if (covered && sceneChangeLoading) {
    sceneChangeLoading->FadeOut(nullptr);
    while (sceneChangeLoading && sceneChangeLoading->CurFadeState == UISceneLoading::FadeState::FadeOut) {
      co_await NextFrame{};
    }
  }

  // Cleared before the queued change starts, since that change sets the flag again for itself.
  IsLoadingScene = false;
  StartPending();
}

void SceneControlManager::Start() {
  if (ObjTitle) ObjTitle->SetActive(true);
}
