// Arbitrary bytes as the picture store's file, its checksum appended so that the
// reader gets past it: what it finds holds whole pictures, and a picture kept on
// top is saved and found again after a new start.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/clip_cache.h"
#include "engine/base/log.h"
#include "engine/render/picture.h"
#include "ui/art/picture_store.h"

namespace {

constexpr std::uint64_t kFingerprint = 0x6c756d6f;  // the seeds are written with it
constexpr PictureStore::Key kSeedKey{1, 2, 3, 4, 2, 2};
constexpr PictureStore::Key kKeptKey{7, 7, 7, 7, 3, 2};

void CheckWhole(const PictureStore::Key& key) {
  const PictureStore::Stored* stored = PictureStore::Find(key);
  if (stored && (stored->width < 1 || stored->height < 1 ||
                 stored->rgba.size() != static_cast<std::size_t>(stored->width) * stored->height)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = [] {
    engine::Debug::SetQuiet(true);
    return std::filesystem::temp_directory_path() / ("lumo-picture-store-fuzz-" + std::to_string(::getpid()));
  }();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t checksum = engine::WordChecksum(bytes);
  bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  PictureStore::Open(file, kFingerprint);
  CheckWhole(kSeedKey);
  engine::Picture picture(3, 2);
  picture.Clear(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
  PictureStore::Keep(kKeptKey, picture);
  const bool saved = PictureStore::Save();
  PictureStore::Close();
  if (!saved) return 0;  // a store too big to write is dropped; nothing to read back
  PictureStore::Open(file, kFingerprint);
  CheckWhole(kSeedKey);
  const PictureStore::Stored* kept = PictureStore::Find(kKeptKey);
  if (!kept || kept->width != 3 || kept->height != 2 ||
      !std::equal(kept->rgba.begin(), kept->rgba.end(), picture.Pixels().begin(), picture.Pixels().end())) {
    __builtin_trap();
  }
  PictureStore::Close();
  return 0;
}
