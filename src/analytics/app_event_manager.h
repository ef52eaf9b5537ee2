#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/app_event_parameters.h"
#include "data/app_event_enums.h"
#include "data/app_event_temp_box.h"
#include "data/mono_singleton.h"
#include "data/pref_keys.h"

struct Music;
class PlayerDataManager;

// The analytics facade: one operation per reportable moment, each building one
// event (name, value to sum, common and own parameters) for the sink.
class AppEventManager : public MonoSingleton<AppEventManager>, public AppEventEnums {
 public:
  static constexpr std::string_view KEY_W_Date = PrefKeys::WDate.key;
  static constexpr std::string_view KEY_DID_PLAYER_EVER_WATCH_REWARD_AD = PrefKeys::DidPlayerEverWatchRewardAd.key;
  static constexpr std::string_view KEY_PLAYER_TOTAL_REWARD_AD_COUNT = PrefKeys::PlayerTotalRewardAdCount.key;
  static constexpr std::string_view KEY_DID_PLAYER_EVER_PAY = PrefKeys::DidPlayerEverPay.key;
  static constexpr std::string_view KEY_UNLOCKED_SONGS_COUNT = PrefKeys::UnlockedSongsCount.key;
  static constexpr std::string_view KEY_PLAY_COUNT_PER_SONG = PrefKeys::PlayCountPerSong.key;

  // The events of every change of the jewel balance, and their parameter with the amount.
  static constexpr std::string_view kJewelEarnedEvent = "JEWEL_EARNED";
  static constexpr std::string_view kJewelConsumedEvent = "JEWEL_CONSUMED";
  static constexpr std::string_view kHowManyJewels = "HOW_MANY_JEWELS";

  AppEventTempBox m_TempBox;  // this run's scratch record, read by the common parameters
  const std::map<int, std::string> IntialLaunchFunnel_Steps_Dic;
  std::vector<std::string> pastStep;  // once-only funnel steps reported in this run

  AppEventManager();

  // The save folder for the developer's event log (see AppEventLog).
  static void SetEventLogFolder(std::filesystem::path folder);
  // Reports every jewel change of the player's data from now on (connected at start-up).
  void ListenToJewels(PlayerDataManager& player);
  // Sees every event as it is sent (a checker of the run); empty to stop.
  using Listener = std::function<void(std::string_view appEventName, const AppEventParameters& parameters)>;
  static void SetListener(Listener listener);

  void SendAppEventInitialLaunchFunnel(int stepIndex, int param, const std::string& songTitle, int songNumber);
  void SendAppEventAdRewardConversionRate(AdPlacement placement, AdRewardReachedStep step);
  void SendAppEventAdRewardWatchingCompleted(AdPlacement placement);
  void SendAppEventAdInterstitialWatchingCompleted();
  void SendAppEventAdInterstitialWatchingStarted();
  void SendAppEventAdBannerClicked();
  void SendAppEventGameStarted(const std::string& songTitle, int songNumber);
  void SendAppEventGameEnded(int tier, int score, int curBPM, int retryCount, int rewardedJewelCount, int prevHighScore,
                             const std::string& songTitle, int songNumber);
  void SendAppEventGameContinued(int tier, int curBPM, int retryCount, const std::string& costType, int costInJewel,
                                 const std::string& songTitle, int songNumber);
  void SendAppEventSongUnlocked(const std::string& costType, int costInJewel, const std::string& songTitle,
                                int songNumber, const std::string& where);
  void SendAppEventTileUnlocked(const std::string& costType, int costInJewel, const std::string& tileTitle,
                                int tileNumber);
  void SendAppEventTileChanged(int prevTileIndex, int curTileIndex);
  void SendAppEventJewelEarned(EarnedBy earnedBy, int howManyJewels);
  void SendAppEventJewelConsumed(Category category, int howManyJewels);
  // The sink: no analytics service is attached; the developer's log may record it.
  void SendAppEvent(std::string_view appEventName, std::optional<float> valueToSum,
                    const AppEventParameters& parameters);

  // The advert moments for the attribution service; the request and impression ones have no caller here.
  void SendAttributionEventRewardADRequest(AdPlacement placement);
  void SendAttributionEventRewardADCompleted(AdPlacement placement);
  void SendAttributionEventInterstitalADReqeust(InterstitialADPlcacement placement);
  void SendAttributionEventInterstitalADCompleted(InterstitialADPlcacement placement);
  void SendAttributionEventInterstitalADExit(InterstitialADPlcacement placement);

 protected:
  // Loads the all-time counters into the scratch record.
  void Awake() override;

 private:
  // The attribution service's one call: an event name and a text map.
  void SendAttributionEvent(std::string_view eventName, std::string_view scene);
};
