/*
 * Stores preferences in a database inside a test folder and checks what comes back, also when the
 * file is damaged or the folder cannot be used. Many tests write through one Database, close it by
 * ending its scope, and open another, so that the values must come from disk. The fixture fixes
 * the clock, which makes the names of files set aside as corrupt predictable. Tests of failures
 * also capture the log, and compare what the current run still sees with what a later one finds.
 */
#include "engine/storage/database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/storage/raw_database.h"
#include "engine/storage/test_folder.h"
#include "support/full_disk.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;

class DatabaseTest : public ::testing::Test {
 protected:
  // The clock is shared by the whole process, so it is set before a test opens a database and put
  // back by the destructor; otherwise later tests would run with the fixed time.
  DatabaseTest() { Clock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(kNow))); }
  ~DatabaseTest() override { Clock::Reset(); }

  fs::path File() const { return folder_ / Database::kFileName; }
  // The name a corrupt file gets when it is free: the file's own name, ".corrupt-" and the time in
  // seconds, here 1700000000.
  fs::path Aside() const { return File().string() + ".corrupt-" + std::to_string(kNow); }

  TestFolder folder_{"db"};
};

TEST_F(DatabaseTest, ValuesOfEveryKindSurviveReopeningInBothTables) {
  // 1 << 40 does not fit in 32 bits, and the empty string and empty byte list must come back as
  // stored values, not as missing keys.
  const StoredValue values[] = {std::int64_t{-5}, std::int64_t{1} << 40, std::string("text"), std::string(),
                                std::vector<std::uint8_t>{0, 1, 255}, std::vector<std::uint8_t>{}};
  for (PrefTable table : {PrefTable::Plain, PrefTable::Protected}) {
    {
      // The inner scope closes this connection, so the reads below cannot be answered from its
      // memory.
      Database db(folder_.Path());
      ASSERT_TRUE(db.IsOpen());
      for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_TRUE(db.Set(table, "k" + std::to_string(i), values[i]));
      }
    }
    Database db(folder_.Path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
      EXPECT_EQ(db.Get(table, "k" + std::to_string(i)), values[i]) << i;
    }
  }
}

TEST_F(DatabaseTest, TablesAreSeparateAndKeysCanBeDeleted) {
  Database db(folder_.Path());
  db.Set(PrefTable::Plain, "key", std::int64_t{1});
  EXPECT_TRUE(db.Has(PrefTable::Plain, "key"));
  EXPECT_FALSE(db.Has(PrefTable::Protected, "key"));
  EXPECT_FALSE(db.Get(PrefTable::Protected, "key"));
  // A new value may be of another kind than the one it replaces: here text takes the place of an
  // integer.
  db.Set(PrefTable::Plain, "key", std::string("replaced"));
  EXPECT_EQ(db.Get(PrefTable::Plain, "key"), StoredValue(std::string("replaced")));
  EXPECT_TRUE(db.Delete(PrefTable::Plain, "key"));
  EXPECT_FALSE(db.Has(PrefTable::Plain, "key"));
  EXPECT_FALSE(db.Get(PrefTable::Plain, "key"));
}

TEST_F(DatabaseTest, ClearEmptiesBothTablesForGood) {
  {
    Database db(folder_.Path());
    db.Set(PrefTable::Plain, "a", std::int64_t{1});
    db.Set(PrefTable::Protected, "b", std::string("sealed"));
    EXPECT_TRUE(db.Clear());
    EXPECT_TRUE(db.IsEmpty(PrefTable::Plain));
    EXPECT_TRUE(db.IsEmpty(PrefTable::Protected));
    EXPECT_TRUE(db.Set(PrefTable::Plain, "after", std::int64_t{2}));  // still usable
  }
  // Reopening shows that Clear reached the disk, and that a value set after it was kept.
  Database db(folder_.Path());
  EXPECT_FALSE(db.Has(PrefTable::Plain, "a"));
  EXPECT_FALSE(db.Has(PrefTable::Protected, "b"));
  EXPECT_EQ(db.Get(PrefTable::Plain, "after"), StoredValue(std::int64_t{2}));
}

TEST_F(DatabaseTest, CreatesThePrivateFolderAndUsesWal) {
  { Database db(folder_.Path()); }
  struct stat info {};
  ASSERT_EQ(::stat(folder_.Path().c_str(), &info), 0);
  // The mask drops the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // SQLite records WAL mode in the file itself, so a separate connection can still see it after
  // the Database has closed.
  RawDatabase raw(File());
  const auto mode = raw.Run("PRAGMA journal_mode");
  EXPECT_EQ(std::string(mode.begin(), mode.end()), "wal");
}

