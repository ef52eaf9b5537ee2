/*
 * Checks the table of preference keys by putting each kind of value through the same round trip:
 * read the default, write, call Restart, read again. The integer, flag, text and date tests also
 * look into the raw stores behind Prefs::Plain() and Prefs::Protected(), so a handle that
 * round-trips through the wrong store or in the wrong form still fails. The stores are shared
 * state, so defaults must be read before the first write. For integers, flags and texts the key
 * names are repeated as literals: renaming a key in the table alone, which would orphan values
 * stored under the old name, breaks a test.
 */
#include "data/pref_keys.h"

#include <gtest/gtest.h>

#include <chrono>

#include "data/game_data_fixture.h"
#include "engine/base/log.h"

namespace {

using namespace std::chrono_literals;
using Form = BoolPref::Form;

class PrefKeysTest : public GameDataTest {};

// Every key of the table: a clean device reads its default; a value written in
// one run is read in the next, from the store the table names.
TEST_F(PrefKeysTest, IntegerKeysReadTheirDefaultAndKeepTheirValue) {
  struct Case {
    IntPref pref;
    const char* key;
    PrefStore store;
    int defaultValue;
  } cases[] = {
      {PrefKeys::JewelCount, "JewelCount", PrefStore::Protected, 25},
      {PrefKeys::TileIndex, "TileIndex", PrefStore::Protected, 1},
      {PrefKeys::ConvertedTileIndex, "ConvertedTileIndex", PrefStore::Plain, 0},
      {PrefKeys::FirstPlay, "FirstPlay", PrefStore::Protected, 1},
      {PrefKeys::PlayCount, "PlayCount", PrefStore::Protected, 0},
      {PrefKeys::RemainDailyBonus, "RemainDailyBonus", PrefStore::Protected, 2},
      {PrefKeys::PrevSongCount, "PrevSongCount", PrefStore::Plain, 0},
      {PrefKeys::GDPRNotice, "GDPRNotice", PrefStore::Protected, 0},
      {PrefKeys::FirstGoogleLogin, "FirstGoogleLogin", PrefStore::Plain, 0},
      {PrefKeys::WDate, "WDate", PrefStore::Protected, 0},
      {PrefKeys::PPAgree, "PPAgree", PrefStore::Protected, 0},
      {PrefKeys::YinSi, "YinSi", PrefStore::Plain, 0},
      {PrefKeys::PlayerTotalRewardAdCount, "PlayerTotalRewardAdCount", PrefStore::Protected, 0},
      {PrefKeys::UnlockedSongsCount, "UnlockedSongsCount", PrefStore::Protected, 0},
      {PrefKeys::RateIt, "rate_it", PrefStore::Plain, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pref.key, c.key);
    EXPECT_EQ(c.pref.store, c.store) << c.key;
    EXPECT_EQ(c.pref.Get(), c.defaultValue) << c.key;
    // 41 is none of the defaults in the table (0, 1, 2 and 25), so reading it back after the
    // restart cannot be a default in disguise.
    c.pref.Set(41);
  }
  Restart();
  for (const Case& c : cases) {
    EXPECT_EQ(c.pref.Get(), 41) << c.key;
    const bool plain = c.store == PrefStore::Plain;
    // Both stores are asked, because a value kept in the wrong one would still read back as 41.
    // JewelCount, for example, must be in the protected store and absent from the plain one.
    EXPECT_EQ(Prefs::Plain().HasKey(c.key), plain) << c.key;
    EXPECT_EQ(Prefs::Protected().HasKey(c.key), !plain) << c.key;
  }
}

TEST_F(PrefKeysTest, FlagsKeepTheirFormOfBoolean) {
  struct Case {
    BoolPref pref;
    const char* key;
    Form form;
  } cases[] = {
      {PrefKeys::SoundEffect, "SoundEffect", Form::Integer01},
      {PrefKeys::IsTutorialShown, "IsTutorialShown", Form::Integer01},
      {PrefKeys::IsUnlockAfterDay1, "IsUnlockAfterDay1", Form::Integer01},
      {PrefKeys::VIP, "VIP", Form::Boolean},
      {PrefKeys::AdFree, "AdFree", Form::Boolean},
      {PrefKeys::BuyPackageTile, "BuyPackageTile", Form::Boolean},
      {PrefKeys::BuyPackageMusic, "BuyPackageMusic", Form::Boolean},
      {PrefKeys::BuyPackageJewel, "BuyPackageJewel", Form::Boolean},
      {PrefKeys::DidPlayerEverWatchRewardAd, "DidPlayerEverWatchRewardAd", Form::Integer01},
      {PrefKeys::DidPlayerEverPay, "DidPlayerEverPay", Form::Integer01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pref.key, c.key);
    EXPECT_EQ(c.pref.form, c.form) << c.key;
    // False has to be the starting value, otherwise the true read after the restart would prove
    // nothing about the write.
    EXPECT_FALSE(c.pref.Get()) << c.key;
    c.pref.Set(true);
  }
  Restart();
  for (const Case& c : cases) {
    EXPECT_TRUE(c.pref.Get()) << c.key;
    // The 0/1 form is an integer in the protected store; the other is its own boolean.
    EXPECT_EQ(Prefs::Protected().GetInt(c.key, -1), c.form == Form::Integer01 ? 1 : -1) << c.key;
    // Together with the integer check this tells the two forms apart: SoundEffect gives 1 and
    // false, VIP gives the fallback -1 and true. A key that changed its form would no longer find
    // the values already stored under it.
    EXPECT_EQ(Prefs::Protected().GetBool(c.key, false), c.form == Form::Boolean) << c.key;
  }
  // Only 1 reads as true in the 0/1 form.
  Prefs::Protected().SetInt("IsTutorialShown", 2);
  EXPECT_FALSE(PrefKeys::IsTutorialShown.Get());
}

TEST_F(PrefKeysTest, TextKeysKeepTheirValueInTheirStore) {
  struct Case {
    TextPref pref;
    const char* key;
    PrefStore store;
  } cases[] = {
      {PrefKeys::Device, "Device", PrefStore::Plain},
      {PrefKeys::LastPlayedVersion, "LastPlayedVersion", PrefStore::Plain},
      {PrefKeys::DailyQuestProgress, "DailyQuestProgress", PrefStore::Protected},
      {PrefKeys::PrevAppVersion, "PrevAppVersion", PrefStore::Plain},
      {PrefKeys::WindowPlacement, "WindowPlacement", PrefStore::Plain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pref.key, c.key);
    EXPECT_EQ(c.pref.Get(), "") << c.key;
    // The sample mixes ASCII with multi-byte characters, so the stores must hand text back
    // unchanged in both.
    c.pref.Set("1.2.3 版本");
  }
  Restart();
  for (const Case& c : cases) {
    EXPECT_EQ(c.pref.Get(), "1.2.3 版本") << c.key;
    // This is where the store of each text key is proved: DailyQuestProgress must be missing from
    // the plain store, the other four present.
    EXPECT_EQ(Prefs::Plain().HasKey(c.key), c.store == PrefStore::Plain) << c.key;
  }
}

TEST_F(PrefKeysTest, DateKeysReadNowMinusOneDayUntilWritten) {
  const DatePref dates[] = {PrefKeys::LastDailyBonus, PrefKeys::LastDailyQuestDate, PrefKeys::LastRecvFreeJewel,
                            PrefKeys::LastJewelShopBonus};
  // Read once and compared for equality below, which works only while the clock stands still
  // between calls; the test itself moves it through Advance alone.
  const engine::SystemTime now = engine::Clock::Now();
  const engine::SystemTime written = engine::FromLocal({2026, 12, 20, 8, 30, 15});
  for (const DatePref& date : dates) {
    EXPECT_EQ(date.Get(), now - 24h) << date.key;
    date.Set(written);
  }
  Restart();
  engine::Clock::Advance(3h);  // the default follows the clock; a written date does not
  for (const DatePref& date : dates) {
    EXPECT_EQ(date.Get(), written) << date.key;
    // Dates are kept as local time in text, on a 24-hour clock with zero-padded fields.
    EXPECT_EQ(Prefs::Protected().GetString(date.key), "2026-12-20 08:30:15") << date.key;
  }
  Prefs::Protected().SetString("LastDailyBonus", "12/20/2026 8:30 AM");
  engine::LogCapture capture;
  // Text in another layout counts as unwritten, so the default is back. The clock has moved on 3
  // hours, which puts that default 21 hours before the captured time.
  EXPECT_EQ(PrefKeys::LastDailyBonus.Get(), now + 3h - 24h);
  EXPECT_TRUE(capture.Contains("LastDailyBonus holds no readable date"));
}

TEST_F(PrefKeysTest, ArrayKeysAreKeptInTheArrayLayer) {
  const IntArrayPref intArrays[] = {PrefKeys::ListHighestScore, PrefKeys::ListTier,    PrefKeys::ListPlayCount,
                                    PrefKeys::TileLock,         PrefKeys::TileAdCount, PrefKeys::PlayCountPerSong};
  const BoolArrayPref boolArrays[] = {PrefKeys::ListLock, PrefKeys::ListLike};
  for (const IntArrayPref& a : intArrays) {
    EXPECT_TRUE(a.Get().empty()) << a.key;
    // While nothing is stored, the arguments give the fill value and the length, here three times
    // -1.
    EXPECT_EQ(a.Get(-1, 3), (std::vector<std::int32_t>{-1, -1, -1})) << a.key;
    a.Set(std::vector<std::int32_t>{4, -1, 7});
  }
  for (const BoolArrayPref& a : boolArrays) {
    EXPECT_TRUE(a.Get().empty()) << a.key;
    a.Set({true, false, true});
  }
  Restart();
  for (const IntArrayPref& a : intArrays) EXPECT_EQ(a.Get(), (std::vector<std::int32_t>{4, -1, 7})) << a.key;
  for (const BoolArrayPref& a : boolArrays) EXPECT_EQ(a.Get(), (std::vector<bool>{true, false, true})) << a.key;
}

}  // namespace
