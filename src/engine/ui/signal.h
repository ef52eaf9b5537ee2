#pragma once
#include <functional>
#include <utility>

#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A typed signal whose every listener has an owner: once the owner is destroyed its
// listener is never called again (the owner's generation is checked, as a Ref does).
// Listeners are heard in the order they connected, as a UiEvent's are.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  void Connect(const Tracked& owner, Listener listener) {
    if (!listener) return;
    listeners_.AddListener([owner = owner.Slot(), listener = std::move(listener)](Args... args) {
      if (owner.Alive()) listener(args...);
    });
  }
  void DisconnectAll() { listeners_.RemoveAllListeners(); }
  void Emit(Args... args) const { listeners_.Invoke(args...); }

 private:
  UiEvent<Args...> listeners_;
};

}  // namespace engine
