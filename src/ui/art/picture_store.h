#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/picture.h"

// Pictures painted on an earlier run, kept in one file of the save folder, so that a
// later start uploads them instead of painting them again. The file is read on a
// worker thread from Open on, behind the title, and written by Save with whatever
// was painted since: at shutdown, and in the browser each time the page saves. It holds a magic word, a format version, the fingerprint of the
// program that painted it (a new build paints anew), the pictures and a checksum; a
// file that fails a check is ignored. Closed, it finds nothing and keeps nothing.
// Each picture remembers the last save whose run used it; a save keeps only the
// pictures of the last few runs (each window size paints its own), newest first up to
// the file's cap, so the file stays the size of a few windows.
class PictureStore {
 public:
  // The painter's store (a hash of its name), the picture's name and its pixel size.
  using Key = std::array<std::int64_t, 6>;
  struct Stored {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
  };
  static constexpr std::uint32_t kVersion = 2;
  static constexpr std::uintmax_t kMaxFileBytes = 64ull << 20;
  // This run's save and the ones before it whose pictures are kept.
  static constexpr std::uint32_t kKeptSaves = 4;

  static void Open(const std::filesystem::path& file, std::uint64_t fingerprint);
  // The stored pixels (waiting for the file to be read); null when there are none.
  static const Stored* Find(const Key& key);
  static void Keep(const Key& key, const engine::Picture& picture);
  // Writes the file when something was painted, or found from an earlier save, since
  // it was read; false on failure
  // (nothing is written when the disk is nearly full).
  static bool Save();
  static void Close();
};
