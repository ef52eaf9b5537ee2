/*
 * Keeps a tree of objects and their components in step with one effective state: an object is
 * active when its own flag is set and its parent is active too. SetActive, AddChild and SetParent
 * hand changes to RefreshHierarchy, which wakes, enables or disables components down the subtree.
 * Attach does the same for a component added to an active object, while RemoveComponent and
 * TearDown run the closing hooks. Hooks can re-enter these methods, so state flags are set before
 * hooks are called.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform_.owner = this; }

GameObject::~GameObject() {
  // Weak references must read null before members go. The base destructor calls this again, which
  // does nothing the second time.
  Invalidate();
  // Children first, then components, so that nothing outlives what it points at.
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Without a parent, only a scene's root counts as being under something active, so a detached
  // object stays inactive whatever its own flag says.
  RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : sceneRoot_ != nullptr);
}

void GameObject::RefreshHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this object only through the effective state, so when it is unchanged the
  // whole subtree can be skipped. Under an inactive parent, SetActive therefore just records the
  // flag.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Hooks may add components or children: walk by index.
  if (now) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->awoken_) {
        // Set before the call, so a refresh started from inside Awake does not wake the component
        // twice.
        c->awoken_ = true;
        c->Awake();
      }
      c->RefreshEnabledState();
      if (!activeInHierarchy_) return;  // a hook deactivated us again
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy(activeInHierarchy_);
  } else {
    // The reverse of activation: children go down before this object's own components, last
    // sibling first.
    for (std::size_t i = children_.size(); i-- > 0;) children_[i]->RefreshHierarchy(false);
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      c->RefreshEnabledState();
      World::Current().routines().StopOwnedBy(c);
    }
  }
}

void GameObject::Attach(Component* component) {
  component->owner_ = this;
  // On an inactive object, Awake is left to the first RefreshHierarchy that activates it.
  if (!activeInHierarchy_) return;
  component->awoken_ = true;
  component->Awake();
  component->RefreshEnabledState();
}

void GameObject::TearDown() {
  for (std::size_t i = children_.size(); i-- > 0;) children_[i]->TearDown();
  // The flag is cleared before any hook of this object runs, so the old value is kept to decide
  // whether its components still need a refresh. If it was already inactive, they had theirs when
  // it was deactivated.
  bool wasActive = activeInHierarchy_;
  activeInHierarchy_ = false;
  auto& world = World::Current();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (wasActive) c->RefreshEnabledState();
    world.routines().StopOwnedBy(c);
    // OnDestroy pairs with Awake: a component that never woke gets neither. Memory is freed later,
    // by the destructor.
    if (c->awoken_) c->OnDestroy();
  }
}

GameObject* GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->RefreshHierarchy(activeInHierarchy_);
  return raw;
}

void GameObject::SetParent(GameObject* parent, int index) {
  if (!parent || (parent == parent_ && index < 0)) return;
  if (parent == this || parent->IsDescendantOf(this)) {
    Debug::LogError("cannot move " + name_ + " under its own subtree");
    return;
  }
  if (!parent_) {
    Debug::LogError("a scene root cannot be moved: " + name_);
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase; erasing a slot that still owned this object would
  // destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = parent;
  auto& target = parent->children_;
  // The size is read after the removal, so within the same parent the index counts places with
  // this object already taken out. For A, B, C, moving A to index 1 gives B, A, C.
  if (index < 0 || index > static_cast<int>(target.size())) index = static_cast<int>(target.size());
  target.insert(target.begin() + index, std::move(self));
  // Hooks fire only if the new parent changes the effective state.
  RefreshHierarchy(parent->activeInHierarchy_);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  // Out-of-range values are pulled in, which SetAsLastSibling relies on: with three siblings it
  // passes 3 and gets 2.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one name per turn: "Panel/Button" looks for Panel among the children, then Button among
// Panel's. With duplicate names the first sibling wins and later ones are not tried. An empty path
// gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  // Null for a tree that is not under a scene's root.
  return o->sceneRoot_;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  // Same order as in TearDown: refresh the enabled state, stop the routines, then OnDestroy if it
  // ever woke.
  component->enabled_ = false;
  component->RefreshEnabledState();
  World::Current().routines().StopOwnedBy(component);
  if (component->awoken_) component->OnDestroy();
  // OnDestroy may have changed the list; find it again.
  it = std::find_if(components_.begin(), components_.end(), [component](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
