#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The most either service may send; a longer reply is cut and does not read.
inline constexpr std::size_t kMaxConsentReplyBytes = 64u << 10;

// The consent server's answer. A text that is too long or not plain reads as empty.
struct ConsentReply {
  std::optional<std::int64_t> status;
  std::string text1;
  std::string text2;
};

// The country code of a geolocation reply; nothing when it does not read as a location.
std::optional<std::string> ReadCountryCode(std::string_view body);
// Nothing when the reply is not a JSON object.
std::optional<ConsentReply> ReadConsentReply(std::string_view body);
