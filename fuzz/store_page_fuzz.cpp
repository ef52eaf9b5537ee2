// Arbitrary bytes as the store's app page: the version match and the comparison
// with the installed version, which must agree with itself.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "services/market_version_checker.h"
#include "services/store_version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string pattern = [] {
    engine::Debug::SetQuiet(true);
    return MarketVersionChecker().AndroidRegex;
  }();
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> found = ReadStoreVersion(page, pattern);
  if (found && found->find(' ') != std::string::npos) __builtin_trap();
  // The page itself as a version too: a version is always equal to itself,
  // and the order turns round when the two sides swap.
  for (std::string_view version : {found ? std::string_view(*found) : page, page}) {
    const auto same = CompareStoreVersion(version, version);
    if (same && *same != std::strong_ordering::equal) __builtin_trap();
    const auto newer = CompareStoreVersion("1.2.3", version);
    const auto older = CompareStoreVersion(version, "1.2.3");
    if (newer.has_value() != older.has_value()) __builtin_trap();
    if (newer && (*newer < 0) != (*older > 0)) __builtin_trap();
  }
  return 0;
}
