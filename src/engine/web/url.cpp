/*
 * Splits address text into the parts an HTTP client needs and encodes form fields as a POST body.
 * Url::Parse works from left to right through scheme, authority and target, and gives nullopt at
 * the first part that fails its check. The request target and the form body share one
 * percent-escaper, but the form encoder escapes far more characters.
 */
#include "engine/web/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr std::size_t kMaxHostLength = 253;
constexpr char kHex[] = "0123456789ABCDEF";

// The 0x80 bound keeps the answer to ASCII whatever the C locale counts as a letter.
bool IsAlnum(unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; }

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostLength || host.front() == '.' || host.front() == '-') return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_';
  });
}

std::optional<int> ParsePort(std::string_view digits) {
  int port = 0;
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first odd character, so "80x" fails the end test; it does read a minus
  // sign, so "-1" fails the range test instead.
  if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}

void AppendEscaped(std::string& out, unsigned char c) {
  // Byte 0xE9 gives "%E9": the high half picks 'E', the low half '9'.
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// The request target as it goes on the wire: spaces and bytes beyond ASCII
// are escaped, control bytes refuse the whole address.
std::optional<std::string> NormaliseTarget(std::string_view rest) {
  std::string target;
  // A bare query gets its path here: "?a=1" becomes "/?a=1", and an empty rest becomes "/".
  if (rest.empty() || rest.front() != '/') target += '/';
  for (const char ch : rest) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (c == ' ' || c >= 0x80) {
      AppendEscaped(target, c);
    } else {
      target += ch;
    }
  }
  return target;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // Only the text's side is lowered, so the prefix must be given in lower case.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  Url url;
  if (StartsWithNoCase(text, "https://")) {
    url.secure = true;
    text.remove_prefix(8);
  } else if (StartsWithNoCase(text, "http://")) {
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  text = text.substr(0, text.find('#'));
  const std::size_t authorityEnd = std::min(text.find_first_of("/?"), text.size());
  std::string_view authority = text.substr(0, authorityEnd);
  std::string_view rest = text.substr(authorityEnd);

  url.port = url.secure ? 443 : 80;
  // The first colon decides, so "host:" and an IPv6 literal such as "[::1]" both fail in
  // ParsePort.
  if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    const auto port = ParsePort(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    url.port = *port;
    authority = authority.substr(0, colon);
  }
  if (!IsHostName(authority)) return std::nullopt;
  url.host = std::string(authority);

  auto target = NormaliseTarget(rest);
  if (!target) return std::nullopt;
  url.target = std::move(*target);
  return url;
}

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  const auto append = [&body](std::string_view text) {
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
        body += ch;
      } else if (c == ' ') {
        // A space becomes '+', so a real plus sign has to take the escape branch and goes out as
        // "%2B".
        body += '+';
      } else {
        AppendEscaped(body, c);
      }
    }
  };
  for (const auto& [name, value] : fields) {
    // Even a field with an empty name adds '=', so the body is empty only before the first field.
    if (!body.empty()) body += '&';
    append(name);
    body += '=';
    append(value);
  }
  return body;
}

}  // namespace engine
