/*
 * Checks the parameters that analytics events carry, by making the game send an event and reading
 * it back from the event log. A test starts the player data, changes a preference, the clock or a
 * field of a manager, triggers an event and compares LastEvent()["parameters"] with the expected
 * values. The store market and the scene callback are static state, so the tests that change them
 * put them back at the end.
 */
#include "analytics/app_event_common_parameters.h"

#include <gtest/gtest.h>

#include <chrono>

#include "analytics/event_log_fixture.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/base/log.h"

namespace {

using namespace std::chrono_literals;
using M = AppEventManager;

class CommonParametersTest : public EventLogTest {
 protected:
  // Stores the install moment as whole seconds since the epoch in an int. With a 32-bit int this
  // holds until January 2038, which covers the 2026 dates used below.
  static void SetInstalled(engine::SystemTime when) {
    Prefs::Protected().SetInt("WDate", static_cast<int>(std::chrono::system_clock::to_time_t(when)));
  }
};

TEST_F(CommonParametersTest, BalanceBeforeTheEventIsReportedOnceAfterAJewelChange) {
  PlayerDataManager* player = StartPlayerData();
  // The player starts with 25 jewels, so 10 more must give 25 before and 35 after. An event that
  // read just the current balance would report 35 in both fields.
  player->IncreaseJewel(10, M::EarnedBy::Game_Reward);
  // This is a copy of the parsed line, so p has to be assigned again after the next event.
  auto p = LastEvent()["parameters"];
  EXPECT_EQ(LastEvent()["event"], "JEWEL_EARNED");
  EXPECT_EQ(p["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"], 25);
  EXPECT_EQ(p["PLAYER_JEWEL_BALANCE_AFTER_EVENT"], 35);
  EXPECT_EQ(p["HOW_MANY_JEWELS"], 10);
  EXPECT_EQ(p["EARNED_BY"], "Game Reward");
  // No jewel change since: the then current balance.
  AppEventManager::Inst()->SendAppEventTileChanged(2, 1);
  EXPECT_EQ(LastEvent()["parameters"]["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"], 35);

  // 35 - 30 leaves 5. ASSERT ends the test on a refused spend, as no event would then exist for
  // the checks below.
  ASSERT_TRUE(player->DecreaseJewel(30, M::Category::Unlock_Song));
  p = LastEvent()["parameters"];
  EXPECT_EQ(LastEvent()["event"], "JEWEL_CONSUMED");
  EXPECT_EQ(p["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"], 35);
  EXPECT_EQ(p["PLAYER_JEWEL_BALANCE_AFTER_EVENT"], 5);
  EXPECT_EQ(p["CATEGORY"], "Unlock Song");
  // -1 means that no earlier balance is waiting. A leftover 35 could turn up in a later event in
  // place of the current 5.
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.jewelBalanceBeforeEvent, -1);

  // A refused spend reports nothing.
  const auto count = Events().size();
  // With 5 jewels left, 6 is the smallest amount that has to be refused.
  EXPECT_FALSE(player->DecreaseJewel(6, M::Category::Continue));
  EXPECT_EQ(Events().size(), count);
}

// A gain of 0 moves no balance and still appends an event, with 0 as the jewel count and as
// valueToSum. The fallback of -1 in GetInt tells a count that was never stored from the expected
// 25.
TEST_F(CommonParametersTest, AnEarnedEventOfZeroIsStillSent) {
  StartPlayerData()->IncreaseJewel(0, M::EarnedBy::ETC);
  EXPECT_EQ(LastEvent()["event"], "JEWEL_EARNED");
  EXPECT_EQ(LastEvent()["parameters"]["HOW_MANY_JEWELS"], 0);
  EXPECT_DOUBLE_EQ(LastEvent()["valueToSum"].get<double>(), 0);
  EXPECT_EQ(Prefs::Protected().GetInt("JewelCount", -1), 25);
}

// A day is a full 24 hours and not a change of date: 23:00 to 01:00 is two hours and counts 0, 3
// days 2 hours counts 3, exactly 24 hours counts 1. An install date after now gives 0 rather than
// a negative number, and no date at all gives -1.
TEST_F(CommonParametersTest, DaysSinceInstall) {
  struct Case {
    const char* what;
    engine::CalendarTime now;
    std::optional<engine::SystemTime> installed;
    int days;
  } cases[] = {
      {"earlier today", {2026, 12, 22, 18, 0, 0}, engine::FromLocal({2026, 12, 22, 9, 0, 0}), 0},
      {"yesterday 23:00 at 01:00", {2026, 12, 22, 1, 0, 0}, engine::FromLocal({2026, 12, 21, 23, 0, 0}), 0},
      {"3 days 2 hours", {2026, 12, 22, 12, 0, 0}, engine::FromLocal({2026, 12, 22, 12, 0, 0}) - 3 * 24h - 2h, 3},
      {"one whole day", {2026, 12, 22, 12, 0, 0}, engine::FromLocal({2026, 12, 21, 12, 0, 0}), 1},
      {"later than now", {2026, 12, 22, 12, 0, 0}, engine::FromLocal({2026, 12, 25, 12, 0, 0}), 0},
      {"none", {2026, 12, 22, 12, 0, 0}, std::nullopt, -1},
  };
  StartPlayerData();
  for (const Case& c : cases) {
    engine::Clock::Set(engine::FromLocal(c.now));
    if (c.installed) {
      SetInstalled(*c.installed);
    } else {
      // The cases share one store, so the date of the case before has to be removed or it would be
      // counted here.
      Prefs::Protected().DeleteKey("WDate");
    }
    EXPECT_EQ(AppEventCommonParameters::GetDurationAfterAccountCreated(), c.days) << c.what;
    AppEventManager::Inst()->SendAppEventAdBannerClicked();
    EXPECT_EQ(LastEvent()["parameters"]["PLAYER_DAYS_SINCE_INSTALL"], c.days) << c.what;
  }
}

