#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Named builders that make an object tree under a parent and wire its components;
// scenes, popups and pools refer to them by name.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  // The builder fills a fresh object named `name`.
  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  // Makes the named tree as the last child of `parent`; null (logged) when unknown.
  static GameObject* Instantiate(std::string_view name, GameObject* parent);
  static void Clear();
};

}  // namespace engine
