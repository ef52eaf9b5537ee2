/*
 * Holds version values whose defaults stand until GlobalSetting::ApplyConfigText replaces the
 * whole record.
 */
#pragma once
#include <cstdint>
#include <string>

// The app's version record.
struct ConfigJson {
  std::string AppContentVersion = "1.0.0";
  std::string AppVersion = "1.0.0";
  std::int32_t AppVersionCode = 0;
  std::int32_t AppVersionNumber = 100000;
};