// Without plays the title is empty. Song 2 leads with 3 plays until song 1 reaches 3 as well, and
// then the result moves from Star to Ode: a tie goes to the lower index, not to the song that got
// there first.
TEST_F(CommonParametersTest, FavouriteSongIsTheFirstMostPlayed) {
  StartPlayerData();
  SongData* songs = SongData::Inst();
  EXPECT_EQ(AppEventCommonParameters::GetFavoriteSongsTitle(), "");
  songs->SetPlayCount(2, 3);
  EXPECT_EQ(AppEventCommonParameters::GetFavoriteSongsTitle(), "Star");
  songs->SetPlayCount(1, 3);
  EXPECT_EQ(AppEventCommonParameters::GetFavoriteSongsTitle(), "Ode");
  // The event is about song 2, Star, and must still name Ode, since the favourite follows the play
  // counts and not the song of the event.
  AppEventManager::Inst()->SendAppEventSongUnlocked("AD", 0, "Star", 2, "Lobby");
  EXPECT_EQ(LastEvent()["parameters"]["FAVORITE_SONG_TITLE"], "Ode");
}

TEST_F(CommonParametersTest, PlatformAndSoundByStoreMarket) {
  struct Case {
    StoreMarket market;
    const char* platform;
    // nullopt expects the parameter to be absent, which is not the same as the text "N/A" expected
    // for the App Store.
    std::optional<std::string> soundOn;
  } cases[] = {{StoreMarket::GooglePlay, "Mobile Android", "YES"},
               {StoreMarket::AppStore, "Mobile iOS", "N/A"},
               {StoreMarket::Unknown, "N/A", std::nullopt}};
  StartPlayerData();
  for (const Case& c : cases) {
    GlobalSetting::storeMarket = c.market;
    AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(2, -1, "N/A", -1);
    // Each round sends the same step 2, so the record of past steps is emptied to start the next
    // market from the same state.
    AppEventManager::Inst()->pastStep.clear();
    auto p = LastEvent()["parameters"];
    EXPECT_EQ(p["PLATFORM"], c.platform);
    // Presence is tested before the value is read, because operator[] on a non-const json object
    // inserts a null under a missing key.
    EXPECT_EQ(p.contains("IS_SOUND_ON"), c.soundOn.has_value());
    if (c.soundOn) {
      EXPECT_EQ(p["IS_SOUND_ON"], *c.soundOn);
    }
  }
  // Google Play reports the player's own sound switch, so with the switch off the YES of the loop
  // above must become NO.
  GlobalSetting::storeMarket = StoreMarket::GooglePlay;
  PlayerDataManager::Inst()->IsOnSoundEffect = false;
  AppEventManager::Inst()->SendAppEventGameStarted("Ode", 1);
  EXPECT_EQ(LastEvent()["parameters"]["IS_SOUND_ON"], "NO");
}

TEST_F(CommonParametersTest, WhereIsTheCurrentScene) {
  StartPlayerData();
  struct Step {
    SceneType scene;
    const char* where;
  } steps[] = {{SceneType::None, "Etc"},
               {SceneType::FirstLoad, "Etc"},
               {SceneType::Lobby, "Lobby"},
               {SceneType::Game, "In-game"}};
  // A static local can be used in the lambda without a capture, so the callback holds no reference
  // to this function's stack.
  static SceneType current = SceneType::None;  // the scene flow, as the start-up reports it
  AppEventCommonParameters::currentScene = [] { return current; };
  for (const Step& s : steps) {
    current = s.scene;
    AppEventManager::Inst()->SendAppEventAdBannerClicked();
    EXPECT_EQ(LastEvent()["parameters"]["WHERE"], s.where) << static_cast<int>(s.scene);
  }
  // The callback outlives the test. Left in place, it would go on reporting the last scene, Game,
  // to later tests in the same process.
  AppEventCommonParameters::currentScene = nullptr;
}

