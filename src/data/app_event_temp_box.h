#pragma once
#include <cstdint>
#include <vector>

#include "data/app_event_enums.h"

// The analytics scratch record that the game fills as it runs (one a run, held by
// the analytics manager: AppEventManager::m_TempBox).
struct AppEventTempBox {
  int jewelBalanceBeforeEvent = -1;  // -1: no jewel change since the last report
  int sessionGamePlayCount = 0;      // rounds started in this run
  int interstitialPlayCount = 0;     // interstitials closed in this run
  int UnlockedSongsCount = 0;        // all time, stored under "UnlockedSongsCount"
  std::vector<std::int32_t> PlayCountPerSong;
  int RewardAdCount = 0;  // all time, stored under "PlayerTotalRewardAdCount"
  AppEventEnums::NeededJewelsForWhat jewelCategory = AppEventEnums::NeededJewelsForWhat::Null;
};
