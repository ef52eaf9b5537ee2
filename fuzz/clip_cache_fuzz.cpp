// Arbitrary bytes as the piano-note cache file, once as they are and once
// with a checksum that fits, so the reader's checks past the checksum are
// reached; clips that are taken must store back to the same file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/base/log.h"

namespace {

constexpr std::uint64_t kFingerprint = 0x0123456789abcdefull;

std::filesystem::path CacheFile(const char* name) {
  return std::filesystem::temp_directory_path() / ("lumo-clip-fuzz-" + std::to_string(::getpid()) + name);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ReadAndRewrite(const std::string& bytes) {
  static const std::filesystem::path file = CacheFile(".cache");
  static const std::filesystem::path rewritten = CacheFile("-again.cache");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  const std::optional<std::vector<engine::AudioClip>> clips = engine::ClipCache::Read(file, kFingerprint);
  if (!clips) return;
  if (!engine::ClipCache::Write(rewritten, kFingerprint, *clips) || Contents(rewritten) != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAndRewrite(bytes);
  const std::uint64_t checksum = engine::WordChecksum(bytes);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((checksum >> (8 * i)) & 0xFF);
  ReadAndRewrite(bytes);
  return 0;
}
