#pragma once
#include <cstdint>

namespace engine {

// A 32-bit integer that never sits in memory as itself: it is kept XORed with a
// random mask of its own, and every write draws a new mask, so scanning memory
// for a known value (or a value that just changed by a known amount) finds nothing.
class SecureInt {
 public:
  SecureInt(std::int32_t value = 0) { Set(value); }  // NOLINT: reads and writes like an int
  SecureInt(const SecureInt& other) : SecureInt(other.Get()) {}
  SecureInt& operator=(const SecureInt& other) {
    Set(other.Get());
    return *this;
  }
  SecureInt& operator=(std::int32_t value) {
    Set(value);
    return *this;
  }
  operator std::int32_t() const { return Get(); }  // NOLINT

  std::int32_t Get() const { return static_cast<std::int32_t>(masked_ ^ mask_); }
  void Set(std::int32_t value);

 private:
  std::uint32_t mask_ = 0;
  std::uint32_t masked_ = 0;
};

}  // namespace engine
