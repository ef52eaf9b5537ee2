#pragma once
#include <cstdint>

namespace engine {

// Where a tracked object's life is recorded: one generation per slot, bumped when the
// object dies, so a handle that remembers the old generation reads as stale. Slots are
// reused; handles never are. Objects live on the main thread, so the table takes no lock.
struct TrackedSlot {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  static TrackedSlot Acquire();
  static void Release(std::uint32_t index);
  bool Alive() const;
};

// Base of everything that weak references can point at: objects and components.
class Tracked {
 public:
  Tracked() : slot_(TrackedSlot::Acquire()) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Invalidate(); }

  TrackedSlot Slot() const { return slot_; }

 protected:
  // Called first thing on destruction, so nothing reaches a half-destroyed object.
  void Invalidate() {
    if (!released_) TrackedSlot::Release(slot_.index);
    released_ = true;
  }

 private:
  TrackedSlot slot_;
  bool released_ = false;
};

// A weak reference that reads as null once its target is destroyed: a pointer and the
// generation it was taken at, so copying it is as cheap as copying a pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) slot_ = target->Slot();
  }
  T* Get() const { return target_ && slot_.Alive() ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  TrackedSlot slot_;
};

}  // namespace engine
