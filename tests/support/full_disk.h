#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <optional>

#include "engine/base/file_write.h"

namespace engine {

// Disks that fill and folders that cannot be written, for tests run as any user.

// A disk that fills after `bytes` more of any one file, for root too: writes past
// the process's file size limit fail as on a full disk (and its signal is ignored).
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit capped{bytes, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit before_{};
  void (*previous_)(int) = SIG_DFL;
};

// The disk, as the caches see it, has `bytes` free.
class FreeSpaceOf {
 public:
  explicit FreeSpaceOf(std::uintmax_t bytes) {
    SetFreeSpaceProbe([bytes](const std::filesystem::path&) { return std::optional<std::uintmax_t>(bytes); });
  }
  ~FreeSpaceOf() { SetFreeSpaceProbe({}); }
  FreeSpaceOf(const FreeSpaceOf&) = delete;
  FreeSpaceOf& operator=(const FreeSpaceOf&) = delete;
};

// Every folder reads as one that cannot be written, as a read-only file system's would.
class ReadOnlyFolders {
 public:
  ReadOnlyFolders() {
    SetWritableFolderProbe([](const std::filesystem::path&) { return false; });
  }
  ~ReadOnlyFolders() { SetWritableFolderProbe({}); }
  ReadOnlyFolders(const ReadOnlyFolders&) = delete;
  ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;
};

}  // namespace engine
