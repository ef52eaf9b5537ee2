#pragma once
#include <string>

#include "data/config_json.h"

enum class StoreMarket { Unknown = 0, GooglePlay = 1, AppStore = 2 };

// The app's static settings and version record.
struct GlobalSetting {
  static inline ConfigJson ConfigData;
  static inline std::string iOSAppID;
  static constexpr int FPS = 60;
  static constexpr int LOW_FPS = 30;
  static inline StoreMarket storeMarket = StoreMarket::GooglePlay;

  // Reads "config.json.android"; without it, or when its AppVersion is not three
  // integers a.b.c, ConfigData keeps its values (the latter is logged).
  static void LoadConfigData();
  // The same from a text, for the loader and its tests.
  static bool ApplyConfigText(const std::string& text);
};
