#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/database.h"
#include "engine/storage/key_file.h"

namespace engine {

// The protected preference store. Each value is sealed (XChaCha20-Poly1305) under
// the install's key file, with the key name as associated data and its kind
// inside, so a value edited by hand, moved to another key, or read as another
// kind reads as absent; that is logged once per key, naming only the key.
// Without a usable key (one that exists but cannot be read, or a missing one
// while sealed values are stored) nothing stored is touched: this run's values
// live in memory only, and the log says that progress cannot be saved.
class ProtectedPrefs {
 public:
  static constexpr std::string_view kKeyFileName = "prefs.key";

  explicit ProtectedPrefs(Database& database);
  ~ProtectedPrefs();
  ProtectedPrefs(const ProtectedPrefs&) = delete;
  ProtectedPrefs& operator=(const ProtectedPrefs&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  void SetInt(std::string_view key, std::int32_t value);
  bool GetBool(std::string_view key, bool defaultValue = false);
  void SetBool(std::string_view key, bool value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetString(std::string_view key, std::string_view value);
  // Nothing when absent or unreadable.
  std::optional<std::string> FindString(std::string_view key);
  // True when the key holds a value that opens, of any kind.
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void Save();
  // False in a run whose values live in memory only.
  bool IsSaving() const { return saving_; }

 private:
  enum class Kind : std::uint8_t { Int = 1, Bool = 2, Text = 3 };
  struct Opened {
    Kind kind;
    std::vector<std::uint8_t> payload;
  };

  void Seal(std::string_view key, Kind kind, std::span<const std::uint8_t> payload);
  std::optional<Opened> Open(std::string_view key);
  // The payload when the key holds a readable value of `kind`.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view key, Kind kind);
  void ReportOnce(std::string_view key, std::string_view problem);
  // The sealed value of a key, from the database or, in a run that cannot save, from memory.
  std::optional<StoredValue> Stored(std::string_view key);

  Database& database_;
  SecretKey secret_{};
  std::set<std::string, std::less<>> reported_;
  bool saving_ = false;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> unsaved_;
};

}  // namespace engine
