/*
 * Writes files and reports system failures as false or an empty result. WriteCacheFile checks the
 * free space, then hands over to ReplaceBytes, which fills a temporary through WriteBytes and
 * renames it into place. Questions about space and folders go to a probe if one is set, otherwise
 * to the system.
 */
#include "engine/base/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
FreeSpaceProbe& Probe() {
  static FreeSpaceProbe probe;
  return probe;
}

WritableFolderProbe& WritableProbe() {
  static WritableFolderProbe probe;
  return probe;
}

}  // namespace

std::optional<std::uintmax_t> FreeSpace(const std::filesystem::path& path) {
  if (Probe()) return Probe()(path);
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(path, error);
  if (error) return std::nullopt;
  return space.available;
}

void SetFreeSpaceProbe(FreeSpaceProbe probe) { Probe() = std::move(probe); }

bool IsWritableFolder(const std::filesystem::path& folder) {
  if (WritableProbe()) return WritableProbe()(folder);
  return ::access(folder.c_str(), W_OK) == 0;
}

void SetWritableFolderProbe(WritableFolderProbe probe) { WritableProbe() = std::move(probe); }

bool WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = true;
  while (written && !bytes.empty()) {
    // A write may take only part of the bytes: if 4 of 10 go out, the loop goes on with the other
    // 6. An interrupted call is repeated, and a count of 0 is a failure, so the loop can't spin.
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  // Some file systems say that the disk is full only when the file is closed.
  return ::close(fd) == 0 && written;
}

bool ReplaceBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = file;
  // Added to the full name, so the temporary shares the file's folder; rename can't cross file
  // systems.
  temporary += ".tmp";
  std::error_code error;
  if (WriteBytes(temporary, bytes)) {
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes) {
  // A bare file name has an empty parent path, so the current folder is asked about instead.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::optional<std::uintmax_t> free = FreeSpace(folder);
  // Unknown free space doesn't block the write. A cache of 1 MiB needs 33 MiB free, even when it
  // replaces an older file, since both exist until the rename.
  if (free && *free < bytes.size() + kSpaceKeptForProgress) {
    Debug::LogWarning("not writing " + file.string() +
                      ": the disk is nearly full, and what is left is kept for progress");
    return false;
  }
  return ReplaceBytes(file, bytes);
}

}  // namespace engine
