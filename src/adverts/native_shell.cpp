/*
 * Holds the shell of the whole process and carries its messages back into the game. A message
 * looks up an object by exact name, then offers the method to that object's components in turn
 * until one accepts it.
 */
#include "adverts/native_shell.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// Created on first use, so it does not depend on the order in which static objects are
// initialised; null until a shell is set.
std::shared_ptr<NativeShell>& Current() {
  static std::shared_ptr<NativeShell> shell;
  return shell;
}

// Looks only at the direct children of each scene's root and skips scenes being unloaded; of
// several objects with the same name the first one found wins.
engine::GameObject* FindRootObject(std::string_view name) {
  if (!engine::World::Exists()) return nullptr;
  for (const auto& scene : engine::World::Current().Scenes()) {
    if (scene->unloading()) continue;
    for (const auto& child : scene->root()->Children()) {
      if (child->name() == name) return child.get();
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<NativeShell> NativeShell::CurrentActivity() { return Current(); }

void NativeShell::SetCurrentActivity(std::shared_ptr<NativeShell> shell) { Current() = std::move(shell); }

bool NativeShell::SendMessage(std::string_view objectName, std::string_view method) {
  if (engine::GameObject* object = FindRootObject(objectName)) {
    for (const auto& component : object->Components()) {
      auto* receiver = dynamic_cast<ShellMessageReceiver*>(component.get());
      // A receiver that returns false does not end the search, and the first that returns true
      // does, so a message is accepted once at most.
      if (receiver && receiver->ReceiveShellMessage(method)) return true;
    }
  }
  engine::Debug::LogWarning("no receiver for the shell message " + std::string(objectName) + "." + std::string(method));
  return false;
}
