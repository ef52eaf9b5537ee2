#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// On the test scene that runs the game screen on its own: makes the game's
// object pool, which the first-load scene would otherwise provide.
class SceneTestTool : public engine::Component {
 public:
  std::string prefabObjPoolGame = "ObjPoolGame";  // the pool's template
  engine::Ref<engine::GameObject> ObjPoolGame;

 protected:
  void Awake() override;
};
