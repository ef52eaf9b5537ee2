#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of listeners, invoked in the order they were added. Invoking keeps the
// list alive, so a listener may destroy the event's owner or change the list;
// listeners added meanwhile first run on the next invocation. An empty listener
// is not kept, so nothing empty is ever called.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) Writable().push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.reset(); }
  std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> keep = listeners_;
    if (!keep) return;
    for (const Listener& listener : *keep) listener(args...);
  }

 private:
  using List = std::vector<Listener>;
  // Copy on write while an invocation holds the list.
  List& Writable() {
    if (!listeners_) {
      listeners_ = std::make_shared<List>();
    } else if (listeners_.use_count() > 1) {
      listeners_ = std::make_shared<List>(*listeners_);
    }
    return *listeners_;
  }

  std::shared_ptr<List> listeners_;
};

}  // namespace engine
