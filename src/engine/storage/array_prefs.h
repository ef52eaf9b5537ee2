#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/protected_prefs.h"

namespace engine {

// The array-preference layer over the protected store. A boolean is stored as the
// integer 1 or 0. An array is stored as the Base64 text of a byte block whose
// byte 0 is the element kind; integer arrays are 1 + 4n bytes (little-endian
// 32-bit), boolean arrays 5 + ceil(n/8) bytes (n as 32 bits, then the bits, least
// significant first). A block that does not fit its kind reads as empty, logged.
class ArrayPrefs {
 public:
  static constexpr std::size_t kMaxElements = 1'000'000;

  explicit ArrayPrefs(ProtectedPrefs& store) : store_(store) {}

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) { return store_.GetInt(key, defaultValue); }
  void SetInt(std::string_view key, std::int32_t value) { store_.SetInt(key, value); }
  // True only when the stored integer is 1.
  bool GetBool(std::string_view key, bool defaultValue = false) {
    return store_.GetInt(key, defaultValue ? 1 : 0) == 1;
  }
  void SetBool(std::string_view key, bool value) { store_.SetInt(key, value ? 1 : 0); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return store_.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) { store_.SetString(key, value); }

  void SetIntArray(std::string_view key, std::span<const std::int32_t> values);
  std::vector<std::int32_t> GetIntArray(std::string_view key);
  // An absent key gives `defaultSize` copies of `defaultValue`.
  std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue, int defaultSize);
  void SetBoolArray(std::string_view key, const std::vector<bool>& values);
  std::vector<bool> GetBoolArray(std::string_view key);

  void Save() { store_.Save(); }

 private:
  ProtectedPrefs& store_;
};

}  // namespace engine
