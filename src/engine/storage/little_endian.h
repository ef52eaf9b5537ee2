/*
 * Packs and unpacks integers by shifting, so the stored bytes are the same whatever the byte order
 * of the machine.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// 32-bit two's-complement integers as stored: least significant byte first.
inline void AppendInt32Le(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Reads four bytes unchecked; the caller verifies the length first. FE FF FF FF gives -2.
inline std::int32_t ReadInt32Le(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

}  // namespace engine
