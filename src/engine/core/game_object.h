#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A node of the scene tree. The parent owns its children and its components;
// sibling order is draw order. Other code holds Ref<GameObject>.
class GameObject : public Tracked {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Makes a child at the end of the sibling list.
  GameObject* AddChild(std::string name);
  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` at `index` (-1 = last). Keeps local placement.
  void SetParent(GameObject* parent, int index = -1);
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const { return children_[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by path of names ("Panel/Button"), or null.
  GameObject* Find(std::string_view path) const;
  bool IsDescendantOf(const GameObject* ancestor) const;
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Removes and destroys a component at once.
  void RemoveComponent(Component* component);

 private:
  friend class World;
  friend class Scene;
  friend class Component;

  void Attach(Component* component);
  void RefreshHierarchy(bool parentActive);
  void TearDown();  // OnDisable / OnDestroy of the subtree, children first

  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  GameObject* parent_ = nullptr;
  Scene* sceneRoot_ = nullptr;  // set only on a scene's hidden root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  components_.push_back(std::move(owned));
  Attach(component);
  return component;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

}  // namespace engine
