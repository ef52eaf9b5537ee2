#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Rendered clips kept in one file, so they are made once per install. The file holds
// a magic word, a format version, the fingerprint of what the clips were made from,
// the clips, and a checksum of everything before it; a file that fails any check is
// ignored, never trusted.
class ClipCache {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::size_t kMaxClips = 128;
  static constexpr std::size_t kMaxFrames = 10 * AudioClip::kSampleRate;

  // The clips, or nothing (with a warning when a file was there but did not check out).
  static std::optional<std::vector<AudioClip>> Read(const std::filesystem::path& file, std::uint64_t fingerprint);
  // Writes through a temporary file and a rename, so a crash leaves no half file; not
  // written when the disk is nearly full (see WriteCacheFile).
  static bool Write(const std::filesystem::path& file, std::uint64_t fingerprint, const std::vector<AudioClip>& clips);
};

// 64-bit FNV-1a, for fingerprints; `seed` chains calls.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);
// The cache's checksum: FNV-1a over little-endian 64-bit words (then the leftover
// bytes), eight times faster than byte by byte on tens of megabytes.
std::uint64_t WordChecksum(std::string_view bytes);

}  // namespace engine
