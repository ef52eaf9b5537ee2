#pragma once
#include <string>
#include <string_view>

// Well-formed UTF-8 without control characters (line breaks allowed when asked):
// safe to show and to log.
bool IsPlainText(std::string_view text, bool allowLineBreaks = false);

// The string-table key of one member of a family: the prefix and the name in upper case.
std::string FamilyKey(std::string_view prefix, std::string_view name);
