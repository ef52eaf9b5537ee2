#include "engine/base/save_folder.h"

#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {

std::optional<fs::path> ResolveSaveFolder(const std::optional<fs::path>& override) {
  fs::path folder;
  if (override) {
    folder = *override;
  } else {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) {
      folder = fs::path(xdg) / "lumo" / "lumo";
    } else if (home && *home) {
      folder = fs::path(home) / ".local" / "share" / "lumo" / "lumo";
    } else {
      Debug::LogError("no save folder: set HOME or pass --userdata-dir");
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