TEST_F(DatabaseTest, SaveFoldsTheLogIntoTheFile) {
  // The database stays open throughout. SQLite folds in and removes the log when the last
  // connection closes, which would hide whether Save did the work.
  Database db(folder_.Path());
  db.Set(PrefTable::Plain, "key", std::string(10000, 'x'));
  const fs::path wal = File().string() + "-wal";
  EXPECT_GT(fs::file_size(wal), 0u);
  EXPECT_TRUE(db.Save());
  // The log file remains but is cut to zero bytes, and the value must now be readable from the
  // main file.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(db.Get(PrefTable::Plain, "key"), StoredValue(std::string(10000, 'x')));
}

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A real database with a few pages of values, as bytes.
std::string RealDatabaseBytes(const fs::path& folder) {
  {
    Database db(folder);
    for (int i = 0; i < 20; ++i) db.Set(PrefTable::Plain, "k" + std::to_string(i), std::string(2000, 'v'));
  }
  // Read only after the scope above has closed the database, when the values are in the main file
  // and not in the log. The folder is then removed, so the caller starts without one.
  std::string bytes = ReadFile(folder / Database::kFileName);
  fs::remove_all(folder);
  return bytes;
}

TEST_F(DatabaseTest, ACorruptFileIsKeptAsideAndAFreshOneStarted) {
  const std::string real = RealDatabaseBytes(folder_.Path());
  std::string zeroHeader = real;
  // An SQLite file is recognised by its first 16 bytes; without them it no longer counts as a
  // database.
  std::fill_n(zeroHeader.begin(), 16, '\0');
  std::string garbledPage = real;
  // Bytes 4096 to 8191 are overwritten while the header stays intact, so the damage lies beyond
  // the start of the file. The 20 values of 2000 bytes make the file long enough for this.
  std::fill_n(garbledPage.begin() + 4096, 4096, '\xff');
  const struct {
    const char* name;
    std::string bytes;
    std::string log;  // left beside it
  } cases[] = {
      {"random bytes", RandomBytes(8192), "random log"},
      {"short text", "this is not a database\n", ""},
      {"truncated", real.substr(0, 1500), ""},
      {"zeroed header", zeroHeader, ""},
      {"garbled page", garbledPage, ""},
      {"emptied, its log left", "", "log of a lost file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the file set aside by the previous case. The clock stands still, so a leftover
    // would take the expected name and push this one to a name ending in "-2".
    fs::remove_all(folder_.Path());
    WriteFile(File(), c.bytes);
    // A log is what tells the "emptied" case from a new database: an empty file alone is accepted
    // silently, but with a log beside it both are kept.
    if (!c.log.empty()) WriteFile(File().string() + "-wal", c.log);
    LogCapture capture;
    {
      Database db(folder_.Path());
      ASSERT_TRUE(db.IsOpen());
      // The key k1 was in the real database, so finding it would mean that the damaged file was
      // still in use.
      EXPECT_FALSE(db.Get(PrefTable::Plain, "k1"));
      EXPECT_TRUE(db.Set(PrefTable::Plain, "fresh", std::int64_t{1}));
    }
    EXPECT_EQ(ReadFile(Aside()), c.bytes);
    if (!c.log.empty()) {
      // The log moves along under the matching name, since SQLite looks for it at the database's
      // name plus "-wal".
      EXPECT_EQ(ReadFile(Aside().string() + "-wal"), c.log);
    }
    EXPECT_TRUE(capture.Contains("is corrupt or not a database; kept it as " + Aside().string()));
    Database reopened(folder_.Path());
    EXPECT_EQ(reopened.Get(PrefTable::Plain, "fresh"), StoredValue(std::int64_t{1}));
  }
}

// With the clock fixed, both files would get the same name. The second has to take the suffix "-2"
// and leave the first one's bytes alone.
TEST_F(DatabaseTest, AsideNamesNeverReplaceEarlierOnes) {
  WriteFile(Aside(), "first");
  WriteFile(File(), "second, not a database either");
  { Database db(folder_.Path()); }
  EXPECT_EQ(ReadFile(Aside()), "first");
  EXPECT_EQ(ReadFile(Aside().string() + "-2"), "second, not a database either");
}

TEST_F(DatabaseTest, AnEmptyFileIsANewDatabase) {
  WriteFile(File(), "");
  LogCapture capture;
  Database db(folder_.Path());
  EXPECT_TRUE(db.Set(PrefTable::Plain, "key", std::int64_t{1}));
  // Nothing is lost with an empty file, so it is neither reported nor set aside.
  EXPECT_FALSE(capture.Contains("corrupt"));
  EXPECT_FALSE(fs::exists(Aside()));
}

TEST_F(DatabaseTest, ADatabaseOfAnotherShapeIsKeptAside) {
  fs::create_directories(folder_.Path());
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
    // A valid SQLite file whose plain table has one column, so opening it succeeds and only the
    // check of the layout can turn it down.
    EXPECT_EQ(sqlite3_exec(raw, "CREATE TABLE plain(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  LogCapture capture;
  Database db(folder_.Path());
  EXPECT_TRUE(db.IsOpen());
  EXPECT_TRUE(capture.Contains("has an unexpected layout"));
  EXPECT_TRUE(fs::exists(Aside()));
  EXPECT_TRUE(db.Set(PrefTable::Plain, "key", std::int64_t{3}));
}

TEST_F(DatabaseTest, OversizedValuesAreNeitherStoredNorRead) {
  Database db(folder_.Path());
  LogCapture capture;
  // One byte over the limit, the smallest size that must be refused.
  EXPECT_FALSE(db.Set(PrefTable::Plain, "big", std::string(Database::kMaxValueBytes + 1, 'x')));
  EXPECT_FALSE(db.Has(PrefTable::Plain, "big"));
  {
    RawDatabase raw(File());
    // Written through a raw connection, which goes round the check in Set, so that Get has to
    // apply the limit by itself. zeroblob makes a value of that many zero bytes.
    raw.Run("INSERT INTO plain VALUES('planted', zeroblob(" + std::to_string(Database::kMaxValueBytes + 1) + "))");
  }
  EXPECT_FALSE(db.Get(PrefTable::Plain, "planted"));
  EXPECT_TRUE(capture.Contains("Preference planted is too large"));
}

TEST_F(DatabaseTest, AnUnusableFolderLeavesTheDatabaseClosed) {
  // A plain file at the folder's path makes creating the folder fail. The last check makes sure
  // that this file is left as it was.
  WriteFile(folder_.Path(), "a file where the folder should be");
  LogCapture capture;
  Database db(folder_.Path());
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(db.Set(PrefTable::Plain, "key", std::int64_t{1}));
  EXPECT_FALSE(db.Get(PrefTable::Plain, "key"));
  EXPECT_TRUE(capture.Contains("Could not create the save folder"));
  EXPECT_EQ(ReadFile(folder_.Path()), "a file where the folder should be");
}

TEST_F(DatabaseTest, AReadOnlyFolderShowsTheStoredValuesAndKeepsChangesInMemory) {
  {
    Database db(folder_.Path());
    ASSERT_TRUE(db.Set(PrefTable::Protected, "jewels", std::int64_t{75}));
    ASSERT_TRUE(db.Set(PrefTable::Plain, "gone", std::string("soon")));
  }
  // Taken once the database is closed, to be compared byte for byte after the read-only run.
  const std::string stored = ReadFile(File());
  {
    ReadOnlyFolders readOnly;
    LogCapture capture;
    Database db(folder_.Path());
    ASSERT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(db.Trouble(), SaveTrouble::ReadOnly);
    EXPECT_TRUE(capture.Contains("cannot be written: the stored progress is read"));
    EXPECT_EQ(db.Get(PrefTable::Protected, "jewels"), StoredValue(std::int64_t{75}));
    EXPECT_FALSE(db.IsEmpty(PrefTable::Protected));

    // False says that the change did not reach the disk, yet the reads below must already show it:
    // 80 in place of 75, and "gone" missing.
    EXPECT_FALSE(db.Set(PrefTable::Protected, "jewels", std::int64_t{80}));
    EXPECT_FALSE(db.Delete(PrefTable::Plain, "gone"));
    EXPECT_EQ(db.Get(PrefTable::Protected, "jewels"), StoredValue(std::int64_t{80}));
    EXPECT_FALSE(db.Has(PrefTable::Plain, "gone"));
    EXPECT_FALSE(db.Clear());
    // After Clear the stored 75 must not show through again, although it is still in the file.
    EXPECT_FALSE(db.Get(PrefTable::Protected, "jewels"));
    EXPECT_TRUE(db.IsEmpty(PrefTable::Protected));
  }
  EXPECT_EQ(ReadFile(File()), stored);
  // The read-only scope has ended, so this run starts from the disk: the changes held in memory
  // are gone and the old values are back.
  Database writable(folder_.Path());
  EXPECT_EQ(writable.Trouble(), SaveTrouble::None);
  EXPECT_EQ(writable.Get(PrefTable::Protected, "jewels"), StoredValue(std::int64_t{75}));
  EXPECT_EQ(writable.Get(PrefTable::Plain, "gone"), StoredValue(std::string("soon")));
}

TEST_F(DatabaseTest, AReadOnlyFolderIsReadWhateverItsNameHolds) {
  // SQLite is given the path as a URI to read only: these characters mean something there.
  for (const char* name : {"plain", "with space", "query?mode=rwc", "hash#part", "percent%41", "中文"}) {
    SCOPED_TRACE(name);
    const fs::path folder = folder_.Path() / name;
    {
      Database db(folder);
      ASSERT_TRUE(db.Set(PrefTable::Plain, "key", std::int64_t{7}));
    }
    // Made after the first database has written its value, and ended with each pass so that the
    // next folder can be created.
    ReadOnlyFolders readOnly;
    Database db(folder);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Get(PrefTable::Plain, "key"), StoredValue(std::int64_t{7}));
  }
}

TEST_F(DatabaseTest, AReadOnlyFolderWithoutADatabaseStaysClosed) {
  ReadOnlyFolders readOnly;
  LogCapture capture;
  Database db(folder_.Path());
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.Trouble(), SaveTrouble::ReadOnly);
  EXPECT_TRUE(capture.Contains("cannot be written and holds no readable progress"));
  // The failed opening must not leave an empty database file behind.
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(DatabaseTest, AFullDiskKeepsTheRunGoingAndSaysSo) {
  Database db(folder_.Path());
  ASSERT_TRUE(db.Set(PrefTable::Plain, "small", std::int64_t{1}));
  EXPECT_EQ(db.Trouble(), SaveTrouble::None);
  const std::string big(64 * 1024, 'b');
  {
    // The value is 64 KiB and the cap 16 KiB, so the write cannot fit. The cap lasts until the end
    // of this scope, after which writing works again.
    FileSizeCap full(16 * 1024);
    LogCapture capture;
    // Quiet mode covers only the write that is meant to fail; the capture still receives its
    // message.
    Debug::SetQuiet(true);
    EXPECT_FALSE(db.Set(PrefTable::Plain, "big", big));
    Debug::SetQuiet(false);
    EXPECT_TRUE(capture.Contains("Preference database failed on key big"));
  }
  // A size limit reads as a write error to SQLite, a full disk as "full": either is trouble.
  EXPECT_NE(db.Trouble(), SaveTrouble::None);
  EXPECT_EQ(db.Get(PrefTable::Plain, "big"), StoredValue(big));  // this run still sees it
  EXPECT_TRUE(db.Set(PrefTable::Plain, "small", std::int64_t{2}));  // room again
  Database reopened(folder_.Path());
  // The later write of "small" does not bring "big" along: the value that failed lived only in the
  // first connection's memory.
  EXPECT_FALSE(reopened.Get(PrefTable::Plain, "big"));
  EXPECT_EQ(reopened.Get(PrefTable::Plain, "small"), StoredValue(std::int64_t{2}));
}

TEST_F(DatabaseTest, AFolderPathTooLongForSqliteIsRefusedWithItsLength) {
  // Components under the file system's 255-byte limit, the whole past SQLite's 512.
  fs::path longFolder = folder_.Path();
  while (longFolder.string().size() < 520) longFolder /= std::string(100, 'p');
  // An empty result means that the path can be used; otherwise it holds the message that opening
  // the database logs as well.
  EXPECT_FALSE(Database::PathProblem(folder_.Path()));
  const std::optional<std::string> problem = Database::PathProblem(longFolder);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("is too long for the progress store"), std::string::npos) << *problem;
  LogCapture capture;
  Database db(longFolder);
  EXPECT_FALSE(db.IsOpen());
  // The folder is refused for its length and not for its permissions, so the trouble is Failed and
  // not ReadOnly.
  EXPECT_EQ(db.Trouble(), SaveTrouble::Failed);
  EXPECT_TRUE(capture.Contains(*problem));
  // SQLite follows links before it measures, so a short link to the folder is no way round.
  fs::create_directories(longFolder);
  // The link's own path is short, so PathProblem must measure the folder it leads to.
  fs::create_directory_symlink(longFolder, folder_ / "link");
  EXPECT_TRUE(Database::PathProblem(folder_ / "link"));
}

TEST_F(DatabaseTest, TheLongestFolderPathAllowedOpens) {
  // Each step adds two characters, "/q", until one more would be refused, so the folder ends up
  // right at the limit. Opening and writing there shows that PathProblem does not allow a path
  // SQLite cannot use.
  fs::path folder = folder_.Path();
  while (!Database::PathProblem(folder / "q")) folder /= "q";
  Database db(folder);
  ASSERT_TRUE(db.IsOpen());
  EXPECT_TRUE(db.Set(PrefTable::Plain, "key", std::int64_t{1}));
  Database reopened(folder);
  EXPECT_EQ(reopened.Get(PrefTable::Plain, "key"), StoredValue(std::int64_t{1}));
}

}  // namespace
}  // namespace engine
