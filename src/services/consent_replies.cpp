/*
 * Turns the raw replies of two services into values that have passed size and text checks. Both
 * readers go through ReadObject, which bounds the parse and accepts only a JSON object. From there
 * they differ: an unusable country code fails the whole read, while an unusable consent text
 * merely comes out empty.
 */
#include "services/consent_replies.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "services/service_address.h"
#include "services/text_check.h"

namespace {

// Counted in bytes, not characters: 4096 bytes hold at most 1365 characters of three UTF-8 bytes
// each.
constexpr std::size_t kMaxDescBytes = 4096;

std::optional<nlohmann::json> ReadObject(std::string_view body, std::string_view source) {
  engine::JsonReader reader({.maxBytes = kMaxConsentReplyBytes, .maxDepth = 8, .maxElements = 256});
  auto json = reader.Parse(body, source);
  if (!json) {
    engine::Debug::LogWarning(reader.Error());
    return std::nullopt;
  }
  // Valid JSON such as [1] has no members to look up, so it also counts as unreadable, though
  // without a warning.
  if (!json->is_object()) return std::nullopt;
  return json;
}

// A text member fit to show; anything else reads as empty.
std::string ShownText(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  const std::string& text = it->get_ref<const std::string&>();
  return text.size() <= kMaxDescBytes && IsPlainText(text, true) ? text : std::string();
}

}  // namespace

std::optional<std::string> ReadCountryCode(std::string_view body) {
  const auto reply = ReadObject(body, "geolocation reply");
  if (!reply) return std::nullopt;
  auto it = reply->find("countryCode");
  if (it == reply->end() || !it->is_string()) return std::nullopt;
  const std::string& code = it->get_ref<const std::string&>();
  if (code.size() > 8 || !IsQueryWord(code)) return std::nullopt;
  return code;
}

std::optional<ConsentReply> ReadConsentReply(std::string_view body) {
  const auto reply = ReadObject(body, "consent reply");
  if (!reply) return std::nullopt;
  ConsentReply read;
  // A reply without a status still reads; the optional then stays empty, which differs from a
  // status of 0.
  if (auto it = reply->find("status"); it != reply->end()) read.status = engine::ReadInt(*it, 0, 1000);
  read.text1 = ShownText(*reply, "text_1");
  read.text2 = ShownText(*reply, "text_2");
  return read;
}
