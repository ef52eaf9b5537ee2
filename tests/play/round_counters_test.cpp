/*
 * Enters the short song twice in one session and checks that the total, interstitial-advert and
 * session play counts each stand at the number of rounds entered so far.
 */
#include <gtest/gtest.h>

#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "round_charts.h"

namespace {

using RoundCountersTest = RoundTest;

TEST_F(RoundCountersTest, EveryRoundStartCountsOnceForEachCounter) {
  const PlayerDataManager& player = *PlayerDataManager::Inst();
  for (int round = 1; round <= 2; ++round) {
    EnterRound(ShortSong());
    EXPECT_EQ(player.TotalPlayCount, round);
    EXPECT_EQ(player.PlayCountForInterstitialAd, round);
    EXPECT_EQ(AppEventManager::Inst()->m_TempBox.sessionGamePlayCount, round);
  }
}

}  // namespace
