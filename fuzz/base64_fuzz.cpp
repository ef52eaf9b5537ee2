// Stored array texts: strict Base64 decoding must refuse garbage without crashing,
// and what it accepts must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto decoded = engine::Base64::Decode(text, 1u << 20);
  if (decoded && engine::Base64::Encode(*decoded) != text) std::abort();
  return 0;
}
