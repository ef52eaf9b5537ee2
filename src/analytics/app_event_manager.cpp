/*
 * Builds the game's analytics events and writes them out as JSON lines. Each sender fills a
 * parameter set from its list of common parameters, adds the values of its own event and hands the
 * set to SendAppEvent, which appends it to the event log and then tells the listener. Attribution
 * events take a shorter path that ends at the log. The senders share m_TempBox, whose counters are
 * loaded in Awake and whose waiting jewel balance is set by the jewel handlers and cleared by the
 * first event that reports it.
 */
#include "analytics/app_event_manager.h"

#include <algorithm>
#include <chrono>

#include "analytics/app_event_common_parameters.h"
#include "analytics/app_event_log.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "engine/base/clock.h"


namespace {

using P = AppEventCommonParam::ParamType;

// The listener belongs to the process, not to one manager. Being a local static it is made at
// first use, so it can be set at any time without depending on the order in which globals are
// built.
AppEventManager::Listener& EventListener() {
  static AppEventManager::Listener listener;
  return listener;
}

// The common parameters of each event, in order.
constexpr P kFunnel[] = {P::PLAYER_TOTAL_PLAY_COUNT, P::IS_SOUND_ON, P::PLAYER_ID, P::PLATFORM};
// Shared by the two rewarded-advert events. Like the other lists that hold the balance before the
// event, it uses up the balance waiting in m_TempBox.
constexpr P kListA[] = {P::PLAYER_ID,
                        P::PLATFORM,
                        P::PLAYER_TOTAL_PLAY_COUNT,
                        P::SESSION_COUNT_PLAY,
                        P::PLAYER_DAYS_SINCE_INSTALL,
                        P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT};
// Serves both the start and the end of an interstitial, so the two events can be compared key by
// key.
constexpr P kInterstitial[] = {P::PLAYER_ID,
                               P::PLATFORM,
                               P::PLAYER_TOTAL_PLAY_COUNT,
                               P::SESSION_COUNT_PLAY,
                               P::PLAYER_DAYS_SINCE_INSTALL,
                               P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                               P::DID_PLAYER_EVER_WATCH_REWARD_AD};
constexpr P kBannerClicked[] = {P::PLAYER_ID,
                                P::PLATFORM,
                                P::PLAYER_TOTAL_PLAY_COUNT,
                                P::SESSION_COUNT_PLAY,
                                P::PLAYER_DAYS_SINCE_INSTALL,
                                P::WHERE,
                                P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                                P::DID_PLAYER_EVER_WATCH_REWARD_AD};
// The play count of this song needs the song itself, so the sender must pass it to
// SetCommonParamList; without it the key is missing from the event.
constexpr P kGameStarted[] = {P::PLAYER_TOTAL_PLAY_COUNT,
                              P::PLAY_COUNT_THIS_SONG_BEFORE,
                              P::SESSION_COUNT_PLAY,
                              P::PLATFORM,
                              P::PLAYER_ID,
                              P::PLAYER_DAYS_SINCE_INSTALL,
                              P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                              P::IS_SOUND_ON,
                              P::TILE,
                              P::COUNT_UNLOCKED_SONGS,
                              P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                              P::DID_PLAYER_EVER_PAY};
// Holds no jewel balance, so ending a round leaves a waiting balance for a later event. The
// per-song play count needs the song passed here too.
constexpr P kGameEnded[] = {P::PLAY_COUNT_THIS_SONG_BEFORE,
                            P::PLAYER_TOTAL_PLAY_COUNT,
                            P::SESSION_COUNT_PLAY,
                            P::PLATFORM,
                            P::PLAYER_ID,
                            P::PLAYER_DAYS_SINCE_INSTALL,
                            P::IS_SOUND_ON,
                            P::TILE,
                            P::COUNT_UNLOCKED_SONGS,
                            P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                            P::DID_PLAYER_EVER_PAY};
constexpr P kGameContinued[] = {P::PLAY_COUNT_THIS_SONG_BEFORE,
                                P::PLAYER_TOTAL_PLAY_COUNT,
                                P::PLAYER_ID,
                                P::PLATFORM,
                                P::PLAYER_DAYS_SINCE_INSTALL,
                                P::IS_SOUND_ON,
                                P::TILE,
                                P::COUNT_UNLOCKED_SONGS,
                                P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                                P::DID_PLAYER_EVER_PAY};
// The sender passes no song for this list, so it must not hold a per-song parameter: the key would
// silently be left out.
constexpr P kSongUnlocked[] = {P::PLAYER_ID,
                               P::PLATFORM,
                               P::PLAYER_TOTAL_PLAY_COUNT,
                               P::PLAYER_DAYS_SINCE_INSTALL,
                               P::IS_SOUND_ON,
                               P::TILE,
                               P::FAVORITE_SONG_TITLE,
                               P::COUNT_UNLOCKED_SONGS,
                               P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                               P::DID_PLAYER_EVER_PAY};
// Counts the unlocked tiles where the song event counts the songs; the current tile is not in it.
constexpr P kTileUnlocked[] = {P::PLAYER_ID,
                               P::PLATFORM,
                               P::PLAYER_TOTAL_PLAY_COUNT,
                               P::PLAYER_DAYS_SINCE_INSTALL,
                               P::IS_SOUND_ON,
                               P::FAVORITE_SONG_TITLE,
                               P::COUNT_UNLOCKED_TILES,
                               P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                               P::DID_PLAYER_EVER_PAY};
// The current tile is left out because the event carries the old and the new index itself.
constexpr P kTileChanged[] = {P::PLAYER_TOTAL_PLAY_COUNT,
                              P::SESSION_COUNT_PLAY,
                              P::PLATFORM,
                              P::PLAYER_ID,
                              P::PLAYER_DAYS_SINCE_INSTALL,
                              P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                              P::IS_SOUND_ON,
                              P::FAVORITE_SONG_TITLE,
                              P::COUNT_UNLOCKED_SONGS,
                              P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                              P::DID_PLAYER_EVER_PAY};
// Both balances are here. The one before comes from the scratch record and the one after from the
// player, so the jewel handlers have to fill the record before this list is read.
constexpr P kJewelEarned[] = {P::PLAYER_ID,
                              P::PLATFORM,
                              P::PLAYER_TOTAL_PLAY_COUNT,
                              P::IS_SOUND_ON,
                              P::TILE,
                              P::FAVORITE_SONG_TITLE,
                              P::COUNT_UNLOCKED_SONGS,
                              P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                              P::DID_PLAYER_EVER_PAY,
                              P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                              P::PLAYER_JEWEL_BALANCE_AFTER_EVENT,
                              P::PLAYER_DAYS_SINCE_INSTALL};
constexpr P kJewelConsumed[] = {P::PLAYER_ID,
                                P::PLATFORM,
                                P::PLAYER_TOTAL_PLAY_COUNT,
                                P::PLAYER_DAYS_SINCE_INSTALL,
                                P::PLAYER_JEWEL_BALANCE_BEFORE_EVENT,
                                P::PLAYER_JEWEL_BALANCE_AFTER_EVENT,
                                P::IS_SOUND_ON,
                                P::TILE,
                                P::FAVORITE_SONG_TITLE,
                                P::COUNT_UNLOCKED_SONGS,
                                P::DID_PLAYER_EVER_WATCH_REWARD_AD,
                                P::DID_PLAYER_EVER_PAY};

// These four step texts are constants because the funnel sender compares by text to decide which
// steps may repeat and which carry a number. The table below is built from the same constants, so
// a changed wording stays matched.
constexpr std::string_view kStepInterstitialPlayed = "97. Interstitial Played";
constexpr std::string_view kStepGameStarted = "98. Game Started";
constexpr std::string_view kStepGameEnded = "99. Game Ended";
constexpr std::string_view kStepFirstTimeUnlockSong = "08. First Time Unlock Song";

std::string YesNo(bool value) { return value ? "YES" : "NO"; }

// The song of the round, by number; null for none.
const Music* SongOf(int songNumber) {
  const auto& songs = SongData::Inst()->dicMusic;
  // An unknown number gives null, which leaves out the per-song parameter and turns the song's
  // yes-or-no values into "NO". Otherwise the pointer leads into the song table itself, so it is
  // to be used at once and not kept.
  auto it = songs.find(songNumber);
  return it == songs.end() ? nullptr : &it->second;
}

// The normal tempo of the chart being played.
int BaseTempo() { return SongParser::Inst()->bpm; }

// The tier counts from 0: -1 gives "Failed", 0 gives "1 Star", 1 gives "2 Star" and 3 gives
// "Endless Mode".
std::string EndState(int tier) {
  if (tier < 0) return "Failed";
  if (tier <= 2) return std::to_string(tier + 1) + " Star";
  return "Endless Mode";
}

// The ordered JSON object keeps the keys in the order they were set, so the lines of one event
// read alike.
nlohmann::ordered_json ToJson(const AppEventParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& entry : parameters.Entries()) {
    // The visit hands over the value in its own type, so a number stays a number in the log and is
    // not turned into text.
    std::visit([&object, &entry](const auto& v) { object[entry.first] = v; }, entry.second);
  }
  return object;
}

}  // namespace

