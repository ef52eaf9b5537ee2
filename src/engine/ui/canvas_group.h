#pragma once
#include "engine/core/component.h"

namespace engine {

class GameObject;

// Opacity and touch switches for a whole subtree. Each is combined with the
// groups above, so a group inside cannot undo what an outer group turned off,
// unless it ignores the groups above.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // controls in the subtree react
  bool blocksRaycasts = true;  // graphics in the subtree catch touches
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The state inside this group, given the state around it.
  State Apply(const State& outer) const;
  // Whether the enabled groups on the object and above it let its controls react.
  static bool AllowsInteraction(const GameObject* object);
};

}  // namespace engine
