/*
 * Checks how integer and boolean arrays are packed into one Base64 text inside the protected
 * store, and what a reader gets when that text is damaged, of another kind, absent or too long.
 * Values are usually written in one Run and read in a later one, so they have to pass through the
 * save folder and not through memory. The tests also go beneath ArrayPrefs, reading or planting
 * the raw text through the store, which pins the stored format as well as the round trip.
 */
#include "engine/storage/array_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/base/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/test_folder.h"

namespace engine {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class ArrayPrefsTest : public ::testing::Test {
 protected:
  // One "run" of the game on the same save folder.
  void Run(const std::function<void(ArrayPrefs&, ProtectedPrefs&)>& body) {
    // Built in order of use and destroyed in reverse, so the database closes after the two stores
    // over it and the next Run opens the folder afresh.
    Database db(folder_.Path());
    ProtectedPrefs store(db);
    ArrayPrefs prefs(store);
    body(prefs, store);
  }

  TestFolder folder_{"array"};
};

bool HasLine(const LogCapture& capture, const std::string& line) {
  const auto lines = capture.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ArrayPrefsTest, IntegerArraysHaveTheExactStoredText) {
  // A round trip alone would still pass if writer and reader changed the format together.
  // Comparing with fixed text catches that, and keeps arrays from earlier saves readable.
  const struct {
    std::vector<std::int32_t> values;
    const char* text;
  } cases[] = {
      {{}, "AQ=="},
      {{1}, "AQEAAAA="},
      {{-1, kMax, kMin}, "Af////////9/AAAAgA=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Run([&](ArrayPrefs& prefs, ProtectedPrefs& store) {
      prefs.SetIntArray("ListHighestScore", c.values);
      EXPECT_EQ(store.GetString("ListHighestScore"), c.text);
      // Planted past ArrayPrefs, so the next Run shows that the reader accepts this exact text by
      // itself.
      store.SetString("Written", c.text);
    });
    Run([&](ArrayPrefs& prefs, ProtectedPrefs&) {
      EXPECT_EQ(prefs.GetIntArray("ListHighestScore"), c.values);
      EXPECT_EQ(prefs.GetIntArray("Written"), c.values);
    });
  }
}

TEST_F(ArrayPrefsTest, ABooleanArrayOfNineIsSevenBytesOfBits) {
  const std::vector<bool> values = {true, false, true, true, false, false, false, false, true};
  Run([&](ArrayPrefs& prefs, ProtectedPrefs& store) {
    prefs.SetBoolArray("ListLike", values);
    const auto block = Base64::Decode(store.GetString("ListLike"), 100);
    ASSERT_TRUE(block);
    // One kind byte (2), the count 9 in four bytes with the lowest first, then the flags, eight to
    // a byte from the lowest bit up. Flags 0, 2 and 3 are set, giving 1 + 4 + 8 = 13 in the first
    // byte; flag 8 becomes bit 0 of the second. That makes 1 + 4 + 2 = 7 bytes.
    EXPECT_EQ(*block, (std::vector<std::uint8_t>{2, 9, 0, 0, 0, 0b0000'1101, 0b0000'0001}));
    EXPECT_EQ(store.GetString("ListLike"), "AgkAAAANAQ==");
  });
  Run([&](ArrayPrefs& prefs, ProtectedPrefs&) { EXPECT_EQ(prefs.GetBoolArray("ListLike"), values); });
}

TEST_F(ArrayPrefsTest, BooleanArraysOfEveryLengthAroundAByteRoundTrip) {
  Run([](ArrayPrefs& prefs, ProtectedPrefs&) {
    // Lengths 0 to 17 need from no flag byte up to three, crossing the edges at 8 and 16, where a
    // rounding slip in the byte count would show.
    for (std::size_t n = 0; n <= 17; ++n) {
      std::vector<bool> values(n);
      for (std::size_t i = 0; i < n; ++i) values[i] = (i * 7 + n) % 3 == 0;
      prefs.SetBoolArray("L" + std::to_string(n), values);
    }
  });
  Run([](ArrayPrefs& prefs, ProtectedPrefs&) {
    for (std::size_t n = 0; n <= 17; ++n) {
      std::vector<bool> values(n);
      for (std::size_t i = 0; i < n; ++i) values[i] = (i * 7 + n) % 3 == 0;
      EXPECT_EQ(prefs.GetBoolArray("L" + std::to_string(n)), values) << n;
    }
  });
}

