/*
 * Reuses template instances instead of building and destroying them. Each item pairs a weak
 * reference with its template name and a spawned flag; Spawn sets the flag and Despawn clears it.
 * Awake registers the pool in a table shared by all pools, which Find reads, so a pool cannot be
 * found by name until it has woken.
 */
#include "engine/core/object_pool.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::unordered_map<std::string, ObjectPool*>& Pools() {
  static std::unordered_map<std::string, ObjectPool*> pools;
  return pools;
}

}  // namespace

// A later pool with the same name takes over the entry.
void ObjectPool::Awake() { Pools()[poolName_] = this; }

ObjectPool::~ObjectPool() {
  auto it = Pools().find(poolName_);
  // Erases only its own entry, so a pool whose name was taken over does not unregister its
  // successor.
  if (it != Pools().end() && it->second == this) Pools().erase(it);
}

ObjectPool* ObjectPool::Find(std::string_view poolName) {
  auto it = Pools().find(std::string(poolName));
  return it == Pools().end() ? nullptr : it->second;
}

void ObjectPool::Prewarm(std::string_view templateName, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* made = Templates::Instantiate(templateName, gameObject());
    if (!made) return;
    made->SetActive(false);
    items_.push_back({made, std::string(templateName), false});
  }
}

GameObject* ObjectPool::Spawn(std::string_view templateName) {
  // Instances destroyed elsewhere leave dead references behind; drop them before looking for a
  // free one.
  std::erase_if(items_, [](const Item& item) { return !item.object; });
  for (Item& item : items_) {
    if (!item.spawned && item.templateName == templateName) {
      // Marked before activation, so a hook that spawns from this pool cannot be handed the same
      // instance. The item is not touched after SetActive, since such a hook may grow the list and
      // move it.
      item.spawned = true;
      GameObject* o = item.object.Get();
      o->SetActive(true);
      return o;
    }
  }
  GameObject* made = Templates::Instantiate(templateName, gameObject());
  if (!made) return nullptr;
  items_.push_back({made, std::string(templateName), true});
  return made;
}

ObjectPool::Item* ObjectPool::ItemOf(const GameObject* instance) {
  for (Item& item : items_) {
    if (item.object == instance) return &item;
  }
  return nullptr;
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
  return std::any_of(items_.begin(), items_.end(),
                     [instance](const Item& item) { return item.spawned && item.object == instance; });
}

int ObjectPool::FreeCount(std::string_view templateName) const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [&](const Item& item) {
    return item.object && !item.spawned && item.templateName == templateName;
  }));
}

void ObjectPool::Despawn(GameObject* instance) {
  Item* item = instance ? ItemOf(instance) : nullptr;
  if (!item) {
    Debug::LogWarning("despawn of an object that is not in pool " + poolName_);
    return;
  }
  // A second despawn of the same instance does nothing, so its hooks are not repeated.
  if (!item->spawned) return;
  item->spawned = false;
  instance->SetActive(false);  // stops its routines
  World::Current().tweens().KillTweensIn(instance);
  std::vector<Component*> components;
  // The instance is inactive by now, so without the inactive ones the search would find nothing.
  instance->GetComponentsInChildren(components, true);
  for (Component* c : components) c->OnDespawned();
  // An instance moved elsewhere while in use comes back under the pool.
  if (instance->Parent() != gameObject()) instance->SetParent(gameObject());
}

void ObjectPool::Despawn(GameObject* instance, float delaySeconds) {
  if (delaySeconds <= 0) {
    Despawn(instance);
    return;
  }
  StartRoutine(DespawnLater(instance, delaySeconds));
}

Routine ObjectPool::DespawnLater(Ref<GameObject> instance, float delay) {
  co_await Seconds{delay};
  // The weak reference covers an instance destroyed during the wait.
  if (GameObject* o = instance.Get()) Despawn(o);
}

}  // namespace engine
