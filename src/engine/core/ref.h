#pragma once
#include <memory>

namespace engine {

// Base of everything that weak references can point at: objects and components.
// The token dies with the object, so a Ref reads as absent afterwards.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<char> Token() const { return token_; }

 protected:
  // Called first thing on destruction, so nothing reaches a half-destroyed object.
  void Invalidate() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

// A weak reference that reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) token_ = target->Token();
  }
  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
