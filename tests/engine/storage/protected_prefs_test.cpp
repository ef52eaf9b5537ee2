/*
 * Checks the preferences that are sealed with a key kept in a file beside the database. Each Run
 * stands for one start of the game on the same folder; between Runs the tests edit the sealed
 * values or the key file by hand and then see what the next start makes of it. A value that does
 * not open reads as absent and is logged, and the others stay readable. What happens to a bad key
 * depends on whether values already rely on it: with none stored a new key is made, otherwise the
 * stored values are left alone.
 */
#include "engine/storage/protected_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/base/log.h"
#include "engine/storage/raw_database.h"
#include "engine/storage/test_folder.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class ProtectedPrefsTest : public ::testing::Test {
 protected:
  fs::path KeyFile() const { return folder_ / ProtectedPrefs::kKeyFileName; }
  fs::path DbFile() const { return folder_ / Database::kFileName; }

  // One "run" of the game: a fresh database and store on the same folder.
  void Run(const std::function<void(ProtectedPrefs&)>& body) {
    // The store is destroyed before the database it works on, and both are gone when Run returns,
    // so the files can then be edited or read directly.
    Database db(folder_.Path());
    ProtectedPrefs prefs(db);
    body(prefs);
  }

  TestFolder folder_{"protected"};
};

TEST_F(ProtectedPrefsTest, EveryKindSurvivesReopeningAndAbsentKeysGiveDefaults) {
  Run([](ProtectedPrefs& prefs) {
    prefs.SetInt("JewelCount", 7364519);
    prefs.SetInt("Negative", -2);
    prefs.SetBool("VIP", true);
    prefs.SetBool("AdFree", false);
    prefs.SetString("LastDailyBonus", "2024-05-01 10:00:00");
    prefs.SetString("Empty", "");
  });
  Run([](ProtectedPrefs& prefs) {
    EXPECT_EQ(prefs.GetInt("JewelCount", 25), 7364519);
    EXPECT_EQ(prefs.GetInt("Negative"), -2);
    EXPECT_TRUE(prefs.GetBool("VIP"));
    EXPECT_FALSE(prefs.GetBool("AdFree", true));
    EXPECT_EQ(prefs.GetString("LastDailyBonus"), "2024-05-01 10:00:00");
    EXPECT_EQ(prefs.GetString("Empty", "d"), "");
    EXPECT_EQ(prefs.GetInt("TileIndex", 1), 1);
    EXPECT_TRUE(prefs.GetBool("BuyPackageTile", true));
    EXPECT_EQ(prefs.GetString("DailyQuestProgress", "none"), "none");
  });
}