// Callers pass the index on the left, not the number inside the text. The two part ways: index 7
// is step "08." and index 8 is step "97.", the one AdNetworkManager sends after an interstitial.
AppEventManager::AppEventManager()
    : IntialLaunchFunnel_Steps_Dic{{0, "01. App Launched"},
                                   {1, "02. First Game Screen is Displayed"},
                                   {2, "03. First Time Touched"},
                                   {3, "04. Entered First Game Play Screen"},
                                   {4, "05. Touched Start Tile"},
                                   {5, "06. First Play Finished"},
                                   {6, "07. Back To Lobby"},
                                   {7, std::string(kStepFirstTimeUnlockSong)},
                                   {8, std::string(kStepInterstitialPlayed)},
                                   {9, std::string(kStepGameStarted)},
                                   {10, std::string(kStepGameEnded)}} {}

void AppEventManager::ListenToJewels(PlayerDataManager& player) {
  // Heard for as long as this manager stands.
  player.jewelsConsumed.Connect(*this, [this](Category category, int amount, int balanceBefore) {
    // Must come before the send, which reads this value and resets it to -1. With a balance before
    // of 100 the event reports 100; set afterwards, the value would turn up in some later,
    // unrelated event.
    m_TempBox.jewelBalanceBeforeEvent = balanceBefore;
    SendAppEventJewelConsumed(category, amount);
  });
  player.jewelsEarned.Connect(*this, [this](EarnedBy earnedBy, int amount, int balanceBefore) {
    // The same order as for spending: first the balance, then the event that uses it up.
    m_TempBox.jewelBalanceBeforeEvent = balanceBefore;
    SendAppEventJewelEarned(earnedBy, amount);
  });
}

