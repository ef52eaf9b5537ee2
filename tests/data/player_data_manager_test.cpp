/*
 * Tests what PlayerDataManager loads, changes and keeps across runs of the game. A test puts
 * values into Prefs, the clock, the configuration or a data sheet, calls StartPlayerData() for the
 * first frame of a run, acts on the player, and uses Restart() to see what was really stored. The
 * inputs have to be in place before the start that reads them. After a Restart() the player is
 * fetched anew, since the world it ran in is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "data/game_data_fixture.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"
#include "engine/runtime/services.h"

namespace {

using namespace std::chrono_literals;

class PlayerDataTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // Must follow the base SetUp, which makes the data folder this copies into.
    CopyShippedData("DataSheet.json");
  }
  // -999 marks a balance that was never stored, which 0 could not.
  static int StoredJewels() { return Prefs::Protected().GetInt("JewelCount", -999); }
};

TEST_F(PlayerDataTest, FirstStartOnACleanDevice) {
  engine::LogCapture capture;
  PlayerDataManager* player = StartPlayerData();
  EXPECT_EQ(player->JewelCount, 25);
  // The default 1 is logged, then moved to 2 by the one-time shift that ConvertedTileIndex
  // records.
  EXPECT_EQ(player->TileIndex, 2);
  EXPECT_TRUE(capture.Contains("saved TileIndex : 1"));
  EXPECT_TRUE(player->IsFirstPlayer);
  EXPECT_TRUE(player->IsFirstSession);
  EXPECT_TRUE(player->ShowNewBadge);
  EXPECT_EQ(player->TotalPlayCount, 0);
  EXPECT_FALSE(player->VIP);
  EXPECT_FALSE(player->isUnlockAfterDay1);
  EXPECT_EQ(Prefs::Protected().GetInt("FirstPlay", -1), 0);
  EXPECT_EQ(Prefs::Protected().GetInt("TileIndex", -1), 2);
  EXPECT_EQ(Prefs::Plain().GetInt("ConvertedTileIndex", -1), 1);
  EXPECT_EQ(Prefs::Plain().GetString("LastPlayedVersion"), "1.0.0");
  // The balance is not written until it changes.
  EXPECT_FALSE(Prefs::Protected().HasKey("JewelCount"));
}

TEST_F(PlayerDataTest, LaterStartsAreNotFirstAndTheMigrationRunsOnce) {
  struct Run {
    bool firstPlayer;
    int tileIndex;
    const char* logged;
  } runs[] = {{true, 2, "saved TileIndex : 1"}, {false, 2, "saved TileIndex : 2"}, {false, 2, "saved TileIndex : 2"}};
  for (const Run& run : runs) {
    engine::LogCapture capture;
    PlayerDataManager* player = StartPlayerData();
    EXPECT_EQ(player->IsFirstPlayer, run.firstPlayer);
    EXPECT_EQ(player->IsFirstSession, run.firstPlayer);
    EXPECT_EQ(player->TileIndex, run.tileIndex);
    EXPECT_TRUE(capture.Contains(run.logged));
    Restart();
  }
}

TEST_F(PlayerDataTest, SkinStoredByAnOlderVersionIsShiftedOnce) {
  // No ConvertedTileIndex is stored yet, so the first start moves 5 to 6; the second finds the
  // mark and keeps 6.
  Prefs::Protected().SetInt("TileIndex", 5);
  EXPECT_EQ(StartPlayerData()->TileIndex, 6);
  Restart();
  EXPECT_EQ(StartPlayerData()->TileIndex, 6);
  EXPECT_EQ(Prefs::Protected().GetInt("TileIndex", -1), 6);
}

TEST_F(PlayerDataTest, DecreaseJewelSpendsOnlyWhatThereIs) {
  // A cost above the balance is refused whole (26 of 25 leaves 25), 0 succeeds without a change,
  // and a negative cost is refused instead of adding jewels.
  struct Case {
    int cost;
    bool spent;
    int balance;
  } cases[] = {{25, true, 0}, {26, false, 25}, {0, true, 25}, {1, true, 24}, {-5, false, 25}};
  for (const Case& c : cases) {
    Prefs::Protected().SetInt("JewelCount", 25);
    // Drops the last case's player, so the next one loads the 25 just stored.
    Restart();
    PlayerDataManager* player = StartPlayerData();
    EXPECT_EQ(player->DecreaseJewel(c.cost, AppEventManager::Category::Unlock_Song), c.spent) << c.cost;
    EXPECT_EQ(player->JewelCount, c.balance) << c.cost;
    Restart();
    EXPECT_EQ(StartPlayerData()->JewelCount, c.balance) << c.cost;
  }
}

TEST_F(PlayerDataTest, IncreaseJewelStoresAtOnce) {
  // The sum stops at the largest 32-bit value: kMax - 1 plus 5 gives kMax instead of overflowing.
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    int balance;
    int add;
    int expected;
  } cases[] = {{25, 10, 35}, {25, 0, 25}, {kMax - 1, 5, kMax}, {25, -3, 25}};
  for (const Case& c : cases) {
    // With the key gone, StoredJewels() can show that a refused amount wrote nothing, while adding
    // 0 still stores 25.
    Prefs::Protected().DeleteKey("JewelCount");
    Restart();
    PlayerDataManager* player = StartPlayerData();
    player->JewelCount = c.balance;  // in memory only
    player->IncreaseJewel(c.add, AppEventManager::EarnedBy::Game_Reward);
    EXPECT_EQ(player->JewelCount, c.expected) << c.add;
    // A refused amount writes nothing.
    EXPECT_EQ(StoredJewels(), c.add < 0 ? -999 : c.expected) << c.add;
  }
}

TEST_F(PlayerDataTest, IncreaseJewelTempStoresToo) {
  StartPlayerData()->IncreaseJewelTemp(7);
  Restart();
  // The 25 of a first start plus 7.
  EXPECT_EQ(StartPlayerData()->JewelCount, 32);
}

TEST_F(PlayerDataTest, SoundEffectsAreOnAtEveryStart) {
  engine::NullBackend backend;
  engine::ClipLibrary clips;
  engine::SoundManager sound(backend, clips);
  // A plain pointer to a local: it must be null again before sound goes out of scope, because the
  // fixture's TearDown destroys the world only after that.
  engine::Services::sound = &sound;
  PlayerDataManager* player = StartPlayerData();
  player->IsOnSoundEffect = false;  // the top menu's switch
  sound.SetEffectsMuted(true);
  player->SetOptionSoundOnOff();
  // The switch is stored as off, yet the next start turns effects on and unmutes them, so this
  // value does not carry over.
  EXPECT_EQ(Prefs::Protected().GetInt("SoundEffect", -1), 0);
  Restart();
  player = StartPlayerData();
  EXPECT_TRUE(player->IsOnSoundEffect);
  EXPECT_FALSE(sound.EffectsMuted());
  engine::Services::sound = nullptr;
}

TEST_F(PlayerDataTest, ANewVersionShowsTheNewBadge) {
  // The badge shows when the version differs from LastPlayedVersion, which each start updates:
  // 1.1.0 shows it once and not again.
  struct Run {
    const char* version;
    bool badge;
  } runs[] = {{"1.0.0", true}, {"1.0.0", false}, {"1.1.0", true}, {"1.1.0", false}};
  for (const Run& run : runs) {
    ASSERT_TRUE(GlobalSetting::ApplyConfigText(std::string(R"({"AppVersion":")") + run.version + "\"}"));
    EXPECT_EQ(StartPlayerData()->ShowNewBadge, run.badge) << run.version;
    EXPECT_EQ(Prefs::Plain().GetString("LastPlayedVersion"), run.version);
    Restart();
  }
}

TEST_F(PlayerDataTest, DayOneUnlockNeedsAWholeDaySinceTheFirstStart) {
  // At 01:00, 23:00 of the day before is only two hours back, so a new date alone must not unlock.
  const engine::SystemTime now = engine::FromLocal({2026, 12, 22, 1, 0, 0});
  struct Case {
    engine::SystemTime firstStart;
    bool unlocked;
  } cases[] = {
      {engine::SystemTime{}, false},                         // no first start stored
      {engine::FromLocal({2026, 12, 21, 23, 0, 0}), false},  // another day, but 2 hours
      {now - 25h, true},
      {now - 3 * 24h - 2h, true},
  };
  for (const Case& c : cases) {
    engine::Clock::Set(now);
    // Clears an unlock stored by an earlier case, so each result comes from its own WDate.
    Prefs::Protected().DeleteKey("IsUnlockAfterDay1");
    Prefs::Protected().SetInt("WDate", static_cast<int>(std::chrono::system_clock::to_time_t(c.firstStart)));
    Restart();
    EXPECT_EQ(StartPlayerData()->isUnlockAfterDay1, c.unlocked);
    Restart();
    // Stored once reached; and it stays when the clock goes back.
    engine::Clock::Set(now - 10 * 24h);
    EXPECT_EQ(StartPlayerData()->isUnlockAfterDay1, c.unlocked);
  }
}

TEST_F(PlayerDataTest, OptionSheetGivesTheRewardAmounts) {
  PlayerDataManager* player = StartPlayerData();
  // These numbers are those of the shipped DataSheet.json, so a change there needs one here.
  EXPECT_EQ(player->dailyBonusRewardJewelCounts[0], 10);
  EXPECT_EQ(player->dailyBonusRewardJewelCounts[1], 20);
  EXPECT_EQ(player->dailyQuestAllClearRewardJewelCount, 30);
  EXPECT_EQ(player->dicOptions.size(), 3u);
}

TEST_F(PlayerDataTest, OptionsThatAreNotAmountsReadAsZero) {
  WriteData("DataSheet.json", R"({"dataArray":[
      {"key":"DAILY_BONUS_REWARD_FREE_JEWEL_COUNT","variable":"ten"},
      {"key":"DAILY_BONUS_REWARD_AD_JEWEL_COUNT_1","variable":"-20"},
      {"key":"DAILY_BONUS_REWARD_AD_JEWEL_COUNT_1","variable":"40"},
      {"key":"OTHER","variable":"99999999999"}]})");
  engine::LogCapture capture;
  PlayerDataManager* player = StartPlayerData();
  EXPECT_EQ(player->dailyBonusRewardJewelCounts[0], 0);
  // The first row for a key stands: "-20" is no amount and gives 0, where the later "40" would
  // have given 40.
  EXPECT_EQ(player->dailyBonusRewardJewelCounts[1], 0);
  EXPECT_EQ(player->dailyQuestAllClearRewardJewelCount, 0);
  // Options are kept as text, so a number too large for 32 bits is held unchanged.
  EXPECT_EQ(player->dicOptions["OTHER"], "99999999999");
  EXPECT_TRUE(capture.Contains("DAILY_BONUS_REWARD_FREE_JEWEL_COUNT = \"ten\" is not an amount"));
  EXPECT_TRUE(capture.Contains("DataSheet.json row 3: key \"DAILY_BONUS_REWARD_AD_JEWEL_COUNT_1\" is already given"));
  EXPECT_TRUE(capture.Contains("DataSheet.json has no option DAILY_QUEST_ALL_CLEAR_REWARD_JEWEL_COUNT"));
}

TEST_F(PlayerDataTest, DeviceIdentifierIsMadeOnceAndKept) {
  const std::string id = StartPlayerData()->GetDeviceID();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Prefs::Plain().GetString("Device"), id);
  Restart();
  EXPECT_EQ(StartPlayerData()->GetDeviceID(), id);
}

TEST_F(PlayerDataTest, SetTileIndexAndPlayCountAreStored) {
  PlayerDataManager* player = StartPlayerData();
  player->SetTileIndex(7);
  player->TotalPlayCount = 12;
  player->SetPlayCount();
  Restart();
  player = StartPlayerData();
  // Comes back as 7, not 8: the shift was already done at the first start.
  EXPECT_EQ(player->TileIndex, 7);
  EXPECT_EQ(player->TotalPlayCount, 12);
}

}  // namespace
