#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/database.h"

namespace engine {

// The plain preference store: integers and texts kept as they are. Each set is
// stored at once. A value of the other kind, or an integer outside 32 bits,
// reads as absent.
class PlainPrefs {
 public:
  explicit PlainPrefs(Database& database) : database_(database) {}

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void Save();

 private:
  Database& database_;
};

}  // namespace engine