void AppEventManager::Awake() {
  MonoSingleton::Awake();
  // The counters go on from the stored totals. Without this the next rewarded video would store a
  // count started afresh over the old total.
  m_TempBox.UnlockedSongsCount = PrefKeys::UnlockedSongsCount.Get();
  m_TempBox.PlayCountPerSong = PrefKeys::PlayCountPerSong.Get();
  m_TempBox.RewardAdCount = PrefKeys::PlayerTotalRewardAdCount.Get();
}

void AppEventManager::SetEventLogFolder(std::filesystem::path folder) { AppEventLog::SetFolder(std::move(folder)); }

void AppEventManager::SetListener(Listener listener) { EventListener() = std::move(listener); }

void AppEventManager::SendAppEventInitialLaunchFunnel(int stepIndex, int param, const std::string& songTitle,
                                                      int songNumber) {
  PlayerDataManager* player = PlayerDataManager::Inst();
  // The funnel follows a new player through the first session; for anyone else the call does
  // nothing.
  if (!player->IsFirstPlayer || !player->IsFirstSession) return;
  AppEventParameters parameters;
  // Filling the set before the returns below loses nothing, because the funnel's list does not
  // hold the jewel balance that reading would clear.
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kFunnel);
  auto found = IntialLaunchFunnel_Steps_Dic.find(stepIndex);
  // An index outside the table gives an empty step, which then passes the once-only check like a
  // named one.
  const std::string step = found == IntialLaunchFunnel_Steps_Dic.end() ? std::string() : found->second;
  const bool everyRound = step == kStepGameStarted || step == kStepGameEnded;
  // The first round is the funnel's own steps 04 to 06, not a repeat.
  if (everyRound && player->TotalPlayCount == 1) return;
  // An interstitial and the start and end of a round may be reported again and again; any other
  // step goes out once. A first "01. App Launched" is noted and sent, a second one returns here.
  // The list is a member of the manager and is not stored by this code.
  if (!everyRound && step != kStepInterstitialPlayed) {
    if (std::find(pastStep.begin(), pastStep.end(), step) != pastStep.end()) return;
    pastStep.push_back(step);
  }
  // Counted from the launch of the app in fractions of a second, so that the event's value keeps
  // the fraction that the parameter drops.
  const std::chrono::duration<double> elapsed = engine::Clock::Now() - player->AppLaunchTime;
  parameters.Set("STEP", step);
  // The number means something for these two steps alone; for the others whatever the caller
  // passed is replaced by "N/A".
  if (step == kStepFirstTimeUnlockSong || step == kStepInterstitialPlayed) {
    parameters.Set("PARAMETER", param);
  } else {
    parameters.Set("PARAMETER", "N/A");
  }
  // The cast cuts towards zero: 12.7 seconds are reported as 12 here and as about 12.7 in the
  // event's value.
  parameters.Set("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", static_cast<std::int64_t>(elapsed.count()));
  parameters.Set("SONG_TITLE", songTitle);
  parameters.Set("SONG_NUMBER", songNumber);
  SendAppEvent("INITIAL_LAUNCH_FUNNEL", static_cast<float>(elapsed.count()), parameters);
}