TEST_F(CommonParametersTest, PlayerStateAndCounters) {
  Prefs::Protected().SetInt("UnlockedSongsCount", 4);
  Prefs::Protected().SetInt("PlayerTotalRewardAdCount", 6);
  Prefs::Protected().SetInt("DidPlayerEverWatchRewardAd", 1);
  PrefKeys::PlayCountPerSong.Set(std::vector<std::int32_t>{2, 5});
  StartPlayerData();
  // Begins a second run on the same store, which is why IS_FIRST_SESSION is expected to be "NO"
  // and the counters written above are found again.
  Restart();
  PlayerDataManager* player = StartPlayerData();
  AppEventManager* events = AppEventManager::Inst();
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.PlayCountPerSong, (std::vector<std::int32_t>{2, 5}));
  AppEventManager::Inst()->m_TempBox.sessionGamePlayCount = 3;
  AppEventManager::Inst()->m_TempBox.jewelCategory = M::NeededJewelsForWhat::Unlock_Tile;
  player->TotalPlayCount = 9;
  // Tiles 1 and 2 are free in the fixture's sheet and tile 3 costs jewels, so this brings the
  // unlocked tiles to 3.
  TileData::Inst()->SetUnlock(3);

  AppEventParameters parameters;
  using P = AppEventCommonParam::ParamType;
  // Fourteen parameters are asked for and eleven expected. The last three in the list are the ones
  // left out, so the size check fails if one of them appears or if another goes missing.
  const P all[] = {P::PLAYER_ID,
                   P::PLAYER_TOTAL_PLAY_COUNT,
                   P::PLAYER_TOTAL_REWARD_AD_COUNT,
                   P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                   P::DID_PLAYER_EVER_PAY,
                   P::IS_FIRST_SESSION,
                   P::SESSION_COUNT_PLAY,
                   P::NEEDED_JEWELS_FOR_WHAT,
                   P::TILE,
                   P::COUNT_UNLOCKED_SONGS,
                   P::COUNT_UNLOCKED_TILES,
                   P::OS_VERSION,
                   P::ORIENTATION,
                   P::SESSION_TIME_IN_SECONDS};
  AppEventCommonParameters::SetCommonParamList(parameters, AppEventManager::Inst()->m_TempBox, all);
  events->SendAppEvent("TEST", std::nullopt, parameters);
  const auto p = LastEvent()["parameters"];
  EXPECT_EQ(p["PLAYER_ID"], player->GetDeviceID());
  EXPECT_EQ(p["PLAYER_TOTAL_PLAY_COUNT"], 9);
  EXPECT_EQ(p["PLAYER_TOTAL_REWARD_AD_COUNT"], 6);
  EXPECT_EQ(p["DID_PLAYER_EVER_WATCH_REWARD_AD"], "YES");
  EXPECT_EQ(p["DID_PLAYER_EVER_PAY"], "NO");
  EXPECT_EQ(p["IS_FIRST_SESSION"], "NO");  // the second run
  EXPECT_EQ(p["SESSION_COUNT_PLAY"], 3);
  EXPECT_EQ(p["NEEDED_JEWELS_FOR_WHAT"], "Unlock Tile");
  EXPECT_EQ(p["TILE"], 2);
  EXPECT_EQ(p["COUNT_UNLOCKED_SONGS"], 4);
  EXPECT_EQ(p["COUNT_UNLOCKED_TILES"], 3);
  // Parameters not measured here are left out.
  EXPECT_EQ(p.size(), 11u);

  // Null still produces the parameter, with the text "N/A", where an unmeasured parameter is left
  // out altogether.
  AppEventManager::Inst()->m_TempBox.jewelCategory = M::NeededJewelsForWhat::Null;
  events->SendAppEventAdBannerClicked();
  AppEventParameters one;
  AppEventCommonParameters::SetParam(one, AppEventManager::Inst()->m_TempBox, P::NEEDED_JEWELS_FOR_WHAT);
  events->SendAppEvent("TEST", std::nullopt, one);
  EXPECT_EQ(LastEvent()["parameters"]["NEEDED_JEWELS_FOR_WHAT"], "N/A");
}

TEST_F(CommonParametersTest, ALongLogIsMovedAside) {
  {
    // One byte over the limit is enough to have the file moved. The inner block closes the stream,
    // so the full size is on disk before the first event is logged.
    std::ofstream big(SaveFolder() / AppEventLog::kFileName, std::ios::binary);
    big << std::string(AppEventLog::kMaxFileBytes + 1, 'x');
  }
  StartPlayerData()->IncreaseJewel(1, M::EarnedBy::ETC);
  // Events() parses each line as JSON and would throw on the x bytes, so a count of one shows that
  // the new log began empty.
  EXPECT_EQ(Events().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / (std::string(AppEventLog::kFileName) + ".old")));
}

TEST_F(CommonParametersTest, WithoutAFolderNothingIsWrittenAndThatIsSaidOnce) {
  // Takes back the folder that SetUp gave, while the setting stays on. Two events follow, and the
  // message must still be counted once.
  AppEventManager::SetEventLogFolder({});
  engine::LogCapture capture;
  PlayerDataManager* player = StartPlayerData();
  player->IncreaseJewel(1, M::EarnedBy::ETC);
  player->IncreaseJewel(1, M::EarnedBy::ETC);
  EXPECT_EQ(capture.Count("analytics.eventLog is on but no save folder was given"), 1);
  EXPECT_FALSE(std::filesystem::exists(SaveFolder() / AppEventLog::kFileName));
}

}  // namespace
