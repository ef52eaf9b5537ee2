#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace engine {

inline constexpr std::size_t kSecretKeyBytes = 32;
using SecretKey = std::array<unsigned char, kSecretKeyBytes>;

// Reads the per-install key at `file`, or makes a new random one there (mode
// 0600, written to a temporary name and linked into place so that a half-written
// or concurrently made key is never seen). Nothing when it can be neither read
// nor made; the reason is logged, never the key.
std::optional<SecretKey> LoadOrCreateKeyFile(const std::filesystem::path& file);

}  // namespace engine