void AppEventManager::SendAppEventAdRewardConversionRate(AdPlacement placement, AdRewardReachedStep step) {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kListA);
  parameters.Set("AD_PLACEMENT", GetLogTypeString(NameOf(placement)));
  // The step is numbered from 1 in the text, so the enum value 0 is written with "1. " before its
  // name.
  parameters.Set("AD_COMPLETED_STEP_REACHED",
                 std::to_string(static_cast<int>(step) + 1) + ". " + GetLogTypeString(NameOf(step)));
  // A completed step weighs 1 and any other 0, so the values summed over many events give the
  // number of completions.
  SendAppEvent("AD_REWARD_CONVERSION_RATE", step == AdRewardReachedStep::Completed ? 1.0f : 0.0f, parameters);
}

void AppEventManager::SendAppEventAdRewardWatchingCompleted(AdPlacement placement) {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kListA);
  parameters.Set("AD_PLACEMENT", GetLogTypeString(NameOf(placement)));
  // No value goes with this event; the log line still has the key, holding null.
  SendAppEvent("AD_REWARD_WATCHING_COMPLETED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventAdInterstitialWatchingCompleted() {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kInterstitial);
  SendAppEvent("AD_INTERSTITIAL_WATCHING_COMPLETED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventAdInterstitialWatchingStarted() {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kInterstitial);
  SendAppEvent("AD_INTERSTITIAL_WATCHING_STARTED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventAdBannerClicked() {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kBannerClicked);
  SendAppEvent("AD_BANNER_CLICKED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventGameStarted(const std::string& songTitle, int songNumber) {
  // Looked up once for three uses: the play count in the common list, the clear mark and the like
  // mark.
  const Music* song = SongOf(songNumber);
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kGameStarted, song);
  // Any score above 0 counts as cleared, so a song that is unknown or has a best score of 0 gives
  // "NO".
  parameters.Set("DID_EVER_CLEAR_BEFORE", YesNo(song && song->highestScore > 0));
  // Read from the parser at the moment of sending, so the round's chart has to be loaded by then.
  parameters.Set("BPM_BASE", BaseTempo());
  parameters.Set("SONG_TITLE", songTitle);
  parameters.Set("SONG_NUMBER", songNumber);
  parameters.Set("SONG_LIKE", YesNo(song && song->isLike));
  SendAppEvent("GAME_STARTED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventGameEnded(int tier, int score, int curBPM, int retryCount, int rewardedJewelCount,
                                            int prevHighScore, const std::string& songTitle, int songNumber) {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kGameEnded, SongOf(songNumber));
  parameters.Set("END_STATE", EndState(tier));
  parameters.Set("IS_ENDLESS_MODE", YesNo(tier >= 2));
  parameters.Set("BPM_FINAL", curBPM);
  parameters.Set("BPM_BASE", BaseTempo());
  parameters.Set("SCORE", score);
  parameters.Set("COUNT_CONTINUED", retryCount);
  // Derived from the same number as the key above, so the two cannot disagree: 0 gives "NO", 1 or
  // more gives "YES".
  parameters.Set("DID_COUNTINUE", YesNo(retryCount > 0));
  parameters.Set("JEWEL_REWARDED", rewardedJewelCount);
  // With no earlier score there is nothing to beat, hence "N/A". Otherwise the score must be
  // higher: 500 after 500 is "NO", 501 is "YES". The caller passes the best score from before this
  // round, or the comparison would never succeed.
  parameters.Set("IS_HIGH_SCORE", prevHighScore == 0 ? "N/A" : YesNo(prevHighScore < score));
  parameters.Set("SONG_TITLE", songTitle);
  parameters.Set("SONG_NUMBER", songNumber);
  // The score is also the event's value; as a float it is exact up to 16777216 and rounded to the
  // nearest float beyond.
  SendAppEvent("GAME_ENDED", static_cast<float>(score), parameters);
}

void AppEventManager::SendAppEventGameContinued(int tier, int curBPM, int retryCount, const std::string& costType,
                                                int costInJewel, const std::string& songTitle, int songNumber) {
  const Music* song = SongOf(songNumber);
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kGameContinued, song);
  parameters.Set("END_STATE", EndState(tier));
  parameters.Set("IS_ENDLESS_MODE", YesNo(tier >= 2));
  parameters.Set("BPM_CURRENT", curBPM);
  parameters.Set("BPM_BASE", BaseTempo());
  // Sent as the caller counts it; nothing is added here for the continue being reported.
  parameters.Set("COUNT_CONTINUED_SO_FAR", retryCount);
  parameters.Set("COST_TYPE", costType);
  parameters.Set("COST_IN_JEWELS", costInJewel);
  parameters.Set("DID_EVER_CLEAR_BEFORE", YesNo(song && song->highestScore > 0));
  parameters.Set("SONG_TITLE", songTitle);
  parameters.Set("SONG_NUMBER", songNumber);
  SendAppEvent("GAME_CONTINUED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventSongUnlocked(const std::string& costType, int costInJewel,
                                               const std::string& songTitle, int songNumber, const std::string& where) {
  AppEventParameters parameters;
  // The number of unlocked songs is the one in m_TempBox at this moment, so it takes in the new
  // song only if the caller has already raised it.
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kSongUnlocked);
  parameters.Set("COST_TYPE", costType);
  parameters.Set("COST_IN_JEWELS", costInJewel);
  parameters.Set("SONG_TITLE", songTitle);
  parameters.Set("SONG_NUMBER", songNumber);
  parameters.Set("WHERE", where);
  SendAppEvent("SONG_UNLOCKED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventTileUnlocked(const std::string& costType, int costInJewel,
                                               const std::string& tileTitle, int tileNumber) {
  AppEventParameters parameters;
  // The number of unlocked tiles is counted from the tile data during this call, so the new tile
  // shows in it once it is marked as owned there.
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kTileUnlocked);
  parameters.Set("COST_TYPE", costType);
  parameters.Set("COST_IN_JEWELS", costInJewel);
  parameters.Set("TILE_NAME", tileTitle);
  parameters.Set("TILE_NUMBER", tileNumber);
  SendAppEvent("TILE_UNLOCKED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventTileChanged(int prevTileIndex, int curTileIndex) {
  AppEventParameters parameters;
  // This list takes up a waiting jewel balance, though changing a tile reports no jewel amount of
  // its own.
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kTileChanged);
  parameters.Set("TILE_TYPE_BEFORE", prevTileIndex);
  parameters.Set("TILE_TYPE_NEW", curTileIndex);
  SendAppEvent("TILE_CHANGED", std::nullopt, parameters);
}

void AppEventManager::SendAppEventJewelEarned(EarnedBy earnedBy, int howManyJewels) {
  AppEventParameters parameters;
  // Called by the jewel handler, which has just set the balance before the change. Called without
  // that, the balances before and after would both be the current one.
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kJewelEarned);
  parameters.Set(kHowManyJewels, howManyJewels);
  parameters.Set("EARNED_BY", GetLogTypeString(NameOf(earnedBy)));
  SendAppEvent(kJewelEarnedEvent, static_cast<float>(howManyJewels), parameters);
}

