#pragma once
#include <set>
#include <string>
#include <string_view>

// The string-table keys a C++ source names: literals passed to GetLangValue or
// SetLangValue, or assigned to a StringKey or ...TextKey member. Comments and
// other literals are not keys. A literal ending in '_' is the prefix of a
// family built at run time ("SONG_TITLE_" + number).
//
// Screens also hand keys to their own helpers (a label or button builder), so
// every literal outside comments that is written like a key with a '_' in it
// ("POPUP_QUIT_TITLE", "CAT_NAME_") is collected too, whatever it is passed to.
struct CodeKeys {
  std::set<std::string> keys;
  std::set<std::string> prefixes;
  std::set<std::string> keyLike;
};

void ScanCodeKeys(std::string_view source, CodeKeys& found);
