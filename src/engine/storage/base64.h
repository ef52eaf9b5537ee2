#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Strict: only canonical text decodes (length a multiple of 4, padding only at
  // the end, unused bits zero). Text that would decode to more than maxBytes is
  // refused before any work is done.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::size_t maxBytes);
};

}  // namespace engine