void AppEventManager::SendAppEventJewelConsumed(Category category, int howManyJewels) {
  AppEventParameters parameters;
  AppEventCommonParameters::SetCommonParamList(parameters, m_TempBox, kJewelConsumed);
  parameters.Set("CATEGORY", GetLogTypeString(NameOf(category)));
  parameters.Set(kHowManyJewels, howManyJewels);
  // The amount is sent twice, as a parameter and as the event's value. Its sign is whatever the
  // signal passed; spending is told from earning by the event name.
  SendAppEvent(kJewelConsumedEvent, static_cast<float>(howManyJewels), parameters);
}

// The common way out for the game's own events. The log line is appended before the listener is
// called, so an event sent from inside the listener comes after this one in the log.
void AppEventManager::SendAppEvent(std::string_view appEventName, std::optional<float> valueToSum,
                                   const AppEventParameters& parameters) {
  nlohmann::ordered_json line;
  line["time"] = engine::FormatDateText(engine::Clock::Now());
  line["event"] = appEventName;
  // The key is written even without a value, as null, so that the lines have the same shape and a
  // missing value is not mistaken for 0.
  line["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json();
  line["parameters"] = ToJson(parameters);
  AppEventLog::Append(line);
  // The listener is optional and gets the name and the parameters, not the time or the value. The
  // reference passed is the sender's local set, so a listener that needs it later has to copy it.
  if (const Listener& listener = EventListener()) listener(appEventName, parameters);
}

void AppEventManager::SendAttributionEventRewardADRequest(AdPlacement placement) {
  // The placement goes in by its enum name, without the GetLogTypeString step that the
  // AD_PLACEMENT parameter takes.
  SendAttributionEvent("ca_ad_rv_requested", NameOf(placement));
}

void AppEventManager::SendAttributionEventRewardADCompleted(AdPlacement placement) {
  SendAttributionEvent("ca_ad_rv_completed", NameOf(placement));
}

void AppEventManager::SendAttributionEventInterstitalADReqeust(InterstitialADPlcacement placement) {
  SendAttributionEvent("ca_ad_interstitial_requested", NameOf(placement));
}

void AppEventManager::SendAttributionEventInterstitalADCompleted(InterstitialADPlcacement placement) {
  SendAttributionEvent("ca_ad_interstitial_impression", NameOf(placement));
}

void AppEventManager::SendAttributionEventInterstitalADExit(InterstitialADPlcacement placement) {
  SendAttributionEvent("ca_ad_interstitial_exit", NameOf(placement));
}

// Attribution lines have the key "attribution" where the others have "event", which tells the two
// kinds apart in the one log. They carry no common parameters, so a waiting jewel balance is left
// untouched, and the listener does not hear of them.
void AppEventManager::SendAttributionEvent(std::string_view eventName, std::string_view scene) {
  nlohmann::ordered_json line;
  line["time"] = engine::FormatDateText(engine::Clock::Now());
  line["attribution"] = eventName;
  // The JSON library reads a braced list of pairs that begin with a string as an object, so this
  // gives one key with the scene as its value, not an array.
  line["parameters"] = {{"ca_scene", scene}};
  AppEventLog::Append(line);
}
