#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

// A named pool of template instances, kept as children of the pool's object.
// Spawn re-activates a free instance (or makes one); Despawn deactivates it, stops
// its routines and tweens and calls its despawn hook.
class ObjectPool : public Component {
 public:
  explicit ObjectPool(std::string poolName) : poolName_(std::move(poolName)) {}
  ~ObjectPool() override;

  // The live pool of that name, or null.
  static ObjectPool* Find(std::string_view poolName);
  const std::string& poolName() const { return poolName_; }

  // Makes `count` instances of the template up front.
  void Prewarm(std::string_view templateName, int count);
  // An active instance of the template, or null (logged) for an unknown name.
  GameObject* Spawn(std::string_view templateName);
  void Despawn(GameObject* instance);
  void Despawn(GameObject* instance, float delaySeconds);
  bool IsSpawned(const GameObject* instance) const;
  int FreeCount(std::string_view templateName) const;

 protected:
  void Awake() override;

 private:
  struct Item {
    Ref<GameObject> object;
    std::string templateName;
    bool spawned = false;
  };
  Item* ItemOf(const GameObject* instance);
  Routine DespawnLater(Ref<GameObject> instance, float delay);

  std::string poolName_;
  std::vector<Item> items_;
};

}  // namespace engine
