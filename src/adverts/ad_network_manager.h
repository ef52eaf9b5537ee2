#pragma once
#include <functional>

#include "analytics/app_event_manager.h"
#include "data/mono_singleton.h"

enum class AdNetworkState : int { Closed = 0, Failed = 1, Rewarded = 2 };

// The facade of an advert network. No network is attached in this edition:
// interstitials and banners do nothing and a rewarded request is answered at
// once with a reward. Network callbacks only raise flags, consumed once per frame.
class AdNetworkManager : public MonoSingleton<AdNetworkManager> {
 public:
  using Action = std::function<void()>;
  using AdPlacement = AppEventManager::AdPlacement;

  Action eventAdClose;   // the reward of the current rewarded video
  Action eventAdCancel;  // closed without reward
  static inline AdPlacement currentAdPlacement = AdPlacement::ETC;
  bool readyRewardedVideoClosed = false;
  bool readyRewardedVideoReward = false;
  bool readyInterstitalClosed = false;
  bool AdFree = false;

  // Each request replaces the previous handlers; closeHandler runs before this returns.
  void ShowRewardVideoAd(AdPlacement placement, Action closeHandler, Action cancelHandler);
  void HandleShowResult(AdNetworkState result);
  void SetAdFree();
  bool IsInterstitialReady() const { return false; }
  bool IsEnableFullAVIBanner() const { return false; }

  // Operations of an advert network this edition does not attach.
  void ShowInterstitial() {}
  void ShowBanner() {}
  void HideBanner() {}
  void InitInterstitial() {}
  void InitRewarded() {}
  void InitBanner() {}
  void RequestInterstitial() {}
  void RequestRewardBasedVideo() {}

  // The network's callbacks.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

 protected:
  void Update() override;
};
