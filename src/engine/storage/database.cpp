/*
 * Keeps preference rows in one SQLite file and decides, once in the constructor, whether that file
 * is open for writing, open for reading only, or closed. Connect opens and checks the file, Open
 * or OpenReadOnly builds on it, and Prepare caches four statements per table that the row methods
 * reuse. Changes the disk refuses go to unsaved_, and a refused Clear sets unsavedClear_; Get and
 * Has consult both before they ask SQLite. After a failed open the handle may still be held, so
 * Close has to run before the next Connect.
 */
#include "engine/storage/database.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <type_traits>

#include "engine/base/file_write.h"
#include "engine/base/log.h"
#include "engine/storage/keep_aside.h"

namespace engine {
namespace {

constexpr std::size_t kMaxKeyBytes = 1024;
constexpr int kBusyTimeoutMs = 2000;
// Another table would also need a name in TableName, a slot in Statements and in the two-element
// statements_ array, and its own DELETE in Clear, which spells the names out.
constexpr PrefTable kTables[] = {PrefTable::Plain, PrefTable::Protected};

std::string TableName(PrefTable table) { return table == PrefTable::Plain ? "plain" : "protected"; }

bool IsCorruption(int code) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xFF is 11, SQLITE_CORRUPT.
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_errmsg describes the latest call on the connection, so this has to run before the
// connection is used again. A failed open can leave no connection at all, hence the null check.
std::string ErrorText(sqlite3* db, int code) {
  return std::string(sqlite3_errstr(code)) + " (" + (db != nullptr ? sqlite3_errmsg(db) : "no connection") + ")";
}

// Runs one setup statement; `firstRow` receives column 0 of its first row.
int Exec(sqlite3* db, const std::string& sql, std::string* firstRow = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  // Takes over the statement before the code is checked, so each return finalizes it; finalizing
  // null does nothing.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (code != SQLITE_OK) return code;
  // Later rows are stepped over rather than left unread, so the statement runs to its end and an
  // error after the first row is still returned.
  for (bool first = true; (code = sqlite3_step(raw)) == SQLITE_ROW; first = false) {
    if (!first || firstRow == nullptr) continue;
    const unsigned char* text = sqlite3_column_text(raw, 0);
    *firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  // Turns SQLITE_DONE into SQLITE_OK, so that callers have one success value to compare with.
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that already exists keeps its permissions; only one created here is narrowed to its
  // owner.
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  if (error) Debug::LogError("Could not create the save folder " + folder.string() + ": " + error.message());
  return !error;
}

// Opening a pipe or a device would wait on it, and a link may lead anywhere.
bool AreRegularFiles(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path path = file.string() + suffix;
    std::error_code error;
    // symlink_status looks at the link itself, not its target. A missing file passes, since SQLite
    // will create it, while a type that cannot be determined is refused like a pipe.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) continue;
    Debug::LogError("Preference database file " + path.string() +
                    " is not a regular file; it is left alone and preferences will not be stored");
    return false;
  }
  return true;
}

// SQLite would replay, or discard, a log beside a file it cannot read, so files
// that are plainly not databases are set aside before it opens them. An empty
// file is a database not yet written, unless a log says otherwise.
bool LooksLikeDatabase(const std::filesystem::path& file) {
  // The explicit length of 16 keeps the NUL that ends the magic; taken as a plain C string it
  // would stop at 15.
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return true;
  if (std::filesystem::file_size(file, error) == 0 && !error) {
    // An empty file without a log makes file_size fail, which counts as a database not yet
    // written. With a log that holds bytes the pair is reported as not a database.
    const auto logSize = std::filesystem::file_size(file.string() + "-wal", error);
    return error || logSize == 0;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return true;  // SQLite will say why it cannot be read
  std::string header(kMagic.size(), '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  // A file shorter than the magic fails on the count: 10 bytes read is not 16.
  return in.gcount() == static_cast<std::streamsize>(kMagic.size()) && header == kMagic;
}

// SQLite opens by URI to read only; a path may hold characters a URI gives meaning to.
std::string FileUri(const std::string& path, std::string_view parameter) {
  // Each byte outside letters, digits and "/-._~" becomes %XX, so "/a b?.db" with "mode=ro" gives
  // "file:/a%20b%3F.db?mode=ro", and the path's own question mark does not start the parameters.
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      // The high four bits pick the first digit and the low four the second: a space, 0x20,
      // becomes %20.
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri + "?" + std::string(parameter);
}

SaveTrouble TroubleOf(int code) {
  // Masked to the primary code, so the extended read-only codes are told as ReadOnly too. A lock
  // that outlasts the busy timeout ends up as Failed.
  switch (code & 0xFF) {
    case SQLITE_FULL:
      return SaveTrouble::DiskFull;
    case SQLITE_READONLY:
      return SaveTrouble::ReadOnly;
    default:
      return SaveTrouble::Failed;
  }
}

// Clears bindings and resets a cached statement however the call leaves.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    // A statement left on a row would keep its read transaction open and could not be bound again.
    // The reset alone keeps the bindings, so they are cleared as well, which frees SQLite's copy
    // of a value that may be megabytes long.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Keys come from the program, but still must fit SQLite's int lengths.
bool BindKey(sqlite3_stmt* statement, std::string_view key) {
  if (key.size() > kMaxKeyBytes) {
    Debug::LogError("Preference key is too long: " + std::string(key.substr(0, 64)) + "...");
    return false;
  }
  // The length is passed because a string_view need not end in NUL, and SQLITE_TRANSIENT makes
  // SQLite copy the bytes, so the key need not outlive the call.
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Visitor with one overload for each StoredValue alternative. The value column has no declared
// type, so SQLite keeps the storage class bound here, and Get uses it to tell which alternative to
// return.
struct BindValue {
  sqlite3_stmt* statement;
  int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, 2, number); }
  int operator()(const std::string& text) const {
    return sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  int operator()(const std::vector<std::uint8_t>& bytes) const {
    // A null pointer would bind NULL, so an empty block is bound as a zero-length blob.
    return bytes.empty() ? sqlite3_bind_zeroblob(statement, 2, 0)
                         : sqlite3_bind_blob64(statement, 2, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }
};

std::size_t ByteSize(const StoredValue& value) {
  return std::visit([](const auto& v) -> std::size_t {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int64_t>) {
      return sizeof v;
    } else {
      return v.size();
    }
  }, value);
}

// Steps once; SQLITE_ROW or SQLITE_DONE, or the logged error code.
int Step(sqlite3_stmt* statement, std::string_view key) {
  // For a read SQLITE_DONE means that no row matched; for a write it means that the change is
  // committed.
  const int code = sqlite3_step(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    Debug::LogError("Preference database failed on key " + std::string(key) + ": " +
                    ErrorText(sqlite3_db_handle(statement), code));
  }
  return code;
}

}  // namespace

// Defined here because the header only forward-declares the SQLite types.
void Database::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::optional<std::string> Database::PathProblem(const std::filesystem::path& folder) {
  // The longest name SQLite derives from the file's is the rollback journal's; it
  // measures the path with its links followed.
  constexpr std::string_view kLongestSuffix = "-journal";
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists, so this also works before the
  // folder has been created.
  std::string path = std::filesystem::weakly_canonical(folder / kFileName, error).string();
  if (error) path = std::filesystem::absolute(folder / kFileName, error).string();
  const auto longest = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
  // With a limit of 512 and the 8 bytes of "-journal", a path of 504 bytes passes and one of 505
  // is reported.
  if (path.size() + kLongestSuffix.size() <= longest) return std::nullopt;
  return "the path " + path + " is too long for the progress store (" + std::to_string(path.size()) +
         " bytes; at most " + std::to_string(longest - kLongestSuffix.size()) + ")";
}

Database::Database(std::filesystem::path folder) : folder_(std::move(folder)) {
  // Each early return below leaves this value in place, unless StartReadOnly replaces it.
  trouble_ = SaveTrouble::Failed;  // until it opens for writing
  // Checked before MakeFolder, so a path that cannot work leaves no folder behind.
  if (const std::optional<std::string> problem = PathProblem(folder_)) {
    Debug::LogError("Preference database not opened: " + *problem + "; preferences will not be stored");
    return;
  }
  // The file type has to be checked before LooksLikeDatabase, which opens the file and would block
  // on a pipe.
  if (!MakeFolder(folder_) || !AreRegularFiles(FilePath())) return;
  if (!IsWritableFolder(folder_)) {
    StartReadOnly();
    return;
  }
  // A file without the magic never reaches SQLite; it goes straight to being kept aside, with its
  // log untouched.
  OpenResult result = LooksLikeDatabase(FilePath()) ? Open() : OpenResult::Corrupt;
  if (result == OpenResult::Corrupt) {
    // The check inside Open may have failed with the connection still open, and the file must not
    // be renamed under it.
    Close();
    const std::filesystem::path file = FilePath();
    const std::optional<std::filesystem::path> aside = KeepAside(file);
    if (!aside) {
      Debug::LogError("Preference database " + file.string() + " is corrupt and could not be moved aside");
      return;
    }
    // Its log and shared-memory files belong to it; a new database must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      // Usually one or both are absent, so a failed rename is ignored. They take the database's
      // new name plus their suffix, which keeps the set together for SQLite.
      std::filesystem::rename(file.string() + suffix, aside->string() + suffix, ignored);
    }
    Debug::LogWarning("Preference database " + file.string() + " is corrupt or not a database; kept it as " +
                      aside->string() + " and started a new one");
    // Tried once more only: a second Corrupt is handled below like any other failure and moves
    // nothing aside.
    result = Open();
  }
  if (result != OpenResult::Ok) {
    Close();
    std::error_code error;
    // A file the player made read-only is still read.
    if (std::filesystem::exists(FilePath(), error)) {
      StartReadOnly();
      return;
    }
    Debug::LogError("Preference database " + FilePath().string() +
                    " could not be opened; preferences will not be stored");
    return;
  }
  // SQLite opens a file it may not write read-only without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Close();
    StartReadOnly();
    return;
  }
  // The one place that reports no trouble, reached only with a writable, checked and prepared
  // database.
  trouble_ = SaveTrouble::None;
}

void Database::StartReadOnly() {
  // Stays true even when the file then cannot be read, so IsReadOnly does not imply IsOpen.
  readOnly_ = true;
  trouble_ = SaveTrouble::ReadOnly;
  std::error_code error;
  // Existence is tested first because LooksLikeDatabase answers true for a missing file, which
  // suits Open but leaves nothing to read here.
  if (!std::filesystem::exists(FilePath(), error) || !LooksLikeDatabase(FilePath()) ||
      OpenReadOnly() != OpenResult::Ok) {
    Close();
    Debug::LogError("Preference database " + FilePath().string() +
                    " cannot be written and holds no readable progress; progress will not be saved");
    return;
  }
  Debug::LogError("Preference database " + FilePath().string() +
                  " cannot be written: the stored progress is read, and what changes now is not saved");
}

Database::~Database() { Close(); }

Database::OpenResult Database::Connect(const std::string& name, int flags) {
  const std::string path = FilePath().string();
  // A failed open can still leave a handle in db_, which the callers release through Close.
  // SQLITE_OPEN_NOFOLLOW makes SQLite itself refuse a link, should one appear after
  // AreRegularFiles looked.
  int code = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (code != SQLITE_OK) {
    Debug::LogError("Cannot open " + path + ": " + ErrorText(db_, code));
    return OpenResult::Failed;
  }
  // The file may have been edited by hand: no schema-borne functions, no writes to the schema itself.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // A lock held by another process is waited on for up to two seconds before SQLITE_BUSY comes
  // back.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  std::string check;
  // A healthy file gives the single row "ok"; otherwise the rows describe the damage and the first
  // goes to the log.
  code = Exec(db_, "PRAGMA quick_check", &check);
  if (code != SQLITE_OK || check != "ok") {
    Debug::LogError("Integrity check of " + path + " failed: " + (code != SQLITE_OK ? ErrorText(db_, code) : check));
    // A check that ran and found damage is Corrupt, as is a corruption code. SQLITE_BUSY and the
    // like are Failed, so a database that is merely locked is not moved aside.
    return code == SQLITE_OK || IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  }
  return OpenResult::Ok;
}

Database::OpenResult Database::Open() {
  const std::string path = FilePath().string();
  const OpenResult connected = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (connected != OpenResult::Ok) return connected;
  std::string mode;
  int code = Exec(db_, "PRAGMA journal_mode=WAL", &mode);
  if (code == SQLITE_OK && mode != "wal") {
    Debug::LogWarning("Preference database " + path + " runs in journal mode " + mode + " instead of WAL");
  }
  // Unlike WAL mode, which is recorded in the file, this setting belongs to the connection and is
  // needed at each open.
  if (code == SQLITE_OK) code = Exec(db_, "PRAGMA synchronous=FULL");
  for (PrefTable table : kTables) {
    if (code != SQLITE_OK) break;
    // An existing table of that name is accepted whatever its columns are; Prepare is what finds a
    // wrong layout.
    code = Exec(db_, "CREATE TABLE IF NOT EXISTS " + TableName(table) +
                         "(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  }
  if (code != SQLITE_OK) {
    Debug::LogError("Cannot set up " + path + ": " + ErrorText(db_, code));
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  }
  return Prepare();
}

// Read-only, a write-ahead log left by a killed run is read when SQLite can use
// its index; without a log (a clean exit leaves none), or when it cannot, the file
// is read as it stands. Nothing is ever kept aside.
Database::OpenResult Database::OpenReadOnly() {
  const std::string path = FilePath().string();
  std::error_code error;
  OpenResult result = OpenResult::Failed;
  if (std::filesystem::exists(path + "-wal", error)) {
    result = Connect(FileUri(path, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
  if (result != OpenResult::Ok) {
    // Connect overwrites db_, so the handle of a failed first attempt has to be released here.
    Close();
    // With immutable=1 SQLite takes no locks and ignores the log, so changes still waiting in a
    // log are not seen.
    result = Connect(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
  // Corrupt is folded into Failed, since the read-only path never moves a file. Missing tables
  // also end here, because Prepare cannot compile against them and nothing creates them.
  return result == OpenResult::Ok && Prepare() == OpenResult::Ok ? OpenResult::Ok : OpenResult::Failed;
}

Database::OpenResult Database::Prepare() {
  const std::string path = FilePath().string();
  for (PrefTable table : kTables) {
    const std::string name = TableName(table);
    // Pairs each member of TableStatements with its SQL, so one loop fills all of them. Parameter
    // 1 is the key and 2 the value, as BindKey and BindValue expect.
    const std::pair<Statement TableStatements::*, std::string> sqls[] = {
        {&TableStatements::get, "SELECT value FROM " + name + " WHERE key = ?1"},
        {&TableStatements::has, "SELECT 1 FROM " + name + " WHERE key = ?1"},
        {&TableStatements::set, "INSERT OR REPLACE INTO " + name + "(key, value) VALUES(?1, ?2)"},
        {&TableStatements::remove, "DELETE FROM " + name + " WHERE key = ?1"},
    };
    for (const auto& [member, sql] : sqls) {
      sqlite3_stmt* statement = nullptr;
      const int code = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
      (Statements(table).*member).reset(statement);
      if (code != SQLITE_OK) {
        // The tables exist but are not shaped like ours: not a preference database.
        Debug::LogError("Preference database " + path + " has an unexpected layout: " + ErrorText(db_, code));
        // A column that does not exist gives SQLITE_ERROR: a table plain(k, v) passes CREATE TABLE
        // IF NOT EXISTS, fails here on "value", and counts as Corrupt.
        return code == SQLITE_ERROR || IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
      }
    }
  }
  return OpenResult::Ok;
}

void Database::Close() {
  // Statements go first, since sqlite3_close refuses a connection that still has some. Closing
  // null does nothing, so Close may be called repeatedly.
  statements_ = {};
  sqlite3_close(db_);
  db_ = nullptr;
}

void Database::NoteTrouble(SaveTrouble trouble) {
  // The first reason stays, so a later failure does not hide what started the trouble.
  if (trouble_ == SaveTrouble::None) trouble_ = trouble;
}

void Database::KeepUnsaved(PrefTable table, std::string_view key, std::optional<StoredValue> value) {
  unsaved_.insert_or_assign({table, std::string(key)}, std::move(value));
}

// Has two levels of absence: a null pointer means no pending change, while a pointer to an empty
// optional means a pending deletion. The pointer is good only until that entry is erased.
const std::optional<StoredValue>* Database::FindUnsaved(PrefTable table, std::string_view key) const {
  const auto it = unsaved_.find({table, std::string(key)});
  return it == unsaved_.end() ? nullptr : &it->second;
}

Database::TableStatements& Database::Statements(PrefTable table) {
  return statements_[table == PrefTable::Plain ? 0 : 1];
}

std::optional<StoredValue> Database::Get(PrefTable table, std::string_view key) {
  if (!IsOpen()) return std::nullopt;
  // Looked up before unsavedClear_, because a failed Clear empties the map and whatever is in it
  // now came later.
  if (const std::optional<StoredValue>* unsaved = FindUnsaved(table, key)) return *unsaved;
  if (unsavedClear_) return std::nullopt;
  sqlite3_stmt* statement = Statements(table).get.get();
  const ResetOnExit reset{statement};
  if (!BindKey(statement, key) || Step(statement, key) != SQLITE_ROW) return std::nullopt;

  const int type = sqlite3_column_type(statement, 0);
  if (type == SQLITE_INTEGER) return sqlite3_column_int64(statement, 0);
  // NULL and floating-point values match no alternative of StoredValue and read as absent.
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
  // The data pointer is fetched before the byte count, the order SQLite asks for. It is valid
  // until the statement is reset, which happens after the returned copy has been built.
  const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, 0))
                                         : sqlite3_column_blob(statement, 0);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
  if (size > kMaxValueBytes) {
    Debug::LogWarning("Preference " + std::string(key) + " is too large; reading it as absent");
    return std::nullopt;
  }
  const auto* begin = static_cast<const std::uint8_t*>(data);  // null when empty
  if (type == SQLITE_TEXT) return std::string(begin, begin + size);
  return std::vector<std::uint8_t>(begin, begin + size);
}

bool Database::Has(PrefTable table, std::string_view key) {
  if (!IsOpen()) return false;
  if (const std::optional<StoredValue>* unsaved = FindUnsaved(table, key)) return unsaved->has_value();
  if (unsavedClear_) return false;
  sqlite3_stmt* statement = Statements(table).has.get();
  const ResetOnExit reset{statement};
  // Looks only for the row, so a value that Get would treat as absent, such as a NULL, still
  // counts as present.
  return BindKey(statement, key) && Step(statement, key) == SQLITE_ROW;
}

bool Database::Set(PrefTable table, std::string_view key, const StoredValue& value) {
  if (!IsOpen()) {
    Debug::LogError("Preference " + std::string(key) + " not stored: the preference database is not open");
    return false;
  }
  // Comes before the read-only branch, so the values kept in memory obey the same limit as stored
  // ones.
  if (ByteSize(value) > kMaxValueBytes) {
    Debug::LogError("Preference " + std::string(key) + " not stored: the value is too large");
    return false;
  }
  if (readOnly_) {
    KeepUnsaved(table, key, value);
    return false;
  }
  sqlite3_stmt* statement = Statements(table).set.get();
  const ResetOnExit reset{statement};
  if (!BindKey(statement, key)) return false;
  int code = std::visit(BindValue{statement}, value);
  if (code != SQLITE_OK) {
    Debug::LogError("Preference " + std::string(key) + " not stored: " + ErrorText(db_, code));
    return false;
  }
  code = Step(statement, key);
  if (code != SQLITE_DONE) {
    // A full disk or a lock lands here: the reason is noted and the value stays readable for this
    // run although false is returned. The refusals above keep nothing.
    NoteTrouble(TroubleOf(code));
    KeepUnsaved(table, key, value);
    return false;
  }
  // An older refused change to this key would otherwise go on hiding the row just written.
  unsaved_.erase({table, std::string(key)});
  return true;
}

bool Database::Delete(PrefTable table, std::string_view key) {
  if (!IsOpen()) return false;
  if (readOnly_) {
    // The empty optional hides the row that is still on disk from Get and Has.
    KeepUnsaved(table, key, std::nullopt);
    return false;
  }
  sqlite3_stmt* statement = Statements(table).remove.get();
  const ResetOnExit reset{statement};
  if (!BindKey(statement, key)) return false;
  // Deleting a key that has no row also ends in SQLITE_DONE, so it returns true.
  const int code = Step(statement, key);
  if (code != SQLITE_DONE) {
    NoteTrouble(TroubleOf(code));
    KeepUnsaved(table, key, std::nullopt);
    return false;
  }
  unsaved_.erase({table, std::string(key)});
  return true;
}

bool Database::Clear() {
  if (!IsOpen()) return false;
  for (const char* sql : {"BEGIN", "DELETE FROM plain", "DELETE FROM protected", "COMMIT"}) {
    // Read-only, nothing is executed: the first pass already takes the failure path below.
    const int code = readOnly_ ? SQLITE_READONLY : Exec(db_, sql);
    if (code == SQLITE_OK) continue;
    if (!readOnly_) {
      Debug::LogError("Preference database could not be cleared: " + ErrorText(db_, code));
      // Without it the transaction would stay open and later writes would join it instead of
      // committing on their own. If BEGIN itself failed there is nothing to roll back, and the
      // result is ignored.
      Exec(db_, "ROLLBACK");
    }
    NoteTrouble(TroubleOf(code));
    unsaved_.clear();
    unsavedClear_ = true;
    return false;
  }
  unsaved_.clear();
  unsavedClear_ = false;
  return true;
}

bool Database::IsEmpty(PrefTable table) {
  if (!IsOpen()) return false;
  for (const auto& [key, value] : unsaved_) {
    // Pending deletions are skipped here but not subtracted from the rows on disk, so a table
    // emptied only in memory still gives false.
    if (key.first == table && value) return false;
  }
  if (unsavedClear_) return true;
  std::string row;
  // Any row gives "1". An error also gives false, as emptiness is then unknown.
  return Exec(db_, "SELECT 1 FROM " + TableName(table) + " LIMIT 1", &row) == SQLITE_OK && row.empty();
}

bool Database::Save() {
  if (!IsOpen() || readOnly_) return false;
  // TRUNCATE also cuts the log to zero bytes once its content is in the database. If another
  // connection prevents that, committed changes are still in the log, hence only a warning.
  const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (code != SQLITE_OK) Debug::LogWarning("Preference database checkpoint did not finish: " + ErrorText(db_, code));
  return code == SQLITE_OK;
}

}  // namespace engine
