// Untrusted JSON through the capped reader and its number helpers.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/base/json_reader.h"
#include "engine/base/log.h"

// Parses each input under fixed limits and, when the result is an array, runs its items through
// both number helpers. The values are discarded, so the run only looks for crashes and sanitizer
// reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetQuiet(true);
  engine::JsonReader reader({1u << 20, 64, 100000});
  auto json = reader.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (json && json->is_array()) {
    for (const auto& item : *json) {
      (void)engine::ReadInt(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      (void)engine::ReadDouble(item, -1e9, 1e9);
    }
  }
  return 0;
}
