#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

// Compares the app's version with the one its store page shows and asks for
// the update banner when the store has a newer one.
// Settings: "services.appBundleId", "services.androidStoreHost",
// "services.iOSStoreHost", "services.storeCheckTimeoutSeconds".
class MarketVersionChecker : public engine::Component {
 public:
  enum class VersionState : int { None = 0, OldVersion = 1, EqualMarketVersion = 2 };

  static inline std::string appBundleId;
  static inline std::string currentVersion;
  std::string AndroidRegex = "Current Version</div><span[^>]*?><div><span[^>]*?>(.*?)</span></div>";
  std::string AndroidUrl;
  std::string iOSRegex = "\"version\":\"(.*?)\",";
  std::string iOSUrl;
  std::string storeVersion;
  bool storeVersionReady = false;
  VersionState CurrentVersionState = VersionState::None;
  // Opens the banner BannerUpdate; set by the banner manager that makes the checker.
  std::function<void()> OpenBannerUpdate;

  // Takes the app's identifier and version, and the store addresses from the settings.
  void Initialize();
  // Starts the fetch; while no store host is set the check is off (logged) and nothing is asked.
  void StartCheck();
  engine::Routine ProcessGettingStoreVersion();
  void versionReady(const std::string& version);
  std::optional<std::string> GetStoreVersion() const;
  void UpdateVersionState();
};
