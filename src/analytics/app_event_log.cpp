/*
 * Appends events as JSON lines to a file in the save folder while the setting is on. Calls share
 * the folder and a warn-once flag, so SetFolder must run first; it also re-arms the warning.
 */
#include "analytics/app_event_log.h"

#include <fstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace fs = std::filesystem;

namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

bool& Warned() {
  static bool warned = false;
  return warned;
}

}  // namespace

void AppEventLog::SetFolder(fs::path folder) {
  Folder() = std::move(folder);
  Warned() = false;
}

void AppEventLog::Append(const nlohmann::ordered_json& line) {
  if (!engine::Settings::GetBool(kSetting, false)) return;
  if (Folder().empty()) {
    if (!std::exchange(Warned(), true)) {
      engine::Debug::LogWarning(std::string(kSetting) + " is on but no save folder was given; events are not written");
    }
    return;
  }
  const fs::path file = Folder() / kFileName;
  std::error_code ec;
  // On an error, such as a missing file, file_size returns the largest value, so !ec has to be
  // tested after it or the first write would try a rename.
  if (fs::file_size(file, ec) > kMaxFileBytes && !ec) {
    fs::rename(file, fs::path(file).concat(".old"), ec);
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Texts from outside (titles) may not be valid UTF-8; they are written with replacements.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  if (!out && !std::exchange(Warned(), true)) engine::Debug::LogWarning("cannot write " + file.string());
}
