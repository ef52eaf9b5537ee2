#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

// Where a developer sees the events of a play session: with the setting
// "analytics.eventLog" on, each event is appended as one JSON line to
// app_events.jsonl in the save folder. Off by default; nothing is sent anywhere.
class AppEventLog {
 public:
  static constexpr std::string_view kSetting = "analytics.eventLog";
  static constexpr std::string_view kFileName = "app_events.jsonl";
  // A longer log is moved aside to app_events.jsonl.old and started afresh.
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

  static void SetFolder(std::filesystem::path folder);
  static void Append(const nlohmann::ordered_json& line);
};
