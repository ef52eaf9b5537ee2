#include "services/market_version_checker.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "data/global_setting.h"
#include "engine/base/log.h"
#include "engine/base/pattern.h"
#include "engine/base/settings.h"
#include "engine/runtime/services.h"
#include "engine/web/web_client.h"
#include "services/service_address.h"
#include "services/text_check.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 15;
constexpr std::size_t kMaxPageBytes = 4u << 20;
constexpr std::size_t kMaxVersionBytes = 64;

std::vector<std::string> SplitAtDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t dot; (dot = text.find('.', start)) != std::string::npos; start = dot + 1) {
    parts.push_back(text.substr(start, dot - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// An integer as the platform reads one (spaces around it, a sign); anything else is 0.
int PartNumber(std::string_view part) {
  const auto first = part.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  part = part.substr(first, part.find_last_not_of(" \t") - first + 1);
  if (part.starts_with('+')) part.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

}  // namespace

void MarketVersionChecker::Initialize() {
  AndroidUrl = ServiceAddress("services.androidStoreHost", "/store/apps/details?id=");
  iOSUrl = ServiceAddress("services.iOSStoreHost", "/lookup?bundleId=");
  appBundleId = engine::Settings::GetString("services.appBundleId");
  currentVersion = GlobalSetting::ConfigData.AppVersion;
}

engine::Routine MarketVersionChecker::ProcessGettingStoreVersion() {
  storeVersion.clear();
  engine::WebClient* web = engine::Services::web;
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
  std::optional<std::string> found = engine::Pattern(AndroidRegex).FirstMatch(page, 1);
  if (!found) co_return;
  std::erase(*found, ' ');
  // The page is outside data: only a short, printable version is logged and kept.
  if (found->size() > kMaxVersionBytes || !IsPlainText(*found)) {
    engine::Debug::LogWarning("store version: the store page shows no usable version");
    co_return;
  }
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
  CurrentVersionState = VersionState::None;
  if (!storeVersionReady) return;
  const std::vector<std::string> current = SplitAtDots(currentVersion);
  const std::vector<std::string> store = SplitAtDots(storeVersion);
  if (current.size() < 3 || store.size() < 3) return;
  for (std::size_t i = 0; i < 3; ++i) {
    const int mine = PartNumber(current[i]);
    const int theirs = PartNumber(store[i]);
    if (theirs < mine) return;
    if (theirs > mine) {
      CurrentVersionState = VersionState::OldVersion;
      if (OpenBannerUpdate) {
        OpenBannerUpdate();
      } else {
        engine::Debug::LogWarning("store version: no banner manager to show the update banner");
      }
      return;
    }
  }
  CurrentVersionState = VersionState::EqualMarketVersion;
}
