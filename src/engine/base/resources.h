#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's data (charts, sheets, settings) by resource name, from one folder.
class Resources {
 public:
  // The data folder: the override when given, else the install's share folder
  // beside the executable, else the source tree's assets. Nothing when none exists.
  static std::optional<std::filesystem::path> Locate(const std::optional<std::filesystem::path>& override,
                                                     const std::filesystem::path& executable);
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // A resource name is a relative path of plain names ("charts/ode"); ".." and
  // absolute paths are refused. The name is tried as given, then with .json and .txt.
  static bool IsValidName(std::string_view name);
  static std::optional<std::string> LoadText(std::string_view name);
  static bool Exists(std::string_view name);
  // File names (without folders) in a resource folder, sorted.
  static std::vector<std::string> List(std::string_view folder);

  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
};

// Reads a whole file with a size cap; nothing (logged) when missing, unreadable or too big.
std::optional<std::string> ReadFileCapped(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace engine
