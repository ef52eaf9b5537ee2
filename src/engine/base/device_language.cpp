/*
 * Maps a locale name to a language by its lowercased language code, using the region only to tell
 * the two Chinese scripts apart. DeviceLanguage feeds it the first non-empty locale variable.
 */
#include "engine/base/device_language.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 writes '-' for '_'.
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // The codeset is already cut off, so "C.UTF-8" is caught here as "C".
  if (name.empty() || name.size() > 64 || name == "C" || name == "POSIX") return SystemLanguage::Unknown;
  std::size_t cut = name.find_first_of("_-");
  std::string language = LowerAscii(name.substr(0, cut));
  // Keeps everything after the first separator: "zh-Hant-TW" gives "hant-tw", which is why the
  // script is matched as a prefix below.
  std::string region = cut == std::string_view::npos ? "" : LowerAscii(name.substr(cut + 1));

  if (language == "en") return SystemLanguage::English;
  if (language == "ko") return SystemLanguage::Korean;
  if (language == "ja") return SystemLanguage::Japanese;
  if (language == "vi") return SystemLanguage::Vietnamese;
  // "in" is the older ISO code for Indonesian.
  if (language == "id" || language == "in") return SystemLanguage::Indonesian;
  if (language == "pt") return SystemLanguage::Portuguese;
  if (language == "es") return SystemLanguage::Spanish;
  if (language == "th") return SystemLanguage::Thai;
  if (language == "tr") return SystemLanguage::Turkish;
  if (language == "ru") return SystemLanguage::Russian;
  if (language == "zh") {
    bool traditional = region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant");
    // Plain "zh" and other regions such as "cn" count as simplified.
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even if it names no language: LC_ALL=C gives Unknown
    // whatever LANG holds.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace engine
