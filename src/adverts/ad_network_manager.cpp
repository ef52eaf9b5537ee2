/*
 * Turns the end of an advert into the player's reward and the matching events. A rewarded request
 * reports its result directly, while the close callbacks raise flags that Update takes up when it
 * next runs. Both rewarded paths meet in HandleShowResult; a closed interstitial is counted and
 * reported in Update itself. The counters live in AppEventManager's scratch record.
 */
#include "adverts/ad_network_manager.h"

#include "data/app_event_temp_box.h"
#include "data/pref_keys.h"
#include "engine/base/log.h"

using engine::Debug;

void AdNetworkManager::ShowRewardVideoAd(AdPlacement placement, Action closeHandler, Action cancelHandler) {
  eventAdClose = std::move(closeHandler);
  eventAdCancel = std::move(cancelHandler);
  // Set before the result is handled, since both reward events name this placement.
  currentAdPlacement = placement;
  HandleShowResult(AdNetworkState::Rewarded);
}

// The close handler is the rewarded path and the cancel handler the one without a reward; a failed
// advert runs neither.
void AdNetworkManager::HandleShowResult(AdNetworkState result) {
  switch (result) {
    case AdNetworkState::Closed:
      Debug::Log("HandleOnAdClosed event received.");
      if (eventAdCancel) eventAdCancel();
      break;
    case AdNetworkState::Failed:
      Debug::Log("The ad failed to be shown.");
      break;
    case AdNetworkState::Rewarded: {
      Debug::Log("The ad was successfully shown.");
      // Runs before the first-watch preference below is set, so an event sent from inside the
      // handler on the first ever reward still says that none was watched.
      if (eventAdClose) eventAdClose();
      auto& box = AppEventManager::Inst()->m_TempBox;
      box.RewardAdCount += 1;
      // The total is stored whole and loaded again in AppEventManager::Awake: a loaded 4 becomes 5
      // in both places.
      PrefKeys::PlayerTotalRewardAdCount.Set(box.RewardAdCount);
      auto* events = AppEventManager::Inst();
      events->SendAppEventAdRewardWatchingCompleted(currentAdPlacement);
      events->SendAttributionEventRewardADCompleted(currentAdPlacement);
      if (!PrefKeys::DidPlayerEverWatchRewardAd.Get()) PrefKeys::DidPlayerEverWatchRewardAd.Set(true);
      break;
    }
  }
}

void AdNetworkManager::SetAdFree() {
  PrefKeys::AdFree.Set(true);
  AdFree = true;
}

void AdNetworkManager::HandleRewardBasedVideoLoaded() { Debug::Log("HandleRewardBasedVideoLoaded event received"); }
void AdNetworkManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }
void AdNetworkManager::HandleRewardBasedVideoStarted() { Debug::Log("HandleRewardBasedVideoStarted event received"); }

void AdNetworkManager::HandleRewardBasedVideoClosed() {
  Debug::Log("HandleRewardBasedVideoClosed event received");
  readyRewardedVideoClosed = true;
}

void AdNetworkManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

void AdNetworkManager::HandleInterstitialLoaded() { Debug::Log("HandleAdLoaded event received"); }
void AdNetworkManager::HandleInterstitialOpened() { Debug::Log("HandleAdOpened event received"); }

void AdNetworkManager::HandleInterstitialClosed() {
  readyInterstitalClosed = true;
  Debug::Log("HandleAdClosed event received");
}

void AdNetworkManager::HandleInterstitialLeftApplication() { Debug::Log("HandleAdLeavingApplication event received"); }

void AdNetworkManager::Update() {
  if (readyRewardedVideoClosed) {
    // Lowered before the handlers run, so a close raised from inside them is kept for the next
    // Update. Two closes before one Update count as one.
    readyRewardedVideoClosed = false;
    HandleShowResult(readyRewardedVideoReward ? AdNetworkState::Rewarded : AdNetworkState::Closed);
  }
  if (readyInterstitalClosed) {
    readyInterstitalClosed = false;
    auto& box = AppEventManager::Inst()->m_TempBox;
    box.interstitialPlayCount += 1;
    auto* events = AppEventManager::Inst();
    // Index 8 is the step "97. Interstitial Played". The count is raised first, so a count of 0 is
    // sent as 1; no song belongs to this step.
    events->SendAppEventInitialLaunchFunnel(8, box.interstitialPlayCount, "N/A", -1);
    events->SendAppEventAdInterstitialWatchingCompleted();
    events->SendAttributionEventInterstitalADExit(AppEventManager::InterstitialADPlcacement::GameResult);
  }
}
