/*
 * Reads the store id from the settings and the app version from a JSON resource, then derives the
 * other version fields from that one string. Any failure leaves ConfigData as it was.
 */
#include "data/global_setting.h"

#include <charconv>

#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"

namespace {

// "a.b.c" with three decimal integers small enough for the version number.
bool ParseVersion(const std::string& text, int (&parts)[3]) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    // from_chars accepts a minus sign, hence the check for negatives. The cap of 9999 keeps the
    // largest version number at 1000909899, within 32 bits.
    if (ec != std::errc() || next == p || parts[i] < 0 || parts[i] > 9999) return false;
    p = next;
    if (i < 2) {
      if (p == end || *p != '.') return false;
      ++p;
    }
  }
  // Trailing text such as "1.2.3b" is refused.
  return p == end;
}

}  // namespace

void GlobalSetting::LoadConfigData() {
  iOSAppID = engine::Settings::GetString("store.iOSAppID");
  auto text = engine::Resources::LoadText("config.json.android");
  if (!text) return;
  ApplyConfigText(*text);
}

bool GlobalSetting::ApplyConfigText(const std::string& text) {
  engine::JsonReader reader;
  auto json = reader.Parse(text, "config.json.android");
  if (!json || !json->is_object() || !json->contains("AppVersion") || !(*json)["AppVersion"].is_string()) {
    engine::Debug::LogError("config.json.android has no readable AppVersion; keeping version " +
                            ConfigData.AppVersion);
    return false;
  }
  std::string version = (*json)["AppVersion"].get<std::string>();
  int parts[3];
  if (!ParseVersion(version, parts)) {
    engine::Debug::LogError("config.json.android: AppVersion \"" + version + "\" is not a.b.c");
    return false;
  }
  ConfigJson record;
  record.AppVersion = version;
  // For "2.3.4" the number is 200000 + 300 + 4 = 200304, the content version is "2.3" and the code
  // is 200000.
  record.AppVersionNumber = parts[0] * 100000 + parts[1] * 100 + parts[2];
  record.AppContentVersion = std::to_string(parts[0]) + "." + std::to_string(parts[1]);
  record.AppVersionCode = parts[0] * 100000;
  ConfigData = record;
  return true;
}
