/*
 * Owns the scenes and drives a frame in a fixed order: component updates, routines, tweens, then
 * queued destruction. An object passed to Destroy therefore still exists for the rest of that
 * frame's steps. The ticking and doomed lists hold references that are tested for null before use,
 * since their objects may go first. Constructing a world makes it the current one, and Current
 * needs one to exist.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {
World* current = nullptr;
}

World::World() { current = this; }

World::~World() {
  // Every scene is torn down before any is freed, so hooks run while the other scenes and the
  // current world still exist.
  for (auto& scene : scenes_) scene->root()->TearDown();
  routines_.StopAll();
  scenes_.clear();
  // A world built later may have become current; it must stay so.
  if (current == this) current = nullptr;
}

World& World::Current() { return *current; }
bool World::Exists() { return current != nullptr; }

void World::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

Scene* World::LoadSceneAdditive(std::string_view name) {
  auto it = builders_.find(std::string(name));
  if (it == builders_.end()) {
    Debug::LogError("no scene named " + std::string(name));
    return nullptr;
  }
  Scene& scene = CreateScene(std::string(name));
  it->second(scene);
  return &scene;
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return *scenes_.back();
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene->unloading_) return;
  // Hides the scene from lookups at once and blocks a second unload, while its root waits in the
  // queue.
  scene->unloading_ = true;
  doomedObjects_.push_back(scene->root());
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->name() == name && !scene->unloading()) return scene.get();
  }
  return nullptr;
}

void World::Destroy(GameObject* object) {
  if (object) doomedObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (component) doomedComponents_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->TearDown();
  if (GameObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    // Erasing the parent's owning pointer frees the object, so TearDown has to come before.
    std::erase_if(siblings, [object](const auto& c) { return c.get() == object; });
    return;
  }
  // A scene's root: the scene goes with it.
  std::erase_if(scenes_, [object](const auto& s) { return s->root() == object; });
}

void World::Track(Component* component) {
  if (component->ticking_) return;
  component->ticking_ = true;
  ticking_.push_back(component);
}

void World::RunFrame() {
  RunUpdates();
  routines_.RunFrame();
  tweens_.RunFrame();
  FlushDestroyed();
}

void World::RunUpdates() {
  // Components tracked during the loop wait for the next frame. Indexing stays valid when the list
  // grows.
  std::size_t count = ticking_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = ticking_[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have destroyed or disabled the component, so it is checked again before Update.
      if (!ticking_[i] || !c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
  // Keep components that still tick; a disabled one rejoins when enabled again.
  std::erase_if(ticking_, [](const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (c && c->updates_ && c->IsActiveAndEnabled()) return false;
    // Without clearing the flag, Track would ignore the component when it is enabled again.
    if (c) c->ticking_ = false;
    return true;
  });
}

void World::FlushDestroyed() {
  // Destroy hooks may destroy more; go round until nothing is left.
  for (int round = 0; round < 16 && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++round) {
    // The list is moved out first because hooks may queue more while it is walked. After 16 rounds
    // the rest stays queued for the next frame.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) c->gameObject()->RemoveComponent(c);
    }
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyImmediate(o);
    }
  }
}

}  // namespace engine
