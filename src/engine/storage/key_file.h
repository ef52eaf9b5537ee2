#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace engine {

inline constexpr std::size_t kSecretKeyBytes = 32;
using SecretKey = std::array<unsigned char, kSecretKeyBytes>;

// Reads the per-install key at `file`; one readable by others is made private
// (0600). Only when `mayCreate` (no stored value is sealed with a key yet) is a
// missing key, or one of the wrong size (kept aside), replaced by a new random
// one (mode 0600, written to a temporary name and linked into place so that a
// half-written or concurrently made key is never seen). Anything but a regular
// file is refused without waiting on it. Nothing when there is no usable key;
// the reason is logged, never the key.
std::optional<SecretKey> LoadOrCreateKeyFile(const std::filesystem::path& file, bool mayCreate);

}  // namespace engine
