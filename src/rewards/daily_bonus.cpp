/*
 * Keeps the daily claims in two stored values, the day of the last claim and the claims left, and
 * turns the claims left into the index of the reward to pay.
 */
#include "rewards/daily_bonus.h"

#include <algorithm>

#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/utils.h"
#include "engine/base/log.h"

namespace {

// A stored count outside 0..2 (an edited store) reads as the nearest legal one.
int StoredRemain() { return std::clamp(PrefKeys::RemainDailyBonus.Get(), 0, DailyBonus::kClaimsPerDay); }

}  // namespace

int DailyBonus::GetDailyBonusRemainCount() {
  if (!Utils::IsDifferentDay(PrefKeys::LastDailyBonus.Get())) return StoredRemain();
  // Only the count is written; the stored day moves with a claim, so until then each call sets the
  // full count again.
  PrefKeys::RemainDailyBonus.Set(kClaimsPerDay);
  return kClaimsPerDay;
}

int DailyBonus::NextRewardJewelCount() {
  // Two left gives index 0 and one left index 1; none left also gives index 1, which keeps the
  // lookup inside the table.
  const int remain = std::max(1, GetDailyBonusRemainCount());
  return PlayerDataManager::Inst()->dailyBonusRewardJewelCounts[kClaimsPerDay - remain];
}

bool DailyBonus::RecvDailyBonus() {
  const int remain = GetDailyBonusRemainCount();
  if (remain <= 0) {
    engine::Debug::LogWarning("no daily bonus left to claim today");
    return false;
  }
  auto* player = PlayerDataManager::Inst();
  PrefKeys::LastDailyBonus.Set(engine::Clock::Now());
  PrefKeys::RemainDailyBonus.Set(remain - 1);
  player->IncreaseJewel(player->dailyBonusRewardJewelCounts[kClaimsPerDay - remain],
                        AppEventManager::EarnedBy::Daily_Bonus);
  return true;
}
