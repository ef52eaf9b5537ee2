#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Opens the preference file behind the game's back, the way a player with a
// database editor would.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file;
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Runs `sql`, binding `blob` to ?1 when given; returns column 0 of the first row as bytes.
  std::vector<std::uint8_t> Run(const std::string& sql, const std::optional<std::vector<std::uint8_t>>& blob = {}) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    if (blob) sqlite3_bind_blob64(statement, 1, blob->data(), blob->size(), SQLITE_TRANSIENT);
    std::vector<std::uint8_t> first;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 0));
      first.assign(data, data + sqlite3_column_bytes(statement, 0));
    }
    EXPECT_TRUE(code == SQLITE_ROW || code == SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return first;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Every protected row of a save folder's database as stored, key and sealed bytes.
inline std::string ProtectedRows(const std::filesystem::path& saveFolder) {
  RawDatabase raw(saveFolder / "prefs.db");
  const auto text = raw.Run("SELECT group_concat(key || '=' || hex(value), ' ') FROM (SELECT * FROM protected ORDER BY key)");
  return {text.begin(), text.end()};
}

}  // namespace engine
