// Arbitrary bytes as a push payload: read into the push record and printed as
// the push test logs it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/log.h"
#include "services/push_notification.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  const std::optional<PushNotification> record =
      PushNotification::FromPayload(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  if (record->badge < 0 || !record->extra.is_object() || record->extra.contains("aps")) __builtin_trap();
  (void)record->ToString();
  (void)record->ExtraToString();
  return 0;
}
