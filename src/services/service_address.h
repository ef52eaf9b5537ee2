#pragma once
#include <string>
#include <string_view>

// The address of a service whose host is the setting `hostSetting`, followed by
// `pathAndQuery`; a host without a scheme is reached over HTTPS. Empty when the
// host is not set or the result is not a web address.
std::string ServiceAddress(std::string_view hostSetting, std::string_view pathAndQuery);

// The time-out under `setting` in seconds: a missing, non-finite or non-positive
// value gives `fallback`; longer than the web client allows is cut to its limit.
double ServiceTimeout(std::string_view setting, double fallback);

// Letters, digits, '.', '_' and '-' only, 1 to 128 of them: safe to put in a query as it is.
bool IsQueryWord(std::string_view text);
