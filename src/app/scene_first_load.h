#pragma once
#include "engine/core/routine.h"
#include "ui/scene_class.h"

// The root of the first-load scene: the start-up, in its order.
class SceneFirstLoad : public SceneClass {
 public:
  // Stores the first-launch time once.
  void SetFirst();
  // Shows the title for 2 s, then the lobby without a fade, then asks the
  // regional bridge to start.
  engine::Routine ShowTitle();

 protected:
  // Loads the app configuration.
  void Awake() override;
  void Start() override;
};
