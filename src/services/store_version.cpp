/*
 * Pulls a version string out of a store page's text and ranks it against the installed version.
 * Reading is separate from comparing: one step cleans and vets the match, the other splits both
 * strings at their dots and weighs three integers. Either gives an empty optional when it has no
 * usable answer, so a caller must check before reading the result.
 */
#include "services/store_version.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/pattern.h"
#include "services/text_check.h"

namespace {

constexpr std::size_t kMaxVersionBytes = 64;

// Yields one part more than there are dots, empty ones included: "1.2." gives "1", "2" and "". The
// views point into `text`, which must outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t dot; (dot = text.find('.', start)) != std::string_view::npos; start = dot + 1) {
    parts.push_back(text.substr(start, dot - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// An integer as the platform reads one (spaces around it, a sign); anything else is 0.
int PartNumber(std::string_view part) {
  const auto first = part.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  part = part.substr(first, part.find_last_not_of(" \t") - first + 1);
  if (part.starts_with('+')) part.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The number must reach the end of the part, so "3b" counts as 0, as does a value too large for
  // int.
  return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

std::optional<std::array<int, 3>> FirstThreeNumbers(std::string_view version) {
  const std::vector<std::string_view> parts = SplitAtDots(version);
  if (parts.size() < 3) return std::nullopt;
  return std::array<int, 3>{PartNumber(parts[0]), PartNumber(parts[1]), PartNumber(parts[2])};
}

}  // namespace

std::optional<std::string> ReadStoreVersion(std::string_view page, std::string_view pattern) {
  std::optional<std::string> found = engine::Pattern(pattern).FirstMatch(page, 1);
  if (!found) return std::nullopt;
  std::erase(*found, ' ');
  // The page is outside data: only a short, printable version is logged and kept.
  if (found->size() > kMaxVersionBytes || !IsPlainText(*found)) {
    engine::Debug::LogWarning("store version: the store page shows no usable version");
    return std::nullopt;
  }
  return found;
}

std::optional<std::strong_ordering> CompareStoreVersion(std::string_view installed, std::string_view store) {
  const auto mine = FirstThreeNumbers(installed);
  const auto theirs = FirstThreeNumbers(store);
  if (!mine || !theirs) return std::nullopt;
  // Number by number: the browser's library has no <=> for arrays.
  for (std::size_t i = 0; i < mine->size(); ++i) {
    // The store's number is on the left, so `greater` means the store is ahead: installed 1.9.3
    // against store 1.10.0 is decided by 10 against 9.
    if ((*theirs)[i] != (*mine)[i]) return (*theirs)[i] <=> (*mine)[i];
  }
  return std::strong_ordering::equal;
}
