#pragma once
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
struct Transform;

// Behaviour attached to a GameObject. Hooks run on the main thread.
class Component : public Tracked {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it stops with this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  // Once, when the object is first active (at once if it already is).
  virtual void Awake() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the first Update.
  virtual void Start() {}
  // Every frame while active and enabled. The base version takes the component
  // off the update list, so a component with nothing to do each frame costs nothing.
  virtual void Update() { updates_ = false; }
  // Each time the component stops being active and enabled; its routines stop too.
  virtual void OnDisable() {}
  // Once, before the component is destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  // When a pool takes the object back.
  virtual void OnDespawned() {}

 private:
  friend class GameObject;
  friend class World;
  friend class ObjectPool;

  void RefreshEnabledState();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
  bool updates_ = true;
  bool ticking_ = false;  // on the world's update list
};

}  // namespace engine
