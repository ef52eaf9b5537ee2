/*
 * Turns settings into values a web request can use, and checks text meant for a query. Each
 * function falls back to a harmless result: an empty address, the caller's time-out, or false.
 */
#include "services/service_address.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/web/url.h"
#include "engine/web/web_client.h"

std::string ServiceAddress(std::string_view hostSetting, std::string_view pathAndQuery) {
  std::string host = engine::Settings::GetString(hostSetting);
  if (host.empty()) return {};
  // The scheme goes on before the trailing slashes come off, so "host/" with "/check" joins with a
  // single slash.
  if (host.find("://") == std::string::npos) host = "https://" + host;
  while (host.ends_with('/')) host.pop_back();
  std::string address = host + std::string(pathAndQuery);
  if (!engine::Url::Parse(address)) {
    engine::Debug::LogError("not a web address under " + std::string(hostSetting));
    return {};
  }
  return address;
}

bool IsQueryWord(std::string_view text) {
  // The empty test is needed because all_of is true for an empty range.
  return !text.empty() && text.size() <= 128 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

double ServiceTimeout(std::string_view setting, double fallback) {
  const double seconds = engine::Settings::GetDouble(setting, fallback);
  // NaN compares false with everything, so `seconds <= 0` alone would let it through.
  if (!std::isfinite(seconds) || seconds <= 0) return fallback;
  return std::min(seconds, engine::WebClient::kMaxTimeoutSeconds);
}
