/*
 * Draws a fresh mask on each write and stores only the XOR, which Get reverses.
 */
#include "engine/storage/secure_int.h"

#include <sodium.h>

namespace engine {

void SecureInt::Set(std::int32_t value) {
  [[maybe_unused]] static const int ready = sodium_init();  // once per process
  mask_ = randombytes_random();
  masked_ = static_cast<std::uint32_t>(value) ^ mask_;
}

}  // namespace engine
