#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

// What T::Inst() does when asked for a manager nobody built.
struct MissingManagers {
  enum class Answer {
    Fail,        // names the type and aborts: tests, debug builds, the scripted runs
    LogAndMake,  // logs the error and makes one, so a player's run goes on (release builds)
    Make,        // makes one: a unit test's fixture, which builds its managers as they are asked for
  };
  static inline Answer answer = Answer::Fail;
};

// For as long as it lives, Inst() answers a missing manager this way.
class MissingManagersAnswer {
 public:
  explicit MissingManagersAnswer(MissingManagers::Answer answer)
      : before_(std::exchange(MissingManagers::answer, answer)) {}
  ~MissingManagersAnswer() { MissingManagers::answer = before_; }
  MissingManagersAnswer(const MissingManagersAnswer&) = delete;
  MissingManagersAnswer& operator=(const MissingManagersAnswer&) = delete;

 private:
  MissingManagers::Answer before_;
};

// Base of every manager component, reached through T::Inst().
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The registered instance; else an active one found in the loaded scenes. One that
  // nobody built is answered as MissingManagers says; when it is made, it goes in a
  // hidden scene of its own that is never unloaded. Never null.
  static T* Inst() {
    if (T* registered = instance_.Get()) return registered;
    auto& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    const std::string name = engine::TypeName(typeid(T));
    switch (MissingManagers::answer) {
      case MissingManagers::Answer::Fail:
        std::fprintf(stderr, "fatal: %s::Inst(): no %s was built %s\n", name.c_str(), name.c_str(), kWhoBuilds);
        std::abort();
      case MissingManagers::Answer::LogAndMake:
        engine::Debug::LogError(kMadeOnFirstUse + name);
        break;
      case MissingManagers::Answer::Make:
        break;
    }
    engine::Scene* home = world.FindScene(kHiddenScene);
    if (!home) home = &world.CreateScene(kHiddenScene);
    T* made = home->CreateObject(typeid(T).name())->template AddComponent<T>();
    instance_ = made;
    return made;
  }
  static bool Exists() { return static_cast<bool>(instance_); }

  static constexpr const char* kWhoBuilds = "(BuildManagers makes the run's managers; a unit test's fixture its own)";
  static constexpr const char* kMadeOnFirstUse = "manager made on first use, not at start-up: ";

 protected:
  // A later component of the same type replaces the registered one.
  void Awake() override { instance_ = static_cast<T*>(this); }

 private:
  static constexpr const char* kHiddenScene = "Singletons";
  static inline engine::Ref<T> instance_;
};
