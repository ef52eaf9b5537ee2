/*
 * Folds group settings downwards for drawing, and upwards from one object to decide whether its
 * controls react.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const State& outer) const {
  State base = ignoreParentGroups ? State{} : outer;
  float own = alpha > 0 ? std::min(alpha, 1.0f) : 0.0f;  // NaN reads as 0
  return {base.alpha * own, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    // Tested after the group's own switch: ignoring the groups above does not override its own
    // interactable = false.
    if (group->ignoreParentGroups) return true;
  }
  return true;
}

}  // namespace engine
