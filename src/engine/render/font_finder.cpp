/*
 * Turns a font setting and a language into an ordered list of font files by asking fontconfig.
 * FindFontChain loads a configuration, lets FindSetting choose the first font, then appends each
 * fallback family that is installed and not listed yet. FindFamily and FindLanguage both build a
 * query, pass it to Match and check the answer, since a match is only the closest font. Owning
 * pointers hold the patterns and the configuration, and paths are copied into FontFile before
 * these are freed.
 */
#include "engine/render/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"

namespace engine {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
// A lookup loads its own configuration and frees it after: fontconfig's shared
// one is never freed, and a font is looked up only when a renderer starts.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Fc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// The installed font closest to the query, or null when there is none at all.
Pattern Match(FcConfig* config, Pattern query) {
  // Both substitutions must come before the match: first the configuration's rules, then defaults
  // for whatever is still unset.
  FcConfigSubstitute(config, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, query.get(), &result));
}

std::optional<FontFile> FileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  // The result is not checked: without an index in the pattern, 0 stands, the first face of the
  // file.
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

// FcFontMatch always offers its best guess, so check that it is what was asked for.
bool HasFamily(const FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // A font may carry several family names, so each is compared until the pattern has no more.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, Fc(family)) == 0) return true;
  }
  return false;
}

bool CoversLanguage(const FcPattern* font) {
  FcLangSet* languages = nullptr;
  // Only an exact language match counts; a font that covers the same language for another
  // territory gives a different result and is refused.
  return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(kFontLanguage)) == FcLangEqual;
}

std::optional<FontFile> FindFamily(FcConfig* config, const std::string& family) {
  Pattern query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, Fc(family));
  Pattern font = Match(config, std::move(query));
  if (!font || !HasFamily(font.get(), family)) return std::nullopt;
  return FileOf(font.get());
}

std::optional<FontFile> FindLanguage(FcConfig* config) {
  Pattern query(FcPatternCreate());
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(kFontLanguage));
  FcPatternAddLangSet(query.get(), FC_LANG, languages);
  FcLangSetDestroy(languages);  // the pattern keeps its own copy
  Pattern font = Match(config, std::move(query));
  if (!font || !CoversLanguage(font.get())) return std::nullopt;
  return FileOf(font.get());
}

// The setting's family or file; failing that, any font covering kFontLanguage.
std::optional<FontFile> FindSetting(FcConfig* config, std::string_view familyOrPath) {
  std::string wanted(familyOrPath);
  if (wanted.empty()) wanted = kDefaultFontFamily;
  bool isPath = wanted.find('/') != std::string::npos;
  std::error_code error;
  // The error code overload makes an unreadable path count as no file instead of throwing. A path
  // that fails here skips the family lookup and goes on to FindLanguage.
  if (isPath && std::filesystem::is_regular_file(wanted, error)) return FontFile{wanted, 0};
  std::optional<FontFile> font = isPath ? std::nullopt : FindFamily(config, wanted);
  if (font) return font;
  font = FindLanguage(config);
  if (font) {
    Debug::LogWarning("font '" + wanted + "' not found; using " + font->path + ", which covers " +
                      kFontLanguage);
  } else {
    Debug::LogError("no font found: looked for '" + wanted + "' and for any font covering " +
                    kFontLanguage + " through fontconfig (the fonts-noto-cjk package has one); "
                    "texts will not be drawn");
  }
  return font;
}

}  // namespace

std::vector<FontFile> FindFontChain(std::string_view familyOrPath, std::string_view language) {
  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    Debug::LogError("fontconfig could not load its configuration; texts will not be drawn");
    return {};
  }
  std::optional<FontFile> first = FindSetting(config.get(), familyOrPath);
  if (!first) return {};
  std::vector<FontFile> chain = {*first};
  for (const std::string& family : FallbackFamilies(language)) {
    std::optional<FontFile> font = FindFamily(config.get(), family);
    auto same = [&](const FontFile& known) { return known.path == font->path && known.index == font->index; };
    // Testing `font` first matters, as `same` dereferences it. The default family is also the
    // first fallback and would be listed twice. The index is compared too, since faces of one
    // collection share a path.
    if (font && std::none_of(chain.begin(), chain.end(), same)) chain.push_back(*font);
  }
  return chain;
}

}  // namespace engine
