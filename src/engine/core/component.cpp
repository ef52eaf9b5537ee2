/*
 * Folds a component's own flag, its Awake state and its object's activity into enabledState_.
 * RefreshEnabledState must run whenever one of these inputs changes; it calls OnEnable or
 * OnDisable only when the combined result differs.
 */
#include "engine/core/component.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
  return enabledState_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy()) {
    Debug::LogWarning("a routine cannot start on the inactive object " + (owner_ ? owner_->name() : std::string()));
    return {};
  }
  return World::Current().routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() { World::Current().routines().StopOwnedBy(this); }

void Component::RefreshEnabledState() {
  bool want = enabled_ && awoken_ && owner_ && owner_->activeInHierarchy();
  if (want == enabledState_) return;
  // Stored before the hooks run, so a hook that calls SetEnabled is compared with the new state.
  enabledState_ = want;
  if (want) {
    // Once the base Update has cleared updates_, enabling again does not put the component back on
    // the update list.
    if (updates_) World::Current().Track(this);
    OnEnable();
  } else {
    OnDisable();
  }
}

}  // namespace engine
