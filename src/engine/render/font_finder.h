#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
};

// Latin (Vietnamese and Turkish marks too) and Cyrillic come from the first
// font; a character it lacks comes from the first fallback that has it. The
// Han face of the CJK family follows the language served (FallbackFamilies).
inline constexpr const char* kDefaultFontFamily = "Noto Sans";
// Without any of the chain, a font must cover Simplified Chinese, the game's first language.
inline constexpr const char* kFontLanguage = "zh-cn";

// The fallbacks, in order, for texts in `language` (a string table code, "ja"):
// Japanese, Korean and Traditional Chinese put their own CJK face before the
// Simplified one, since Han characters are drawn differently in each.
std::vector<std::string> FallbackFamilies(std::string_view language);

// The fonts texts draw with, through fontconfig. First the setting's: the
// family named, or the file when the setting is a path (it contains '/');
// failing that, any installed font that covers kFontLanguage (a warning), and
// with none, nothing at all (an error that names what was looked for). Then
// every installed family of FallbackFamilies(language) that is another face.
std::vector<FontFile> FindFontChain(std::string_view familyOrPath, std::string_view language);

}  // namespace engine
