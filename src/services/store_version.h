#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

// The version a store page shows: group 1 of the first match of `pattern`,
// spaces removed. Nothing when there is no match, or when what matched is too
// long or not plain text to log and keep (logged).
std::optional<std::string> ReadStoreVersion(std::string_view page, std::string_view pattern);

// The store's version against the installed one, by their first three numbers
// (a part that is not a number counts as 0). Nothing when either has fewer than three parts.
std::optional<std::strong_ordering> CompareStoreVersion(std::string_view installed, std::string_view store);
