// Arbitrary text as a stored date: what the reader takes, the writer must
// write back as text that reads as the same moment.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/utils.h"
#include "engine/base/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<engine::SystemTime> date = engine::ParseDateText(text);
  if (!date) return 0;
  const std::string written = engine::FormatDateText(*date);
  const std::optional<engine::SystemTime> again = engine::ParseDateText(written);
  if (!again || *again != *date) __builtin_trap();
  // The day rule and the timestamps take any stored date.
  (void)Utils::IsDifferentDay(*date);
  (void)Utils::ConvertToTimestamp(*date);
  (void)Utils::ConvertToTimestampFloat(*date);
  return 0;
}
