/*
 * Fetches the store page, extracts a version from it and derives CurrentVersionState. Initialize
 * must come before StartCheck, since it supplies the address and app id the fetch needs. The
 * routine waits for the reply without blocking, then versionReady stores the version and calls
 * UpdateVersionState, which may open the banner. OpenBannerUpdate therefore has to be set before
 * the reply arrives.
 */
#include "services/market_version_checker.h"

#include <memory>

#include "data/global_setting.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/runtime/services.h"
#include "engine/web/web_client.h"
#include "services/service_address.h"
#include "services/store_version.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 15;
// 4u << 20 is 4 * 1,048,576 = 4,194,304 bytes, the size limit passed with the page request.
constexpr std::size_t kMaxPageBytes = 4u << 20;

}  // namespace

void MarketVersionChecker::Initialize() {
  AndroidUrl = ServiceAddress("services.androidStoreHost", "/store/apps/details?id=");
  iOSUrl = ServiceAddress("services.iOSStoreHost", "/lookup?bundleId=");
  appBundleId = engine::Settings::GetString("services.appBundleId");
  currentVersion = GlobalSetting::ConfigData.AppVersion;
}

void MarketVersionChecker::StartCheck() {
  if (AndroidUrl.empty()) {
    engine::Debug::Log("store version check off: no store host set");
    return;
  }
  StartRoutine(ProcessGettingStoreVersion());
}

engine::Routine MarketVersionChecker::ProcessGettingStoreVersion() {
  storeVersion.clear();
  engine::WebClient* web = engine::Services::web;
  // The id is pasted unescaped into the query string, so one that IsQueryWord rejects ends the
  // check before any request.
  if (!web || AndroidUrl.empty() || !IsQueryWord(appBundleId)) {
    engine::Debug::LogWarning("store version: no web client, no store host, or an unusable app id");
    co_return;
  }
  const double timeout = ServiceTimeout("services.storeCheckTimeoutSeconds", kDefaultTimeoutSeconds);
  std::shared_ptr<engine::WebRequest> request =
      web->Get(AndroidUrl + appBundleId + "&hl=en", timeout, kMaxPageBytes);
  // A named awaiter, not a temporary: GCC 12 can destroy a temporary awaited here twice.
  engine::Until replied{[request] { return request->IsDone(); }};
  co_await replied;
  const std::string page = request->Ok() ? request->Body() : std::string();
  const std::optional<std::string> found = ReadStoreVersion(page, AndroidRegex);
  // Leaving here skips versionReady, so a page without a recognisable version does not lead to the
  // banner.
  if (!found) co_return;
  engine::Debug::Log("current version : " + currentVersion);
  engine::Debug::Log("version of application on store : " + *found);
  versionReady(*found);
}

void MarketVersionChecker::versionReady(const std::string& version) {
  storeVersion = version;
  storeVersionReady = true;
  UpdateVersionState();
}

std::optional<std::string> MarketVersionChecker::GetStoreVersion() const {
  if (!storeVersionReady) return std::nullopt;
  return storeVersion;
}

void MarketVersionChecker::UpdateVersionState() {
  // Reset first, so the early returns below leave None: no store version yet, or two versions that
  // give no order.
  CurrentVersionState = VersionState::None;
  if (!storeVersionReady) return;
  const std::optional<std::strong_ordering> order = CompareStoreVersion(currentVersion, storeVersion);
  if (!order || *order < 0) return;
  if (*order > 0) {
    CurrentVersionState = VersionState::OldVersion;
    // Calling an empty std::function throws, hence the test.
    if (OpenBannerUpdate) {
      OpenBannerUpdate();
    } else {
      engine::Debug::LogWarning("store version: no banner manager to show the update banner");
    }
    return;
  }
  CurrentVersionState = VersionState::EqualMarketVersion;
}
