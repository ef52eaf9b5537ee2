#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {

// The loaded scenes, the frame's time and everything that runs once per frame.
// One world is current at a time (the game's, or a test's).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  Time& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  // Builds a registered scene on top of the loaded ones; null (logged) when unknown.
  Scene* LoadSceneAdditive(std::string_view name);
  Scene& CreateScene(std::string name);
  // The scene's objects are destroyed at the end of the frame.
  void UnloadScene(Scene* scene);
  Scene* FindScene(std::string_view name) const;
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

  // Takes effect at the end of the frame; destroying twice is harmless.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Takes effect at once: hooks run, then the object and its children are freed.
  void DestroyImmediate(GameObject* object);

  // The first active and enabled component of type T in any loaded scene.
  template <class T>
  T* FindObjectOfType() const;

  // One frame: BeginFrame (time), then the caller's input, then RunFrame.
  void BeginFrame(float realSeconds) { time_.Advance(realSeconds); }
  // Starts and updates, routines, tweens, deferred destruction.
  void RunFrame();
  void Frame(float realSeconds) { BeginFrame(realSeconds); RunFrame(); }

  std::size_t UpdatingCount() const { return ticking_.size(); }

 private:
  friend class Component;
  void Track(Component* component);
  void RunUpdates();
  void FlushDestroyed();

  Time time_;
  RoutineScheduler routines_{time_};
  TweenRunner tweens_{time_};
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Ref<Component>> ticking_;
  std::vector<Ref<GameObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
};

template <class T>
T* World::FindObjectOfType() const {
  for (const auto& scene : scenes_) {
    if (scene->unloading()) continue;
    std::vector<T*> found;
    scene->root()->GetComponentsInChildren(found);
    for (T* t : found) {
      if (t->enabled()) return t;
    }
  }
  return nullptr;
}

}  // namespace engine
