#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// A set of root objects loaded and unloaded together. The hidden root's
// children are the scene's roots.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  GameObject* root() const { return root_.get(); }
  GameObject* CreateObject(std::string name) { return root_->AddChild(std::move(name)); }
  bool unloading() const { return unloading_; }

 private:
  friend class World;
  std::string name_;
  std::unique_ptr<GameObject> root_;
  bool unloading_ = false;
};

}  // namespace engine
