// Arbitrary text as a service address and as form fields: an address that is
// taken must be safe to put on the request line and must read the same when
// written out again; an encoded form holds only the form's own characters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web/url.h"

namespace {

bool IsWireByte(unsigned char c) { return c > 0x20 && c < 0x7F; }

bool IsFormByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::string_view("-._*+%&=").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<engine::Url> url = engine::Url::Parse(text)) {
    if (url->host.empty() || url->port < 1 || url->port > 65535 || url->target.empty() || url->target[0] != '/') {
      __builtin_trap();
    }
    for (const unsigned char c : url->host + url->target) {
      if (!IsWireByte(c)) __builtin_trap();
    }
    const std::string written =
        (url->secure ? "https://" : "http://") + url->host + ":" + std::to_string(url->port) + url->target;
    const std::optional<engine::Url> again = engine::Url::Parse(written);
    if (!again || again->secure != url->secure || again->host != url->host || again->port != url->port ||
        again->target != url->target) {
      __builtin_trap();
    }
  }
  const std::size_t half = size / 2;
  const std::string form = engine::EncodeForm({{std::string(text.substr(0, half)), std::string(text.substr(half))}});
  for (const unsigned char c : form) {
    if (!IsFormByte(c)) __builtin_trap();
  }
  return 0;
}
