// Arbitrary bytes as the decoded block of a stored array, in the protected
// store: read as an integer and as a boolean array, and what is read must
// store back to the same array.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/preference_stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::PreferenceStores* stores = [] {
    engine::Debug::SetQuiet(true);
    return new engine::PreferenceStores(std::filesystem::temp_directory_path() /
                                        ("lumo-array-fuzz-" + std::to_string(::getpid())));
  }();
  engine::ArrayPrefs& arrays = stores->Arrays();
  stores->Protected().SetString("block", engine::Base64::Encode(std::span(data, size)));

  const std::vector<std::int32_t> integers = arrays.GetIntArray("block");
  if (size > 0 && data[0] == 1 && (size - 1) % 4 == 0 && integers.size() != (size - 1) / 4) __builtin_trap();
  arrays.SetIntArray("again", integers);
  if (arrays.GetIntArray("again") != integers) __builtin_trap();

  const std::vector<bool> booleans = arrays.GetBoolArray("block");
  arrays.SetBoolArray("again", booleans);
  if (arrays.GetBoolArray("again") != booleans) __builtin_trap();
  return 0;
}
