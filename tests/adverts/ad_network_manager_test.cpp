/*
 * Tests how adverts pay, close, fail, and get logged, counted and stored, on top of the shop
 * fixture. A request made with ShowRewardVideoAd is checked right after the call, because its
 * reward runs inside it. The network callbacks only raise flags, so those tests step frames before
 * they look for the effect. Results are read from local counters, stored preferences, captured log
 * lines and the reported events.
 */
#include <gtest/gtest.h>

#include <string>

#include "adverts/ad_network_manager.h"
#include "data/pref_keys.h"
#include "shop/shop_fixture.h"

namespace {

using AdPlacement = AppEventManager::AdPlacement;

class AdNetworkManagerTest : public ShopTest {
 protected:
  AdNetworkManager& ads() { return *AdNetworkManager::Inst(); }
  // Counts the events whose field `key` ("event" or "attribution") equals `name` and whose
  // parameters, written out as text, contain `placement`. An empty placement is found in any text,
  // so it counts every event of that name.
  int EventsNamed(const std::string& key, const std::string& name, const std::string& placement) const {
    int count = 0;
    for (const auto& event : Events()) {
      if (!event.contains(key) || event[key] != name) continue;
      const std::string text = event["parameters"].dump();
      count += text.find(placement) != std::string::npos;
    }
    return count;
  }
};

TEST_F(AdNetworkManagerTest, ARewardedRequestPaysAtOnceCountsAndReports) {
  engine::LogCapture log;
  int paid = 0;
  ads().ShowRewardVideoAd(AdPlacement::Daily_Quest, [&] { ++paid; }, nullptr);
  EXPECT_EQ(paid, 1) << "the reward runs before the request returns";
  EXPECT_TRUE(log.Contains("The ad was successfully shown."));
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.RewardAdCount, 1);
  EXPECT_EQ(PrefKeys::PlayerTotalRewardAdCount.Get(), 1);
  EXPECT_TRUE(PrefKeys::DidPlayerEverWatchRewardAd.Get());
  // Leaving out the first letter lets the same search match "Daily" and "daily".
  EXPECT_EQ(EventsNamed("event", "AD_REWARD_WATCHING_COMPLETED", "aily"), 1);
  EXPECT_EQ(EventsNamed("attribution", "ca_ad_rv_completed", "aily"), 1);
  EXPECT_EQ(AdNetworkManager::currentAdPlacement, AdPlacement::Daily_Quest);
}

TEST_F(AdNetworkManagerTest, ASecondRequestReplacesTheFirstsHandlers) {
  int first = 0, second = 0;
  ads().ShowRewardVideoAd(AdPlacement::Free_Jewel, [&] { ++first; }, nullptr);
  ads().ShowRewardVideoAd(AdPlacement::ETC, [&] { ++second; }, nullptr);
  // Still 1 after the second request, which shows that the first handler did not run again.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(PrefKeys::PlayerTotalRewardAdCount.Get(), 2);
  EXPECT_EQ(AdNetworkManager::currentAdPlacement, AdPlacement::ETC);
}

TEST_F(AdNetworkManagerTest, ClosedRunsOnlyTheCancelAndFailedOnlyLogs) {
  int paid = 0, cancelled = 0;
  ads().ShowRewardVideoAd(AdPlacement::ETC, [&] { ++paid; }, [&] { ++cancelled; });
  // Capturing starts after the request, so the lines checked below come from the two results
  // alone.
  engine::LogCapture log;
  // The handlers of the request above are still set, so this result reaches its cancel function.
  // The one payment counted below came from the request itself.
  ads().HandleShowResult(AdNetworkState::Closed);
  ads().HandleShowResult(AdNetworkState::Failed);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(log.Contains("HandleOnAdClosed event received."));
  EXPECT_TRUE(log.Contains("The ad failed to be shown."));
  EXPECT_EQ(PrefKeys::PlayerTotalRewardAdCount.Get(), 1) << "only a reward counts";
}

TEST_F(AdNetworkManagerTest, NetworkCallbacksOnlyRaiseFlagsThatTheNextFrameConsumesOnce) {
  int paid = 0, cancelled = 0;
  // The handlers are set directly, because a request would pay at once and hide what the callbacks
  // do.
  ads().eventAdClose = [&] { ++paid; };
  ads().eventAdCancel = [&] { ++cancelled; };
  engine::LogCapture log;
  ads().HandleRewardBasedVideoClosed();
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_EQ(cancelled, 0) << "nothing runs inside the callback";
  h().Step();
  EXPECT_EQ(cancelled, 1) << "no reward flag: closed without reward";
  // Three more frames show that the flag was used up; a flag left standing would cancel again.
  h().Step(3);
  EXPECT_EQ(cancelled, 1);

  // With the reward flag up before the close, the next frame runs eventAdClose instead of
  // eventAdCancel. The second frame shows that it pays only once.
  ads().readyRewardedVideoReward = true;
  ads().HandleRewardBasedVideoClosed();
  h().Step(2);
  EXPECT_EQ(paid, 1);

  ads().HandleInterstitialClosed();
  ads().HandleInterstitialClosed();
  h().Step(2);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.interstitialPlayCount, 1) << "two raises before a frame are one close";
  // The empty placement counts the event whatever its parameters hold.
  EXPECT_EQ(EventsNamed("event", "AD_INTERSTITIAL_WATCHING_COMPLETED", ""), 1);
  EXPECT_EQ(EventsNamed("attribution", "ca_ad_interstitial_exit", ""), 1);
}

TEST_F(AdNetworkManagerTest, EveryNetworkCallbackWritesItsLine) {
  engine::LogCapture log;
  ads().HandleRewardBasedVideoLoaded();
  ads().HandleRewardBasedVideoOpened();
  ads().HandleRewardBasedVideoStarted();
  ads().HandleRewardBasedVideoLeftApplication();
  ads().HandleInterstitialLoaded();
  ads().HandleInterstitialOpened();
  ads().HandleInterstitialClosed();
  ads().HandleInterstitialLeftApplication();
  // The whole list is compared, so a missing, extra or reordered line fails the test. The
  // interstitial callbacks log under "HandleAd" names, not their own. No frame is stepped here, so
  // the effects of the raised flags stay out of the list.
  const std::vector<std::string> expected = {
      "HandleRewardBasedVideoLoaded event received", "HandleRewardBasedVideoOpened event received",
      "HandleRewardBasedVideoStarted event received", "HandleRewardBasedVideoLeftApplication event received",
      "HandleAdLoaded event received",               "HandleAdOpened event received",
      "HandleAdClosed event received",               "HandleAdLeavingApplication event received"};
  EXPECT_EQ(log.Lines(), expected);
}

TEST_F(AdNetworkManagerTest, AdFreeIsStored) {
  ads().SetAdFree();
  EXPECT_TRUE(ads().AdFree);
  Restart();
  // Reads the stored preference after the restart, not the member checked above, to show that the
  // setting outlives the running game.
  EXPECT_TRUE(PrefKeys::AdFree.Get());
}

}  // namespace
