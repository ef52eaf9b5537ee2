#include <filesystem>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/font_finder.h"

// The browser has no fontconfig: the page's data holds one file for each family it ships, in
// kFontFolder, the Han one cut to the characters the game's texts use.
namespace engine {
namespace {

constexpr const char* kFontFolder = "/fonts";
const std::pair<const char*, const char*> kShippedFamilies[] = {
    {"Noto Sans", "NotoSans-Regular.ttf"},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf"},
    {"Noto Sans CJK SC", "NotoSansCJKsc-Regular.otf"},
};

std::optional<FontFile> Shipped(std::string_view family) {
  for (const auto& [name, file] : kShippedFamilies) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::path(kFontFolder) / file;
    if (family == name && std::filesystem::is_regular_file(path, error)) return FontFile{path.string(), 0};
  }
  return std::nullopt;
}

}  // namespace

std::vector<FontFile> FindFontChain(std::string_view familyOrPath, std::string_view language) {
  std::vector<FontFile> chain;
  const std::string wanted(familyOrPath.empty() ? kDefaultFontFamily : familyOrPath);
  std::error_code error;
  if (wanted.find('/') != std::string::npos && std::filesystem::is_regular_file(wanted, error)) {
    chain.push_back({wanted, 0});
  } else if (std::optional<FontFile> font = Shipped(wanted)) {
    chain.push_back(*font);
  }
  for (const std::string& family : FallbackFamilies(language)) {
    std::optional<FontFile> font = Shipped(family);
    if (font && (chain.empty() || chain.front().path != font->path)) chain.push_back(*font);
  }
  if (chain.empty()) Debug::LogError(std::string("no font in ") + kFontFolder + "; texts will not be drawn");
  return chain;
}

}  // namespace engine
