/*
 * Keeps builders by name in one shared registry and runs them on request. Registering a name again
 * replaces its builder.
 */
#include "engine/core/templates.h"

#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

std::unordered_map<std::string, Templates::Builder>& Registry() {
  static std::unordered_map<std::string, Templates::Builder> registry;
  return registry;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().contains(std::string(name)); }

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
  auto it = Registry().find(std::string(name));
  if (it == Registry().end() || !parent) {
    Debug::LogError("no template named " + std::string(name));
    return nullptr;
  }
  // Built inactive so that Awake runs once the whole tree is wired.
  GameObject* root = parent->AddChild(std::string(name));
  root->SetActive(false);
  it->second(*root);
  // Components wake here, in tree order, when the parent is active. Under an inactive parent this
  // only sets the flag, and Awake waits until the parent is activated.
  root->SetActive(true);
  return root;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
