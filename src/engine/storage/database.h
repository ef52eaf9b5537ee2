#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefTable { Plain, Protected };

// Why changes do not reach the disk, as the player would be told.
enum class SaveTrouble { None, ReadOnly, DiskFull, Failed };

// What one row holds: an integer, a text or a byte block.
using StoredValue = std::variant<std::int64_t, std::string, std::vector<std::uint8_t>>;

// The save folder's preference database: one SQLite file with a plain and a
// protected table of key -> value. Every Set is its own committed transaction
// (WAL, synchronous FULL), so it survives the process being killed right after.
// A file that is not a readable database is kept aside and a fresh one started;
// a database or log that is not a regular file (a pipe, a directory, a link) is
// refused and left alone. In a save folder that cannot be written the file is
// opened read-only: the stored values are read, and changes (like those a full
// disk refuses) live in memory for the rest of the run.
class Database {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  // Larger values are neither stored nor read (a hand-edited file may hold anything).
  static constexpr std::size_t kMaxValueBytes = 16u << 20;

  // Creates the folder (mode 0700) when it is missing. On failure the database
  // stays closed: reads give nothing and writes are refused (logged).
  explicit Database(std::filesystem::path folder);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Why a database of that folder cannot be opened by its path (SQLite's paths are
  // short), or nothing when it can.
  static std::optional<std::string> PathProblem(const std::filesystem::path& folder);

  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const { return readOnly_; }
  // The first reason this run's changes were not all stored.
  SaveTrouble Trouble() const { return trouble_; }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FilePath() const { return folder_ / kFileName; }

  std::optional<StoredValue> Get(PrefTable table, std::string_view key);
  bool Has(PrefTable table, std::string_view key);
  bool Set(PrefTable table, std::string_view key, const StoredValue& value);
  bool Delete(PrefTable table, std::string_view key);
  // Deletes every row of both tables in one transaction.
  bool Clear();
  // True only when the table is known to hold no row.
  bool IsEmpty(PrefTable table);
  // Folds the write-ahead log back into the database file.
  bool Save();

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
  struct TableStatements {
    Statement get, has, set, remove;
  };
  enum class OpenResult { Ok, Corrupt, Failed };

  using UnsavedKey = std::pair<PrefTable, std::string>;

  OpenResult Open();
  OpenResult OpenReadOnly();
  // Reads what the file holds, without ever writing it.
  void StartReadOnly();
  OpenResult Connect(const std::string& name, int flags);
  OpenResult Prepare();
  void Close();
  TableStatements& Statements(PrefTable table);
  void NoteTrouble(SaveTrouble trouble);
  // A change the disk did not take, seen by this run's reads; nothing is a deletion.
  void KeepUnsaved(PrefTable table, std::string_view key, std::optional<StoredValue> value);
  const std::optional<StoredValue>* FindUnsaved(PrefTable table, std::string_view key) const;

  std::filesystem::path folder_;
  sqlite3* db_ = nullptr;
  std::array<TableStatements, 2> statements_;
  bool readOnly_ = false;
  SaveTrouble trouble_ = SaveTrouble::None;
  std::map<UnsavedKey, std::optional<StoredValue>> unsaved_;
  bool unsavedClear_ = false;  // cleared this run, though the disk still holds the rows
};

}  // namespace engine
