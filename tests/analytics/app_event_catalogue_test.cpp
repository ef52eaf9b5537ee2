/*
 * Pins down the analytics entries as they are written: names, parameter order, values to sum and
 * the texts made from enum names. Each test starts the player data where events are sent, calls a
 * send method on AppEventManager and reads the result back with LastEvent() before sending the
 * next. One table covers the app events with their full key lists, and the other tests vary
 * arguments to show how single parameters are derived. The last tests cover the log switch and
 * invalid text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "analytics/event_log_fixture.h"
#include "charts/song_parser.h"
#include "data/song_data.h"

namespace {

using M = AppEventManager;

class AppEventCatalogueTest : public EventLogTest {};

// One row of the table: the expected name, the call that sends the event, its keys and its value.
// An empty valueToSum means that the entry must hold a JSON null there, not a zero.
struct Case {
  const char* name;
  std::function<void(M*)> send;
  std::vector<std::string> keys;  // common parameters in order, then the event's own
  std::optional<double> valueToSum;
};

// Every event: its name, its parameters in order and its value to sum.
TEST_F(AppEventCatalogueTest, EveryEventHasItsNameParametersAndValue) {
  // The six common parameters that several advert events share, in this order. Events that mix
  // common and own parameters differently spell out their whole list.
  const std::vector<std::string> listA = {"PLAYER_ID",
                                          "PLATFORM",
                                          "PLAYER_TOTAL_PLAY_COUNT",
                                          "SESSION_COUNT_PLAY",
                                          "PLAYER_DAYS_SINCE_INSTALL",
                                          "PLAYER_JEWEL_BALANCE_BEFORE_EVENT"};
  // Takes the first list by value and appends to the copy, so listA stays as it is for the next
  // row. With one own parameter added, for example, the result has seven keys.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"INITIAL_LAUNCH_FUNNEL",
       [](M* m) { m->SendAppEventInitialLaunchFunnel(4, -1, "N/A", -1); },
       {"PLAYER_TOTAL_PLAY_COUNT", "IS_SOUND_ON", "PLAYER_ID", "PLATFORM", "STEP", "PARAMETER",
        "TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", "SONG_TITLE", "SONG_NUMBER"},
       0.0},
      {"AD_REWARD_CONVERSION_RATE",
       [](M* m) { m->SendAppEventAdRewardConversionRate(M::AdPlacement::Continue, M::AdRewardReachedStep::Completed); },
       with(listA, {"AD_PLACEMENT", "AD_COMPLETED_STEP_REACHED"}), 1.0},
      {"AD_REWARD_CONVERSION_RATE",
       [](M* m) {
         // The same event at an earlier step has the value 0 where the completed step has 1, so
         // adding up the values counts the completed adverts.
         m->SendAppEventAdRewardConversionRate(M::AdPlacement::Continue, M::AdRewardReachedStep::Popup_Opened);
       },
       with(listA, {"AD_PLACEMENT", "AD_COMPLETED_STEP_REACHED"}), 0.0},
      {"AD_REWARD_WATCHING_COMPLETED", [](M* m) { m->SendAppEventAdRewardWatchingCompleted(M::AdPlacement::ETC); },
       with(listA, {"AD_PLACEMENT"}), std::nullopt},
      {"AD_INTERSTITIAL_WATCHING_COMPLETED", [](M* m) { m->SendAppEventAdInterstitialWatchingCompleted(); },
       with(listA, {"DID_PLAYER_EVER_WATCH_REWARD_AD"}), std::nullopt},
      {"AD_INTERSTITIAL_WATCHING_STARTED", [](M* m) { m->SendAppEventAdInterstitialWatchingStarted(); },
       with(listA, {"DID_PLAYER_EVER_WATCH_REWARD_AD"}), std::nullopt},
      {"AD_BANNER_CLICKED",
       [](M* m) { m->SendAppEventAdBannerClicked(); },
       {"PLAYER_ID", "PLATFORM", "PLAYER_TOTAL_PLAY_COUNT", "SESSION_COUNT_PLAY", "PLAYER_DAYS_SINCE_INSTALL", "WHERE",
        "PLAYER_JEWEL_BALANCE_BEFORE_EVENT", "DID_PLAYER_EVER_WATCH_REWARD_AD"},
       std::nullopt},
      {"GAME_STARTED",
       [](M* m) { m->SendAppEventGameStarted("Ode", 1); },
       {"PLAYER_TOTAL_PLAY_COUNT", "PLAY_COUNT_THIS_SONG_BEFORE", "SESSION_COUNT_PLAY", "PLATFORM", "PLAYER_ID",
        "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_JEWEL_BALANCE_BEFORE_EVENT", "IS_SOUND_ON", "TILE", "COUNT_UNLOCKED_SONGS",
        "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY", "DID_EVER_CLEAR_BEFORE", "BPM_BASE", "SONG_TITLE",
        "SONG_NUMBER", "SONG_LIKE"},
       std::nullopt},
      {"GAME_ENDED",
       [](M* m) { m->SendAppEventGameEnded(1, 321, 150, 2, 7, 100, "Ode", 1); },
       {"PLAY_COUNT_THIS_SONG_BEFORE",
        "PLAYER_TOTAL_PLAY_COUNT",
        "SESSION_COUNT_PLAY",
        "PLATFORM",
        "PLAYER_ID",
        "PLAYER_DAYS_SINCE_INSTALL",
        "IS_SOUND_ON",
        "TILE",
        "COUNT_UNLOCKED_SONGS",
        "DID_PLAYER_EVER_WATCH_REWARD_AD",
        "DID_PLAYER_EVER_PAY",
        "END_STATE",
        "IS_ENDLESS_MODE",
        "BPM_FINAL",
        "BPM_BASE",
        "SCORE",
        "COUNT_CONTINUED",
        "DID_COUNTINUE",
        "JEWEL_REWARDED",
        "IS_HIGH_SCORE",
        "SONG_TITLE",
        "SONG_NUMBER"},
       321.0},
      {"GAME_CONTINUED",
       [](M* m) { m->SendAppEventGameContinued(0, 130, 1, "Jewel", 5, "Ode", 1); },
       {"PLAY_COUNT_THIS_SONG_BEFORE",
        "PLAYER_TOTAL_PLAY_COUNT",
        "PLAYER_ID",
        "PLATFORM",
        "PLAYER_DAYS_SINCE_INSTALL",
        "IS_SOUND_ON",
        "TILE",
        "COUNT_UNLOCKED_SONGS",
        "DID_PLAYER_EVER_WATCH_REWARD_AD",
        "DID_PLAYER_EVER_PAY",
        "END_STATE",
        "IS_ENDLESS_MODE",
        "BPM_CURRENT",
        "BPM_BASE",
        "COUNT_CONTINUED_SO_FAR",
        "COST_TYPE",
        "COST_IN_JEWELS",
        "DID_EVER_CLEAR_BEFORE",
        "SONG_TITLE",
        "SONG_NUMBER"},
       std::nullopt},
      {"SONG_UNLOCKED",
       [](M* m) { m->SendAppEventSongUnlocked("Jewel", 10, "Star", 2, "Lobby"); },
       {"PLAYER_ID", "PLATFORM", "PLAYER_TOTAL_PLAY_COUNT", "PLAYER_DAYS_SINCE_INSTALL", "IS_SOUND_ON", "TILE",
        "FAVORITE_SONG_TITLE", "COUNT_UNLOCKED_SONGS", "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY",
        "COST_TYPE", "COST_IN_JEWELS", "SONG_TITLE", "SONG_NUMBER", "WHERE"},
       std::nullopt},
      {"TILE_UNLOCKED",
       [](M* m) { m->SendAppEventTileUnlocked("AD", 0, "Cat", 3); },
       {"PLAYER_ID", "PLATFORM", "PLAYER_TOTAL_PLAY_COUNT", "PLAYER_DAYS_SINCE_INSTALL", "IS_SOUND_ON",
        "FAVORITE_SONG_TITLE", "COUNT_UNLOCKED_TILES", "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY",
        "COST_TYPE", "COST_IN_JEWELS", "TILE_NAME", "TILE_NUMBER"},
       std::nullopt},
      {"TILE_CHANGED",
       [](M* m) { m->SendAppEventTileChanged(2, 3); },
       {"PLAYER_TOTAL_PLAY_COUNT", "SESSION_COUNT_PLAY", "PLATFORM", "PLAYER_ID", "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_JEWEL_BALANCE_BEFORE_EVENT", "IS_SOUND_ON", "FAVORITE_SONG_TITLE", "COUNT_UNLOCKED_SONGS",
        "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY", "TILE_TYPE_BEFORE", "TILE_TYPE_NEW"},
       std::nullopt},
      {"JEWEL_EARNED",
       [](M* m) { m->SendAppEventJewelEarned(M::EarnedBy::Daily_Bonus, 12); },
       {"PLAYER_ID", "PLATFORM", "PLAYER_TOTAL_PLAY_COUNT", "IS_SOUND_ON", "TILE", "FAVORITE_SONG_TITLE",
        "COUNT_UNLOCKED_SONGS", "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY",
        "PLAYER_JEWEL_BALANCE_BEFORE_EVENT", "PLAYER_JEWEL_BALANCE_AFTER_EVENT", "PLAYER_DAYS_SINCE_INSTALL",
        "HOW_MANY_JEWELS", "EARNED_BY"},
       12.0},
      {"JEWEL_CONSUMED",
       [](M* m) { m->SendAppEventJewelConsumed(M::Category::Continue, 4); },
       {"PLAYER_ID", "PLATFORM", "PLAYER_TOTAL_PLAY_COUNT", "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_JEWEL_BALANCE_BEFORE_EVENT", "PLAYER_JEWEL_BALANCE_AFTER_EVENT", "IS_SOUND_ON", "TILE",
        "FAVORITE_SONG_TITLE", "COUNT_UNLOCKED_SONGS", "DID_PLAYER_EVER_WATCH_REWARD_AD", "DID_PLAYER_EVER_PAY",
        "CATEGORY", "HOW_MANY_JEWELS"},
       4.0},
  };
  // Common parameters such as the player id and the jewel balance come from the player, so the
  // data has to be started before the first event.
  StartPlayerData();
  for (const Case& c : cases) {
    c.send(AppEventManager::Inst());
    // Read straight after the send, because LastEvent() gives just the newest entry. If a case
    // wrote nothing, the entry of the case before would be read here.
    const auto event = LastEvent();
    // Stops the test when there is no entry at all, as the lookups below need an object.
    ASSERT_TRUE(event.is_object()) << c.name;
    EXPECT_EQ(event["event"], c.name);
    // The vectors are compared in order, so moving a parameter fails just as dropping or adding
    // one does.
    EXPECT_EQ(Keys(event), c.keys) << c.name;
    if (c.valueToSum) {
      // The row stores an optional number, so an expected 0 is still checked as a number and is
      // not taken for a missing value.
      EXPECT_DOUBLE_EQ(event["valueToSum"].get<double>(), *c.valueToSum) << c.name;
    } else {
      EXPECT_TRUE(event["valueToSum"].is_null()) << c.name;
    }
  }
  // One entry per row: this catches a send that writes twice, or one that writes nothing while the
  // entry before it happens to match.
  EXPECT_EQ(Events().size(), std::size(cases));
}

TEST_F(AppEventCatalogueTest, OwnParametersCarryTheArguments) {
  StartPlayerData();
  M* events = AppEventManager::Inst();
  // Both arguments are enum values, which are written as readable text with spaces in place of
  // underscores.
  events->SendAppEventAdRewardConversionRate(M::AdPlacement::Free_Jewel,
                                             M::AdRewardReachedStep::Clicked_ADWatching_Button);
  auto p = LastEvent()["parameters"];
  EXPECT_EQ(p["AD_PLACEMENT"], "Free Jewel");
  // The step is written with its number in front of the readable name, which keeps the steps in
  // order when sorted as text.
  EXPECT_EQ(p["AD_COMPLETED_STEP_REACHED"], "2. Clicked ADWatching Button");

  events->SendAppEventJewelEarned(M::EarnedBy::Daily_Quest_All_Complete_By_AD, 3);
  EXPECT_EQ(LastEvent()["parameters"]["EARNED_BY"], "Daily Quest All Complete By AD");
  events->SendAppEventJewelConsumed(M::Category::Unlock_Tile, 3);
  EXPECT_EQ(LastEvent()["parameters"]["CATEGORY"], "Unlock Tile");

  // The numbers differ from each other, so two swapped arguments would show: tempo 190, three
  // continues, a price of 0 and song number 1.
  events->SendAppEventGameContinued(4, 190, 3, "AD", 0, "Ode", 1);
  p = LastEvent()["parameters"];
  EXPECT_EQ(p["BPM_CURRENT"], 190);
  EXPECT_EQ(p["COUNT_CONTINUED_SO_FAR"], 3);
  EXPECT_EQ(p["COST_TYPE"], "AD");
  EXPECT_EQ(p["COST_IN_JEWELS"], 0);
  EXPECT_EQ(p["SONG_TITLE"], "Ode");
  EXPECT_EQ(p["SONG_NUMBER"], 1);

  events->SendAppEventTileChanged(2, 3);
  p = LastEvent()["parameters"];
  EXPECT_EQ(p["TILE_TYPE_BEFORE"], 2);
  EXPECT_EQ(p["TILE_TYPE_NEW"], 3);
}

TEST_F(AppEventCatalogueTest, RoundEventsDescribeTheSongOfTheRound) {
  StartPlayerData();
  SongData* songs = SongData::Inst();
  // The stored count includes the round that is starting, and the event reports the plays before
  // it: 3 stored gives 2.
  songs->SetPlayCount(1, 3);
  M* events = AppEventManager::Inst();
  events->SendAppEventGameStarted("Ode", 1);
  auto p = LastEvent()["parameters"];
  EXPECT_EQ(p["PLAY_COUNT_THIS_SONG_BEFORE"], 2);
  EXPECT_EQ(p["DID_EVER_CLEAR_BEFORE"], "NO");
  EXPECT_EQ(p["SONG_LIKE"], "NO");
  // A highest score above zero is what makes a song count as cleared before.
  songs->SetHighestScore(1, 50);
  // Song numbers start at 1 and the list at 0, so song 1 is entry 0.
  songs->listMusic[0]->isLike = true;
  events->SendAppEventGameStarted("Ode", 1);
  p = LastEvent()["parameters"];
  EXPECT_EQ(p["DID_EVER_CLEAR_BEFORE"], "YES");
  EXPECT_EQ(p["SONG_LIKE"], "YES");
  // The base tempo is the parsed chart's normal tempo.
  SongParser::Inst()->bpm = 132;
  // The tempo passed in is the one reached at the end of the round, 150, and must not be mixed up
  // with the chart's 132.
  events->SendAppEventGameEnded(0, 10, 150, 0, 0, 0, "Ode", 1);
  EXPECT_EQ(LastEvent()["parameters"]["BPM_BASE"], 132);
  EXPECT_EQ(LastEvent()["parameters"]["BPM_FINAL"], 150);
  // Without a song of the catalogue there is no per-song count.
  events->SendAppEventGameStarted("N/A", -1);
  EXPECT_FALSE(LastEvent()["parameters"].contains("PLAY_COUNT_THIS_SONG_BEFORE"));
}

TEST_F(AppEventCatalogueTest, EndStateAndEndlessModeByTier) {
  // A tier of -1 is a failed round, and tiers 0 to 2 give one star more than their number. Endless
  // mode is already YES at tier 2, although the end state still reads 3 Star; from tier 3 up the
  // end state says Endless Mode as well. Tier 5 shows that higher tiers are treated like 3.
  struct Tier {
    int tier;
    const char* endState;
    const char* endless;
  } tiers[] = {{-1, "Failed", "NO"}, {0, "1 Star", "NO"},        {1, "2 Star", "NO"},
               {2, "3 Star", "YES"}, {3, "Endless Mode", "YES"}, {5, "Endless Mode", "YES"}};
  StartPlayerData();
  for (const Tier& t : tiers) {
    AppEventManager::Inst()->SendAppEventGameEnded(t.tier, 10, 120, 0, 0, 0, "Ode", 1);
    // Copied before the second send, after which LastEvent() gives the other event.
    auto ended = LastEvent()["parameters"];
    // Both events have to describe a tier in the same words, so each tier is sent through both.
    AppEventManager::Inst()->SendAppEventGameContinued(t.tier, 120, 1, "Jewel", 5, "Ode", 1);
    auto continued = LastEvent()["parameters"];
    EXPECT_EQ(ended["END_STATE"], t.endState) << t.tier;
    EXPECT_EQ(ended["IS_ENDLESS_MODE"], t.endless) << t.tier;
    EXPECT_EQ(continued["END_STATE"], t.endState) << t.tier;
    EXPECT_EQ(continued["IS_ENDLESS_MODE"], t.endless) << t.tier;
  }
}

TEST_F(AppEventCatalogueTest, HighScoreAndContinuesOfARound) {
  // A previous high score of 0 means there is nothing to beat, so the answer is N/A even for a
  // score of 50. Otherwise only a strictly higher score counts: 50 against 40 is YES, 40 against
  // 40 is NO. One retry or more makes the continued answer YES.
  struct Round {
    int score, prevHighScore, retries;
    const char* highScore;
    const char* continued;
  } rounds[] = {{0, 0, 0, "N/A", "NO"},
                {50, 0, 1, "N/A", "YES"},
                {50, 40, 0, "YES", "NO"},
                {40, 40, 2, "NO", "YES"},
                {30, 40, 0, "NO", "NO"}};
  StartPlayerData();
  for (const Round& r : rounds) {
    // The arguments are tier, score, final tempo, retries, jewels rewarded, previous high score,
    // song title and song number. Tempo and jewels stay fixed while the table varies the rest.
    AppEventManager::Inst()->SendAppEventGameEnded(0, r.score, 140, r.retries, 6, r.prevHighScore, "Ode", 1);
    auto event = LastEvent();
    EXPECT_EQ(event["parameters"]["IS_HIGH_SCORE"], r.highScore) << r.score << " " << r.prevHighScore;
    EXPECT_EQ(event["parameters"]["DID_COUNTINUE"], r.continued);
    EXPECT_EQ(event["parameters"]["COUNT_CONTINUED"], r.retries);
    EXPECT_EQ(event["parameters"]["SCORE"], r.score);
    EXPECT_EQ(event["parameters"]["BPM_FINAL"], 140);
    EXPECT_EQ(event["parameters"]["JEWEL_REWARDED"], 6);
    // The score is also the value to sum, and a score of 0 is written as a number.
    EXPECT_DOUBLE_EQ(event["valueToSum"].get<double>(), r.score);
  }
}

TEST_F(AppEventCatalogueTest, AttributionEventsNameTheirScene) {
  StartPlayerData();
  auto* events = AppEventManager::Inst();
  // The lambdas hold events by reference and run inside the loop below, while that variable is
  // still alive.
  const struct {
    std::function<void()> send;
    const char* name;
    const char* scene;
  } cases[] = {
      {[&] { events->SendAttributionEventRewardADRequest(M::AdPlacement::Daily_Quest); }, "ca_ad_rv_requested",
       "Daily_Quest"},
      {[&] { events->SendAttributionEventRewardADCompleted(M::AdPlacement::Free_Jewel); }, "ca_ad_rv_completed",
       "Free_Jewel"},
      {[&] { events->SendAttributionEventInterstitalADReqeust(M::InterstitialADPlcacement::GameResult); },
       "ca_ad_interstitial_requested", "GameResult"},
      {[&] { events->SendAttributionEventInterstitalADCompleted(M::InterstitialADPlcacement::GameResult); },
       "ca_ad_interstitial_impression", "GameResult"},
      {[&] { events->SendAttributionEventInterstitalADExit(M::InterstitialADPlcacement::GameResult); },
       "ca_ad_interstitial_exit", "GameResult"},
  };
  for (const auto& c : cases) {
    c.send();
    const auto event = LastEvent();
    // Attribution entries carry their name under a key of their own, so readers can tell them from
    // app events.
    EXPECT_EQ(event["attribution"], c.name);
    // The whole object is compared, so a second parameter would fail. The scene is the plain
    // enumerator name: Daily_Quest keeps the underscore that app events turn into a space.
    EXPECT_EQ(event["parameters"], nlohmann::ordered_json({{"ca_scene", c.scene}})) << c.name;
  }
}

TEST_F(AppEventCatalogueTest, ReadableNames) {
  // The name NULL becomes N/A as a whole. Inside a name, _x_ stands for a colon, _y_ for a minus
  // and _z_ for a plus, and the underscores left over become spaces. The marks must be replaced
  // before the plain underscores, or Time_x_Left would end as "Time x Left". In x_y the letters
  // are not enclosed by underscores, so they stay letters.
  struct Case {
    const char* name;
    const char* readable;
  } cases[] = {{"NULL", "N/A"},
               {"Kor_Thanks_Giving_Day", "Kor Thanks Giving Day"},
               {"Free_Jewel", "Free Jewel"},
               {"Clicked_ADWatching_Button", "Clicked ADWatching Button"},
               {"Purchased_with_Real_Money", "Purchased with Real Money"},
               {"Time_x_Left", "Time:Left"},
               {"A_y_B_z_C", "A-B+C"},
               {"x_y", "x y"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(AppEventManager::GetLogTypeString(c.name), c.readable) << c.name;
  // NameOf() gives the enumerator's own spelling except here, where Null is returned in capitals,
  // the form that GetLogTypeString() turns into N/A.
  EXPECT_EQ(AppEventManager::NameOf(M::NeededJewelsForWhat::Null), "NULL");
  EXPECT_EQ(AppEventManager::NameOf(M::EarnedBy::ETC), "ETC");
  EXPECT_EQ(AppEventManager::NameOf(M::AdPlacement::Kor_Thanks_Giving_Day), "Kor_Thanks_Giving_Day");
}

TEST_F(AppEventCatalogueTest, NothingIsWrittenWithTheSwitchOff) {
  // Switched off before the player data starts, since a single entry sent earlier would already
  // have created the file.
  engine::Settings::Set(AppEventLog::kSetting, false);
  StartPlayerData()->IncreaseJewel(5, M::EarnedBy::ETC);
  EXPECT_FALSE(std::filesystem::exists(SaveFolder() / AppEventLog::kFileName));
  // The jewels are still added and saved, 25 at the start plus 5; the switch stops the log and not
  // the change behind it.
  EXPECT_EQ(Prefs::Protected().GetInt("JewelCount", -1), 30);
}

TEST_F(AppEventCatalogueTest, TextsThatAreNotUtf8AreWrittenReplaced) {
  StartPlayerData();
  // The byte 0xFF cannot occur in valid UTF-8, and by default the JSON library throws when it
  // writes such a string. The space after it also ends the hex escape, which would otherwise take
  // in any hex digits that follow.
  AppEventManager::Inst()->SendAppEventSongUnlocked("Jewel", 1, std::string("bad \xff title"), 1, "Lobby");
  // The three bytes are U+FFFD, the replacement character; the text around the bad byte is kept.
  EXPECT_EQ(LastEvent()["parameters"]["SONG_TITLE"], "bad \xEF\xBF\xBD title");
}

}  // namespace
