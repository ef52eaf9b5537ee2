#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
};

// The game's texts include Simplified Chinese, so a font must cover it.
inline constexpr const char* kDefaultFontFamily = "WenQuanYi Micro Hei";
inline constexpr const char* kFontLanguage = "zh-cn";

// Finds a font through fontconfig: the family named, or the file when the
// setting is a path (it contains '/'); failing that, any installed font that
// covers kFontLanguage. Logs a fallback as a warning and no font as an error
// that names what was looked for.
std::optional<FontFile> FindFont(std::string_view familyOrPath);

}  // namespace engine
