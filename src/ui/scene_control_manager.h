#pragma once
#include <functional>
#include <map>
#include <optional>

#include "data/mono_singleton.h"
#include "data/scene_type.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class SceneClass;
class UISceneLoading;

// Switches between the lobby and the game scene, both loaded on top of the
// first-load scene, and covers the switch with the overlay when asked.
class SceneControlManager : public MonoSingleton<SceneControlManager> {
 public:
  engine::Ref<SceneClass> CurrentScene;
  SceneType CurrentSceneType = SceneType::None;
  engine::Ref<SceneClass> OldScene;
  SceneType OldSceneType = SceneType::None;
  std::map<SceneType, engine::Ref<SceneClass>> dicOpenedScene;
  bool IsLoadingScene = false;
  engine::Ref<UISceneLoading> sceneChangeLoading;
  engine::Ref<engine::GameObject> ObjTitle;
  // Told as each change swaps the scenes (set at start-up: the song lists rebuild when next shown).
  std::function<void()> onScenesSwapped;
  // Work that entering a scene would otherwise do in one frame, run a step a frame
  // behind the loading fade; the change waits for it before the scene is loaded.
  std::map<SceneType, std::function<engine::Routine()>> preparations;

  // A request made while a change runs waits for it; a later one replaces it.
  void LoadScene(SceneType type, SceneChangeEffect sceneChangeEffect, engine::Color fadeColor);
  engine::Routine LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                 engine::Color fadeColor);

 protected:
  void Start() override;

 private:
  struct Request {
    SceneType type;
    SceneChangeEffect effect;
    engine::Color fadeColor;
  };
  void Begin(const Request& request);
  void StartPending();

  std::optional<Request> pending_;
};
