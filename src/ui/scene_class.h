#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

// The root component of every scene; the scene flow finds it in the scene it loads.
class SceneClass : public engine::Component {
 public:
  // Leaving the scene only parks its root object, for reuse on the next entry.
  bool DontDestroyAtSceneChange = false;

  // Runs each time the scene is entered; the change waits for it (one frame here).
  virtual engine::Routine OnSceneShow();
  // When a change away from the scene begins, after the overlay has covered it.
  virtual void OnSceneHideStart() {}
  // Just before the scene is parked or destroyed.
  virtual void OnSceneHideEnd() {}
};
