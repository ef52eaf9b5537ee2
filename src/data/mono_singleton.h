#pragma once
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

// Base of every manager component, reached through T::Inst().
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The registered instance; else an active one found in the loaded scenes; else
  // a new hidden one in a scene of its own that is never unloaded. Never null.
  static T* Inst() {
    if (T* registered = instance_.Get()) return registered;
    auto& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    engine::Scene* home = world.FindScene(kHiddenScene);
    if (!home) home = &world.CreateScene(kHiddenScene);
    T* made = home->CreateObject(typeid(T).name())->template AddComponent<T>();
    instance_ = made;
    return made;
  }
  static bool Exists() { return static_cast<bool>(instance_); }

 protected:
  // A later component of the same type replaces the registered one.
  void Awake() override { instance_ = static_cast<T*>(this); }

 private:
  static constexpr const char* kHiddenScene = "Singletons";
  static inline engine::Ref<T> instance_;
};
