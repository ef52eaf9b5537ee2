/*
 * Backs the developer options with a static table of names and member-function pointers, so a
 * caller can list and run them without knowing any of them. Some options call a game manager or
 * write a stored preference directly. Clearing quests and the VIP mail instead go through function
 * hooks that are set from outside, and they do nothing while their hook is unset.
 */
#include "services/debug_options.h"

#include <chrono>

#include "adverts/ad_network_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/tile_data.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "ui/popup_manager.h"

namespace {

// Backdates the stored dates of the quests and the daily bonus, which is how the two reset options
// work.
engine::SystemTime OneDayAgo() { return engine::Clock::Now() - std::chrono::hours(24); }

}  // namespace

DebugOptions& DebugOptions::Current() {
  // Built on the first call and kept until exit, so hooks set on it at start-up stay in place.
  static DebugOptions current;
  return current;
}

std::span<const DebugOptions::Option> DebugOptions::Options() {
  // Static storage keeps the returned span valid for the whole run. A new option needs an entry
  // here as well as its method, and the order here is the order callers see.
  static constexpr Option kOptions[] = {
      {"ShowRewardedVide", &DebugOptions::ShowRewardedVide},
      {"ShowInterstitial", &DebugOptions::ShowInterstitial},
      {"FirebaseInvite", &DebugOptions::FirebaseInvite},
      {"IncreaseJewel100", &DebugOptions::IncreaseJewel100},
      {"ResetDailyQuest", &DebugOptions::ResetDailyQuest},
      {"ClearQuest", &DebugOptions::ClearQuest},
      {"OpenDailyBonusAndReset", &DebugOptions::OpenDailyBonusAndReset},
      {"PopupPackage_1", &DebugOptions::PopupPackage_1},
      {"PopupPackage_2", &DebugOptions::PopupPackage_2},
      {"PopupPackage_3", &DebugOptions::PopupPackage_3},
      {"PopupPackage_4", &DebugOptions::PopupPackage_4},
      {"PopupPackage_5", &DebugOptions::PopupPackage_5},
      {"PopupPackage_6", &DebugOptions::PopupPackage_6},
      {"PopupPackage_7", &DebugOptions::PopupPackage_7},
      {"TestUnlockTileIndex5", &DebugOptions::TestUnlockTileIndex5},
      {"TestVIPMail", &DebugOptions::TestVIPMail},
  };
  return kOptions;
}

void DebugOptions::ShowRewardedVide() {
  // The completion callback only logs, so this option itself grants no reward for the advert.
  AdNetworkManager::Inst()->ShowRewardVideoAd(AppEventManager::AdPlacement::ETC,
                                              [] { engine::Debug::Log("onCompleteReward"); }, {});
}

void DebugOptions::ShowInterstitial() { AdNetworkManager::Inst()->ShowInterstitial(); }

// The popup root has no invite service to call in this edition.
void DebugOptions::FirebaseInvite() { engine::Debug::Log("invites are not part of this edition"); }

void DebugOptions::IncreaseJewel100() { PlayerDataManager::Inst()->IncreaseJewel(100, AppEventManager::EarnedBy::ETC); }

void DebugOptions::ResetDailyQuest() { PrefKeys::LastDailyQuestDate.Set(OneDayAgo()); }

void DebugOptions::ClearQuest() {
  for (QuestClearType type : {QuestClearType::PLAY_SONG, QuestClearType::PLAY_SONG_NORMAL,
                              QuestClearType::PLAY_SONG_HARD, QuestClearType::GET_SONG_STAR_COUNT,
                              QuestClearType::GET_SONG_CROWN_COUNT}) {
    // Reports a count of 3 for each of the five kinds listed above.
    if (clearQuest) clearQuest(type, 3);
  }
}

void DebugOptions::OpenDailyBonusAndReset() {
  // Written before the popup opens, so that the popup already finds the earlier date.
  PrefKeys::LastDailyBonus.Set(OneDayAgo());
  PopupManager::Inst()->Open(PopupType::PopupDailyBonus);
}

void DebugOptions::OpenPackage(int number) {
  // number counts from 1: 1 gives PopupSpecialPack_1 itself and 7 the value six places after it.
  // The package popups must therefore stay consecutive and in order in PopupType.
  PopupManager::Inst()->Open(static_cast<PopupType>(static_cast<int>(PopupType::PopupSpecialPack_1) + number - 1));
}

void DebugOptions::TestUnlockTileIndex5() { TileData::Inst()->SetUnlock(5); }

void DebugOptions::TestVIPMail() {
  if (vipMail) vipMail();
}
