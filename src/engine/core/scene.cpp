/*
 * Gives a scene its root, linked to the scene before being activated.
 */
#include "engine/core/scene.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>(name_)) {
  root_->sceneRoot_ = this;
  root_->RefreshHierarchy(true);
}

Scene::~Scene() = default;

}  // namespace engine
