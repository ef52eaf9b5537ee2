/*
 * Turns a JSON push payload into a PushNotification and prints one as text. FromPayload needs a
 * top-level object holding an aps object, and otherwise logs a warning and returns nothing. Within
 * aps, a text field that is missing or of the wrong type is left empty, and a badge that cannot be
 * read becomes 0.
 */
#include "services/push_notification.h"

#include "engine/base/json_reader.h"
#include "engine/base/log.h"

namespace {

std::string Text(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Recurses through objects and arrays and prints strings without quotes: {"a":[1,"x"]} becomes {a:
// [1, x]}.
std::string Printed(const nlohmann::json& value) {
  std::string out;
  if (value.is_object()) {
    out = "{";
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it != value.begin()) out += ", ";
      out += it.key() + ": " + Printed(it.value());
    }
    return out + "}";
  }
  if (value.is_array()) {
    out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Printed(value[i]);
    return out + "]";
  }
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::optional<PushNotification> PushNotification::FromPayload(std::string_view payload) {
  engine::JsonReader reader({.maxBytes = 4096, .maxDepth = 16, .maxElements = 512});
  auto json = reader.Parse(payload, "push payload");
  // contains has to come before operator[], which on a non-const object would insert the missing
  // key as null.
  if (!json || !json->is_object() || !json->contains("aps") || !(*json)["aps"].is_object()) {
    engine::Debug::LogWarning(json ? "push payload has no aps object" : reader.Error());
    return std::nullopt;
  }
  const nlohmann::json& aps = (*json)["aps"];
  PushNotification record;
  const nlohmann::json alert = aps.value("alert", nlohmann::json());
  if (alert.is_string()) {
    record.body = alert.get<std::string>();
  } else if (alert.is_object()) {
    record.title = Text(alert, "title");
    record.body = Text(alert, "body");
  }
  record.badge = static_cast<int>(engine::ReadInt(aps.value("badge", nlohmann::json()), 0, 99999).value_or(0));
  record.sound = Text(aps, "sound");
  // The other top-level keys are kept with their values: {"aps":{},"stage":12} leaves stage with
  // 12 in extra.
  for (const auto& [key, value] : json->items()) {
    if (key != "aps") record.extra[key] = value;
  }
  return record;
}

std::string PushNotification::ToString() const {
  return "{title: " + title + ", body: " + body + ", badge: " + std::to_string(badge) + ", sound: " + sound + "}";
}

std::string PushNotification::ExtraToString() const { return Printed(extra); }
