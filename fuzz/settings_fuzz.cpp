// Arbitrary bytes as the player's own settings.json in the save folder, laid
// over the game's settings; then every setting the game ships is asked for in
// each kind, as its readers do.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace {

const std::filesystem::path kGameFile = LUMO_SOURCE_DATA_DIR "/settings.json";

const std::filesystem::path& PlayerFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lumo-settings-fuzz-" + std::to_string(::getpid()) + ".json");
  return file;
}

// The dotted names of the game's settings, leaves and objects alike.
void CollectNames(const nlohmann::json& node, const std::string& prefix, std::vector<std::string>& names) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
    names.push_back(name);
    if (it->is_object()) CollectNames(*it, name, names);
  }
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> found;
    CollectNames(nlohmann::json::parse(std::ifstream(kGameFile)), "", found);
    return found;
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  std::ofstream(PlayerFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Settings::Load(kGameFile, PlayerFile());
  for (const std::string& name : Names()) {
    (void)engine::Settings::GetString(name);
    (void)engine::Settings::GetInt(name, 0);
    (void)engine::Settings::GetDouble(name, 0);
    (void)engine::Settings::GetBool(name, false);
    (void)engine::Settings::GetStrings(name);
  }
  return 0;
}
