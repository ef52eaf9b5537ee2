#pragma once
#include <functional>
#include <utility>

#include "engine/platform/input_event.h"

namespace engine {

class GameObject;

// What a component implements to hear the keyboard through the event system
// (EventSystem::AddKeyReceiver). A receiver holding the key focus (a text box with
// its cursor) hears every key first; the others hear them in their order, and the
// first that takes a key ends its way.
class KeyReceiver {
 public:
  virtual ~KeyReceiver() = default;
  // A key went down or up, or text was typed; true when it was this receiver's, so
  // that no one after it hears it.
  virtual bool OnKey(const InputEvent& event) = 0;
  // A pointer went down on `pressed` (null: on nothing) while this receiver held the key focus.
  virtual void OnPointerDownWhileFocused(const GameObject* /*pressed*/) {}
};

// A receiver made of a function, for the handlers that are not components.
class KeyFunction final : public KeyReceiver {
 public:
  explicit KeyFunction(std::function<bool(const InputEvent&)> take) : take_(std::move(take)) {}
  bool OnKey(const InputEvent& event) override { return take_(event); }

 private:
  std::function<bool(const InputEvent&)> take_;
};

}  // namespace engine
