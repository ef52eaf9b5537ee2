#pragma once
#include <string>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

// Where the start-up made the managers; while it stands, a manager made on first use
// is one the start-up missed.
struct StartupManagers {
  static inline engine::Ref<engine::GameObject> root;
};

// Base of every manager component, reached through T::Inst().
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The registered instance; else an active one found in the loaded scenes; else
  // a new hidden one in a scene of its own that is never unloaded (logged when the
  // start-up's managers stand: it should have made it). Never null.
  static T* Inst() {
    if (T* registered = instance_.Get()) return registered;
    auto& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    engine::Scene* home = world.FindScene(kHiddenScene);
    if (!home) home = &world.CreateScene(kHiddenScene);
    if (StartupManagers::root) engine::Debug::LogWarning(kMadeOnFirstUse + engine::TypeName(typeid(T)));
    T* made = home->CreateObject(typeid(T).name())->template AddComponent<T>();
    instance_ = made;
    return made;
  }
  static bool Exists() { return static_cast<bool>(instance_); }

  static constexpr const char* kMadeOnFirstUse = "manager made on first use, not at start-up: ";

 protected:
  // A later component of the same type replaces the registered one.
  void Awake() override { instance_ = static_cast<T*>(this); }

 private:
  static constexpr const char* kHiddenScene = "Singletons";
  static inline engine::Ref<T> instance_;
};
