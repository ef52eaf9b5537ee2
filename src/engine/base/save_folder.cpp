#include "engine/base/save_folder.h"

#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The base-directory rules: an unset, empty or relative value is ignored, since a
// relative one would follow the working directory from run to run.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (path.is_relative()) {
    Debug::LogWarning(std::string(name) + " is not an absolute path; it is ignored");
    return std::nullopt;
  }
  return path;
}

}  // namespace

std::optional<fs::path> ResolveSaveFolder(const std::optional<fs::path>& override) {
  fs::path folder;
  if (override) {
    folder = *override;
  } else {
    const std::optional<fs::path> xdg = AbsoluteFromEnvironment("XDG_DATA_HOME");
    const std::optional<fs::path> home = AbsoluteFromEnvironment("HOME");
    if (xdg) {
      folder = *xdg / "lumo" / "lumo";
    } else if (home) {
      folder = *home / ".local" / "share" / "lumo" / "lumo";
    } else {
      Debug::LogError("no save folder: set HOME to an absolute path or pass --userdata-dir");
      return std::nullopt;
    }
  }
  std::error_code ec;
  bool created = fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    Debug::LogError("cannot create the save folder " + folder.string() + "; pass --userdata-dir DIR");
    return std::nullopt;
  }
  // Only a folder we made is narrowed; one the player chose keeps its rights.
  if (created) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  return folder;
}

}  // namespace engine