TEST_F(ArrayPrefsTest, BadBlocksReadAsEmptyWithTheirLogLine) {
  enum Reader { Ints, Bools };
  const std::string corruptInts = "Corrupt preference file for ListTier";
  const std::string corruptBools = "Corrupt preference file for ListLike";
  const struct {
    const char* name;
    std::string text;
    Reader reader;
    std::string line;
  } cases[] = {
      {"integer block of 3 bytes", "AQAA", Ints, corruptInts},
      {"no block at all", "", Ints, corruptInts},
      {"lone padding", "=", Ints, corruptInts},
      {"padding after a group", "AAAA=", Bools, corruptBools},
      {"only padding", "====", Ints, corruptInts},
      {"not the alphabet", "@@@@", Bools, corruptBools},
      {"10 MB of text", std::string(10'000'000, 'A'), Ints, corruptInts},
      {"boolean header cut short", "AgAAAA==", Bools, corruptBools},
      {"boolean count beyond its bytes", "AmQAAAD/", Bools, corruptBools},
      {"boolean byte beyond its count", "AgEAAAABAA==", Bools, corruptBools},
      {"negative boolean count", "Av////8=", Bools, corruptBools},
      {"huge boolean count", "Av////8AAAAAAAAAAA==", Bools, corruptBools},
      {"float block", "AAAAwD8=", Ints, "ListTier is not a integer array"},
      {"boolean block", "AgkAAAANAQ==", Ints, "ListTier is not a integer array"},
      {"integer block", "AQEAAAA=", Bools, "ListLike is not a boolean array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](ArrayPrefs& prefs, ProtectedPrefs& store) {
      const char* key = c.reader == Ints ? "ListTier" : "ListLike";
      // Goes in through the store, since ArrayPrefs would not write such a block itself. The
      // capture starts afterwards, so the expected line has to come from the reads.
      store.SetString(key, c.text);
      LogCapture capture;
      if (c.reader == Ints) {
        EXPECT_TRUE(prefs.GetIntArray(key).empty());
        // The default of four times -1 is for an absent key. A key that is present but unreadable
        // gives an empty array even when a default is asked for.
        EXPECT_TRUE(prefs.GetIntArray(key, -1, 4).empty());
      } else {
        EXPECT_TRUE(prefs.GetBoolArray(key).empty());
      }
      EXPECT_TRUE(HasLine(capture, c.line));
    });
  }
}

TEST_F(ArrayPrefsTest, AbsentArraysAreEmptyOrTheDefault) {
  Run([](ArrayPrefs& prefs, ProtectedPrefs&) {
    LogCapture capture;
    EXPECT_TRUE(prefs.GetIntArray("TileLock").empty());
    EXPECT_TRUE(prefs.GetBoolArray("ListLock").empty());
    // The default is a value and a count, here -1 three times. A negative count gives an empty
    // array, and none of these absences is logged.
    EXPECT_EQ(prefs.GetIntArray("TileLock", -1, 3), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_TRUE(prefs.GetIntArray("TileLock", -1, -5).empty());
    EXPECT_TRUE(capture.Lines().empty());
    prefs.SetIntArray("TileLock", std::vector<std::int32_t>{});
  });
  // The stored empty array counts as present, so the default of three elements is not used.
  Run([](ArrayPrefs& prefs, ProtectedPrefs&) { EXPECT_TRUE(prefs.GetIntArray("TileLock", -1, 3).empty()); });
}

TEST_F(ArrayPrefsTest, BooleansGoThroughAsTheIntegerOne) {
  Run([](ArrayPrefs& prefs, ProtectedPrefs& store) {
    prefs.SetBool("IsTutorialShown", true);
    prefs.SetBool("SoundEffect", false);
    // Neither 0 nor 1: the next Run reads it as false even with a default of true. Only a stored 1
    // means true, and the default is for keys that are absent.
    store.SetInt("DidPlayerEverPay", 2);
    prefs.SetInt("PlayCount", 12);
    prefs.SetString("DailyQuestProgress", "{}");
  });
  Run([](ArrayPrefs& prefs, ProtectedPrefs& store) {
    EXPECT_EQ(store.GetInt("IsTutorialShown"), 1);
    EXPECT_EQ(store.GetInt("SoundEffect", -1), 0);
    EXPECT_TRUE(prefs.GetBool("IsTutorialShown"));
    EXPECT_FALSE(prefs.GetBool("SoundEffect", true));
    EXPECT_FALSE(prefs.GetBool("DidPlayerEverPay", true));
    EXPECT_TRUE(prefs.GetBool("IsUnlockAfterDay1", true));
    EXPECT_FALSE(prefs.GetBool("IsUnlockAfterDay1"));
    EXPECT_EQ(prefs.GetInt("PlayCount"), 12);
    EXPECT_EQ(prefs.GetInt("FirstPlay", 1), 1);
    EXPECT_EQ(prefs.GetString("DailyQuestProgress"), "{}");
    EXPECT_EQ(prefs.GetString("LastDailyQuestDate", "yesterday"), "yesterday");
  });
}

TEST_F(ArrayPrefsTest, ArraysUpToTheCapAreKeptAndLongerOnesRefused) {
  std::vector<std::int32_t> largest(ArrayPrefs::kMaxElements);
  // The product is cut to 32 bits, which spreads the values over the whole range, negatives
  // included: element 1 is 2654435761 - 4294967296 = -1640531535.
  for (std::size_t i = 0; i < largest.size(); ++i) largest[i] = static_cast<std::int32_t>(i * 2654435761u);
  Run([&](ArrayPrefs& prefs, ProtectedPrefs&) {
    prefs.SetIntArray("Largest", largest);
    LogCapture capture;
    prefs.SetIntArray("TooLong", std::vector<std::int32_t>(ArrayPrefs::kMaxElements + 1));
    prefs.SetBoolArray("TooLong", std::vector<bool>(ArrayPrefs::kMaxElements + 1));
    // One line for each refused call, the integer one and the boolean one. Neither leaves a key
    // behind, as the next Run checks.
    EXPECT_EQ(capture.Count("Array preference TooLong not stored"), 2);
  });
  Run([&](ArrayPrefs& prefs, ProtectedPrefs& store) {
    EXPECT_EQ(prefs.GetIntArray("Largest"), largest);
    EXPECT_FALSE(store.HasKey("TooLong"));
  });
}

}  // namespace
}  // namespace engine
