#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The engagement service's push-notification record: the "aps" part of a
// payload and the values sent beside it.
struct PushNotification {
  std::string title;
  std::string body;
  int badge = 0;
  std::string sound;
  nlohmann::json extra = nlohmann::json::object();

  // Nothing (logged) when the payload is not a JSON object with an "aps" object.
  static std::optional<PushNotification> FromPayload(std::string_view payload);
  // "{title: …, body: …, badge: 1, sound: …}"
  std::string ToString() const;
  // The extra values, maps in braces and lists in brackets, all the way down.
  std::string ExtraToString() const;
};
