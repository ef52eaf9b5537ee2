/*
 * Checks the unsealed integer and text preferences over a Database: values outlive a reopening,
 * and absent keys give the caller's default. Each test writes in one block, lets the database
 * close, and reads through a new one. A stored value that the getter cannot return as its own kind
 * is treated as absent.
 */
#include "engine/storage/plain_prefs.h"

#include <gtest/gtest.h>

#include "engine/storage/raw_database.h"
#include "engine/storage/test_folder.h"

namespace engine {
namespace {

class PlainPrefsTest : public ::testing::Test {
 protected:
  TestFolder folder_{"plain"};
};

TEST_F(PlainPrefsTest, ValuesSurviveReopeningAndAbsentKeysGiveDefaults) {
  {
    Database db(folder_.Path());
    PlainPrefs prefs(db);
    prefs.SetInt("PrevSongCount", 42);
    prefs.SetInt("Low", std::numeric_limits<std::int32_t>::min());
    prefs.SetString("PrevAppVersion", "1.2.3");
    prefs.SetString("Empty", "");
    prefs.SetString("Unicode", "\xe4\xbd\xa0\xe5\xa5\xbd");
  }
  Database db(folder_.Path());
  PlainPrefs prefs(db);
  EXPECT_EQ(prefs.GetInt("PrevSongCount", 7), 42);
  EXPECT_EQ(prefs.GetInt("Low"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.GetString("PrevAppVersion", "x"), "1.2.3");
  EXPECT_EQ(prefs.GetString("Empty", "x"), "");
  EXPECT_EQ(prefs.GetString("Unicode"), "\xe4\xbd\xa0\xe5\xa5\xbd");
  // The key was not set, and without a default of the caller's own an integer reads as 0.
  EXPECT_EQ(prefs.GetInt("YinSi"), 0);
  EXPECT_EQ(prefs.GetInt("YinSi", -3), -3);
  EXPECT_EQ(prefs.GetString("Device", "none"), "none");
}

TEST_F(PlainPrefsTest, HasKeyAndDeleteKeyAcrossReopening) {
  {
    Database db(folder_.Path());
    PlainPrefs prefs(db);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    prefs.DeleteKey("a");
    prefs.Save();
  }
  Database db(folder_.Path());
  PlainPrefs prefs(db);
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 9), 9);
  EXPECT_TRUE(prefs.HasKey("b"));
}

TEST_F(PlainPrefsTest, AValueOfTheOtherKindOrOutOfRangeReadsAsAbsent) {
  {
    Database db(folder_.Path());
    PlainPrefs prefs(db);
    prefs.SetString("text", "12");
    prefs.SetInt("number", 12);
  }
  {
    RawDatabase raw(folder_ / Database::kFileName);
    // Planted raw, since SetInt cannot store either. 1099511627776 is 2 to the 40th, whose low 32
    // bits are all zero, so a reader that simply cut it down would return 0 instead of the
    // default.
    raw.Run("INSERT INTO plain VALUES('huge', 1099511627776), ('real', 1.5)");
  }
  Database db(folder_.Path());
  PlainPrefs prefs(db);
  // No conversion between kinds: the text 12 is not parsed, and the number 12 is not written out
  // as text.
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetString("number", "d"), "d");
  EXPECT_EQ(prefs.GetInt("huge", -1), -1);
  EXPECT_EQ(prefs.GetInt("real", -1), -1);
}

}  // namespace
}  // namespace engine
