#pragma once
#include "adverts/internet_reachability_verifier.h"
#include "data/mono_singleton.h"
#include "engine/core/ref.h"

// The network status the shop and advert buttons consult: only offline counts
// as no network; a pending or failed verification lets them go on.
class IRVManager : public MonoSingleton<IRVManager> {
 public:
  engine::Ref<InternetReachabilityVerifier> internetReachabilityVerifier;

  // Pending while there is no checker.
  InternetReachabilityVerifier::Status CurrentNetStatus() const;
  // Opens the offline popup when there is no network; true then, and the caller stops.
  bool OpenOfflinePopupIfOffline() const;
};
