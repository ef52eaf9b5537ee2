#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/app_event_enums.h"
#include "data/mono_singleton.h"
#include "data/pref_keys.h"
#include "engine/base/clock.h"
#include "engine/storage/secure_int.h"
#include "engine/ui/signal.h"

// The player's stored state, and the one place where jewels move: every change
// is stored at once and told to whoever listens (the analytics facade, the counters).
class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
 public:
  static constexpr std::string_view KEY_DEVICE_ID = PrefKeys::Device.key;
  static constexpr std::string_view KEY_JEWEL = PrefKeys::JewelCount.key;
  static constexpr std::string_view KEY_TILE_INDEX = PrefKeys::TileIndex.key;
  static constexpr std::string_view KEY_OPTION_SOUND_EFFECT = PrefKeys::SoundEffect.key;
  static constexpr std::string_view KEY_FIRST_PLAY = PrefKeys::FirstPlay.key;
  static constexpr std::string_view KEY_PLAY_COUNT = PrefKeys::PlayCount.key;
  static constexpr std::string_view KEY_IS_TUTORIAL_SHOWN = PrefKeys::IsTutorialShown.key;
  static constexpr std::string_view KEY_IS_UNLOCK_AFTER_DAY1 = PrefKeys::IsUnlockAfterDay1.key;
  static constexpr std::string_view KEY_VIP = PrefKeys::VIP.key;

  std::string deviceID;
  engine::SystemTime AppLaunchTime = engine::Clock::Now();
  // Held masked in memory; assigning them stores nothing (the operations below store).
  engine::SecureInt JewelCount;
  engine::SecureInt TileIndex;  // chosen skin, from 1
  bool IsOnSoundEffect = true;
  std::int32_t TotalPlayCount = 0;
  // Rounds started in this run, counted for the interstitial moment (+1 per round).
  std::int32_t PlayCountForInterstitialAd = 0;
  bool IsFirstPlayer = true;
  bool IsFirstSession = true;
  std::int32_t SessionTimeMinute = 30;
  bool IsFirstPlayBySession = true;
  bool isUnlockAfterDay1 = false;
  bool ShowNewBadge = false;
  bool VIP = false;
  std::map<std::string, std::string> dicOptions;
  std::array<std::int32_t, 2> dailyBonusRewardJewelCounts{};
  std::int32_t dailyQuestAllClearRewardJewelCount = 0;

  // Heard after each reported jewel change is stored, with the balance before it.
  engine::Signal<AppEventEnums::Category, int, int> jewelsConsumed;  // category, amount, balance before
  engine::Signal<AppEventEnums::EarnedBy, int, int> jewelsEarned;    // earned by, amount, balance before
  // The balance the counters show: heard as it is read and on every change, unless held.
  engine::Signal<int> shownJewelsChanged;
  // How the interstitial check reaches the advert bridge (set at start-up).
  static inline std::function<void()> showShieldedInterstitial;

  // False, and nothing changes, when the balance is below `decJewel` (or it is negative).
  bool DecreaseJewel(int decJewel, AppEventEnums::Category category);
  // A negative amount is refused; the balance stops at the largest integer.
  void IncreaseJewel(int incJewel, AppEventEnums::EarnedBy earnedBy);
  // As IncreaseJewel, without the analytics record and event.
  void IncreaseJewelTemp(int incJewel);
  // While held, the counters keep the balance they show: the result screen shows a
  // round's reward before the balance takes it in. Releasing tells the balance again.
  void HoldShownJewels() { shownJewelsHeld_ = true; }
  void ReleaseShownJewels();
  void SetTileIndex(int index);
  void SetPlayCount();
  // The device identifier, made once and kept under "Device".
  std::string GetDeviceID();
  void SetOptionSoundOnOff();
  void SetVIP();
  void LoadDataSheetOption();
  void MarkFirstPlay();
  // The interstitial moment of the regional advert bridge.
  void CheckInterstitalAD();
  // The seasonal offer: there is none in this edition.
  void CheckKorThanksGivingDayPopup() {}

 protected:
  // Reads the stored state and runs the migrations, in the first frame.
  void Start() override;

 private:
  // Adds and stores; false when the amount is refused.
  bool AddJewels(int incJewel);
  void TellShownJewels();

  bool shownJewelsHeld_ = false;
};
