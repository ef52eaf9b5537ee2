/*
 * Checks the daily bonus: two claims a day with rising rewards, a count kept in the preferences,
 * and a renewal that depends on the calendar day. The tests set the clock themselves and call Run
 * after it, so that the new time is in force before the count is read.
 */
#include "rewards/daily_bonus.h"

#include <gtest/gtest.h>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "reward_store.h"

namespace {

class DailyBonusTest : public RewardStoreTest {
 protected:
  int Jewels() { return PlayerDataManager::Inst()->JewelCount; }
};

TEST_F(DailyBonusTest, TwoClaimsADayPayTheirStepsOnce) {
  Run();
  const int start = Jewels();
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 2);
  EXPECT_EQ(DailyBonus::NextRewardJewelCount(), 10);
  EXPECT_TRUE(DailyBonus::RecvDailyBonus());
  Run();
  EXPECT_EQ(Jewels(), start + 10);
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 1);
  EXPECT_EQ(DailyBonus::NextRewardJewelCount(), 20);
  EXPECT_TRUE(DailyBonus::RecvDailyBonus());
  // A third claim on the same day is refused; the total of 30 below is 10 + 20 with nothing added.
  EXPECT_FALSE(DailyBonus::RecvDailyBonus());
  Run();
  EXPECT_EQ(Jewels(), start + 30);
  EXPECT_EQ(PrefKeys::RemainDailyBonus.Get(), 0);
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 0);
  // Five seconds into the next day are enough to give both claims back.
  SetClock({2026, 12, 23, 0, 0, 5});
  Run();
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 2);
}

TEST_F(DailyBonusTest, AClockMovedBackDoesNotRollTheDayOver) {
  Run();
  DailyBonus::RecvDailyBonus();
  // An earlier hour, an earlier day and an earlier month: the one claim left must stay one, or
  // turning the clock back would earn new ones.
  const engine::CalendarTime earlier[] = {{2026, 12, 22, 9, 0, 0}, {2026, 12, 21, 12, 0, 0}, {2026, 11, 1, 0, 0, 0}};
  for (const auto& time : earlier) {
    SetClock(time);
    Run();
    EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 1) << time.month << "/" << time.day;
  }
}

TEST_F(DailyBonusTest, AnEditedCountStaysWithinTheDay) {
  Run();
  DailyBonus::RecvDailyBonus();
  // A stored 9 is read as the day's maximum of 2, and a negative count leaves nothing to claim.
  PrefKeys::RemainDailyBonus.Set(9);
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 2);
  PrefKeys::RemainDailyBonus.Set(-3);
  EXPECT_FALSE(DailyBonus::RecvDailyBonus());
}

}  // namespace
