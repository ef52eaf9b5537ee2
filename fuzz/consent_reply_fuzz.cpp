// Arbitrary bytes as the geolocation service's and the consent server's replies:
// what they read must be fit to send in a query, to log and to show.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "services/consent_replies.h"
#include "services/service_address.h"
#include "services/text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> code = ReadCountryCode(body)) {
    if (code->size() > 8 || !IsQueryWord(*code)) __builtin_trap();
  }
  if (const std::optional<ConsentReply> reply = ReadConsentReply(body)) {
    if (reply->status && (*reply->status < 0 || *reply->status > 1000)) __builtin_trap();
    for (const std::string& text : {reply->text1, reply->text2}) {
      if (!IsPlainText(text, true)) __builtin_trap();
    }
  }
  return 0;
}
