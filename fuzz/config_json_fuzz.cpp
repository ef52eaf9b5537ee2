// Arbitrary text as config.json.android: a version record that is taken must
// agree with its a.b.c text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/global_setting.h"
#include "engine/base/log.h"

// Applies each input to a freshly reset global record, then traps if a refusal changed AppVersion
// or if an accepted record's derived fields disagree with its version text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  GlobalSetting::ConfigData = ConfigJson{};
  if (!GlobalSetting::ApplyConfigText(std::string(reinterpret_cast<const char*>(data), size))) {
    if (GlobalSetting::ConfigData.AppVersion != ConfigJson{}.AppVersion) __builtin_trap();
    return 0;
  }
  const ConfigJson& record = GlobalSetting::ConfigData;
  int major = -1, minor = -1, patch = -1;
  char tail = 0;
  // The %c must stay unfilled: 1.2.3x would convert four items instead of three.
  if (std::sscanf(record.AppVersion.c_str(), "%d.%d.%d%c", &major, &minor, &patch, &tail) != 3) __builtin_trap();
  // For 2.3.4 the number is 200304, the code 200000 and the content version 2.3.
  if (record.AppVersionNumber != major * 100000 + minor * 100 + patch || record.AppVersionCode != major * 100000 ||
      record.AppContentVersion != std::to_string(major) + "." + std::to_string(minor)) {
    __builtin_trap();
  }
  return 0;
}