TEST_F(ProtectedPrefsTest, HasKeyAndDeleteKeyAcrossReopening) {
  Run([](ProtectedPrefs& prefs) {
    prefs.SetInt("WDate", 1);
    prefs.SetString("Gone", "x");
    prefs.DeleteKey("Gone");
    prefs.Save();
  });
  Run([](ProtectedPrefs& prefs) {
    EXPECT_TRUE(prefs.HasKey("WDate"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetString("Gone", "d"), "d");
  });
}

TEST_F(ProtectedPrefsTest, ValuesAreNotReadableInTheFile) {
  Run([](ProtectedPrefs& prefs) { prefs.SetString("Device", "plain-words-nobody-should-see"); });
  // Run has closed the database by now, and SQLite has folded its log into this file, so searching
  // the one file is enough.
  EXPECT_EQ(ReadFile(DbFile()).find("plain-words-nobody-should-see"), std::string::npos);
}

TEST_F(ProtectedPrefsTest, ReadingAsAnotherKindIsALoggedAbsence) {
  Run([](ProtectedPrefs& prefs) {
    prefs.SetInt("Number", 1);
    prefs.SetString("Text", "1");
    prefs.SetBool("Flag", true);
  });
  LogCapture capture;
  Run([](ProtectedPrefs& prefs) {
    EXPECT_EQ(prefs.GetString("Number", "d"), "d");
    EXPECT_EQ(prefs.GetInt("Text", -1), -1);
    // An integer and a boolean are different kinds here, so a stored true is not read as 1.
    EXPECT_EQ(prefs.GetInt("Flag", -1), -1);
    EXPECT_FALSE(prefs.GetBool("Number", false));
    // The value opens, it is merely of another kind, so the key still counts as present.
    EXPECT_TRUE(prefs.HasKey("Number"));
  });
  EXPECT_TRUE(capture.Contains("Protected preference Number is not a text"));
  EXPECT_TRUE(capture.Contains("Protected preference Text is not an integer"));
  EXPECT_TRUE(capture.Contains("Protected preference Flag is not an integer"));
}

using Blob = std::vector<std::uint8_t>;

Blob SealedOf(RawDatabase& raw, const std::string& key) {
  // The name is pasted into the SQL text, so it must not contain a quote.
  return raw.Run("SELECT value FROM protected WHERE key = '" + key + "'");
}

void PutJewels(RawDatabase& raw, const Blob& sealed) {
  // An UPDATE changes nothing when the row is missing, so JewelCount has to be stored first.
  raw.Run("UPDATE protected SET value = ?1 WHERE key = 'JewelCount'", sealed);
}

void EditJewels(RawDatabase& raw, const std::function<void(Blob&)>& edit) {
  Blob sealed = SealedOf(raw, "JewelCount");
  edit(sealed);
  PutJewels(raw, sealed);
}

TEST_F(ProtectedPrefsTest, AHandEditedValueReadsAsAbsentAndIsLoggedOnce) {
  // Another folder has a key file of its own, so this value is properly sealed, but with a
  // different key.
  const TestFolder otherInstall("protected-other");
  {
    Database db(otherInstall.Path());
    ProtectedPrefs(db).SetInt("JewelCount", 999999);
  }
  // A sealed value is nonce, ciphertext and tag in that order, so bytes 0 and 24 and the last one
  // each hit a different part. The two copied cases move an intact sealed value, from another name
  // or another folder. Refusing them shows that a seal is bound both to its preference name and to
  // the key file.
  const struct {
    const char* name;
    std::function<void(RawDatabase&)> edit;
  } cases[] = {
      {"nonce byte flipped", [](RawDatabase& raw) { EditJewels(raw, [](Blob& b) { b[0] ^= 1; }); }},
      {"ciphertext byte flipped", [](RawDatabase& raw) { EditJewels(raw, [](Blob& b) { b[24] ^= 0x80; }); }},
      {"tag byte flipped", [](RawDatabase& raw) { EditJewels(raw, [](Blob& b) { b.back() ^= 1; }); }},
      {"truncated", [](RawDatabase& raw) { EditJewels(raw, [](Blob& b) { b.pop_back(); }); }},
      {"too short to be sealed", [](RawDatabase& raw) { PutJewels(raw, Blob(40, 0)); }},
      {"copied from another key", [](RawDatabase& raw) { PutJewels(raw, SealedOf(raw, "Other")); }},
      {"written as text", [](RawDatabase& raw) { raw.Run("UPDATE protected SET value = '9' WHERE key = 'JewelCount'"); }},
      {"written as integer", [](RawDatabase& raw) { raw.Run("UPDATE protected SET value = 9 WHERE key = 'JewelCount'"); }},
      {"from another install",
       [&otherInstall](RawDatabase& raw) {
         RawDatabase other(otherInstall / Database::kFileName);
         PutJewels(raw, SealedOf(other, "JewelCount"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stores both values anew for each case, which also overwrites the damage left by the one
    // before.
    Run([](ProtectedPrefs& prefs) {
      prefs.SetInt("JewelCount", 7364519);
      prefs.SetInt("Other", 99999);
    });
    {
      RawDatabase raw(DbFile());
      c.edit(raw);
    }
    LogCapture capture;
    Run([](ProtectedPrefs& prefs) {
      EXPECT_EQ(prefs.GetInt("JewelCount", 25), 25);
      EXPECT_FALSE(prefs.HasKey("JewelCount"));
      EXPECT_EQ(prefs.GetInt("Other"), 99999);
    });
    // GetInt and HasKey both met the damaged value in this Run, yet it is logged a single time.
    EXPECT_EQ(capture.Count("Protected preference JewelCount does not open"), 1);
    for (const std::string& line : capture.Lines()) {
      EXPECT_EQ(line.find("7364519"), std::string::npos) << line;
      // The search also matches inside 999999, so the value from the other folder is covered as
      // well.
      EXPECT_EQ(line.find("99999"), std::string::npos) << line;
    }
  }
}

TEST_F(ProtectedPrefsTest, TheKeyFileIsPrivateAndMadeOnce) {
  Run([](ProtectedPrefs& prefs) { prefs.SetInt("WDate", 5); });
  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  const std::string key = ReadFile(KeyFile());
  Run([](ProtectedPrefs& prefs) { EXPECT_EQ(prefs.GetInt("WDate"), 5); });
  // A second start must reuse the key. A new one would leave everything sealed so far unreadable.
  EXPECT_EQ(ReadFile(KeyFile()), key);
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(ProtectedPrefsTest, AKeyFileOfTheWrongSizeBeforeAnyValueIsKeptAsideAndANewKeyMade) {
  // An empty Run is enough to create the key file. Nothing has been sealed with it yet, so
  // replacing it loses no values.
  Run([](ProtectedPrefs&) {});
  const std::string damaged = ReadFile(KeyFile()).substr(0, 31);
  WriteFile(KeyFile(), damaged);
  LogCapture capture;
  Run([](ProtectedPrefs& prefs) { prefs.SetInt("JewelCount", 40); });
  EXPECT_TRUE(capture.Contains("has the wrong size"));
  EXPECT_EQ(fs::file_size(KeyFile()), 32u);
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    // The clock is not frozen in this fixture, so the file is found by the start of its name and
    // then compared by content.
    const bool aside = entry.path().string().starts_with(KeyFile().string() + ".corrupt-");
    if (aside) keptAside = ReadFile(entry.path()) == damaged;
  }
  EXPECT_TRUE(keptAside);
  Run([](ProtectedPrefs& prefs) { EXPECT_EQ(prefs.GetInt("JewelCount", 25), 40); });
}

TEST_F(ProtectedPrefsTest, WithoutItsKeyTheStoreKeepsThisRunsValuesInMemoryOnly) {
  Run([](ProtectedPrefs& prefs) {
    prefs.SetBool("VIP", true);
    prefs.SetInt("JewelCount", 77);
  });
  const std::string key = ReadFile(KeyFile());
  fs::remove(KeyFile());
  LogCapture capture;
  Run([](ProtectedPrefs& prefs) {
    EXPECT_FALSE(prefs.GetBool("VIP", false));
    EXPECT_EQ(prefs.GetInt("JewelCount", 25), 25);
    prefs.SetInt("JewelCount", 30);
    // The new amount can be read back within this Run although it is not written to the database.
    EXPECT_EQ(prefs.GetInt("JewelCount", 25), 30);
    prefs.DeleteKey("VIP");
    EXPECT_FALSE(prefs.HasKey("VIP"));
  });
  EXPECT_TRUE(capture.Contains("is missing, but stored values are sealed with it"));
  EXPECT_TRUE(capture.Contains("Progress cannot be saved this run"));
  // No replacement key may be made here, since the stored values still need the old one.
  EXPECT_FALSE(fs::exists(KeyFile()));
  WriteFile(KeyFile(), key);
  ::chmod(KeyFile().c_str(), 0600);
  Run([](ProtectedPrefs& prefs) {
    // With the old key back, VIP is still there and the amount is 77, not 30. So neither the
    // delete nor the set of the Run without a key reached the database.
    EXPECT_TRUE(prefs.GetBool("VIP", false));
    EXPECT_EQ(prefs.GetInt("JewelCount", 25), 77);
  });
}

}  // namespace
}  // namespace engine
