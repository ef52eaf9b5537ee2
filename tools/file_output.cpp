/*
 * Replaces a file in one step by way of a temporary neighbour. Each failure after the temporary is
 * opened removes it again, and the target changes only at the rename.
 */
#include "tools/file_output.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace tools {

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // An error here is not checked at once: without the directory the stream below cannot open, and
  // that is what gets logged. A bare file name has no parent to create.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename. A failed open or write leaves the
    // stream in a failed state, so the one check after flush covers both.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      engine::Debug::LogError(fmt::format("cannot write {}", temporary.string()));
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    engine::Debug::LogError(fmt::format("cannot write {}: {}", path.string(), ec.message()));
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace tools
