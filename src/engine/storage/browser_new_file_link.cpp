#include "engine/storage/new_file_link.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

// The browser's IndexedDB folder refuses hard links ("too many links"). A page is one process,
// so nothing can make `to` between the look and the copy; the copy leaves `from` for its owner.
bool LinkNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (std::filesystem::exists(to, error)) {
    errno = EEXIST;
    return false;
  }
  if (!std::filesystem::copy_file(from, to, error)) {
    errno = error.value();
    return false;
  }
  return true;
}

}  // namespace engine
