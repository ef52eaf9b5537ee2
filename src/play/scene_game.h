#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "ui/scene_class.h"

// The root of the game scene: it makes the object holding the round's pools
// when created and drops it when the scene is left.
class SceneGame : public SceneClass {
 public:
  std::string prefabObjPoolGame = "ObjPoolGame";
  engine::Ref<engine::GameObject> ObjPoolGame;

  engine::Routine OnSceneShow() override;
  void OnSceneHideEnd() override;

 protected:
  void Awake() override;
};
