#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Settings by dotted name ("audio.bufferFrames"): the game's settings.json,
// overlaid member by member with the player's own settings.json. A file that
// cannot be read is logged and skipped; a missing or mistyped value gives the default.
class Settings {
 public:
  static void Load(const std::filesystem::path& gameFile, const std::filesystem::path& playerFile);
  static void LoadFromText(std::string_view gameText);
  static std::string GetString(std::string_view name, std::string_view fallback = "");
  static int GetInt(std::string_view name, int fallback);
  static double GetDouble(std::string_view name, double fallback);
  static bool GetBool(std::string_view name, bool fallback);
  // The texts of an array setting; other members are skipped.
  static std::vector<std::string> GetStrings(std::string_view name);
  static void Set(std::string_view name, nlohmann::json value);  // for tests and command-line overrides
};

}  // namespace engine
