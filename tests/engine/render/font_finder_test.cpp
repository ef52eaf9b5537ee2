/*
 * Checks which font files a setting and a language lead to, against fonts installed at fixed
 * system paths. A setting may be a family name in either case or a file path, and one that matches
 * nothing must still give a usable font, with a warning. The chain's order is checked by language,
 * and a search with no fonts present must end in an empty chain and an error. Log messages are
 * part of the result, so each search that should report something runs under a LogCapture.
 */
#include "engine/render/font_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "no_fonts.h"

namespace engine {
namespace {

constexpr const char* kWqyFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kNotoSansFile = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct FindCase {
  const char* setting;
  const char* file;  // null: falls back, with a warning naming the setting
};

// Looks only at the head of the chain, the font tried first, with the language held at English.
std::optional<FontFile> FindFont(const char* setting) {
  std::vector<FontFile> chain = FindFontChain(setting, "en");
  if (chain.empty()) return std::nullopt;
  return chain.front();
}

TEST(FontFinderTest, FindsTheFamilyTheFileOrAChineseFont) {
  const FindCase cases[] = {
      {"WenQuanYi Micro Hei", kWqyFile},
      {"wenquanyi micro hei", kWqyFile},
      {"", kNotoSansFile},  // the default family
      {kWqyFile, kWqyFile},
      {"No Such Family 7f3a", nullptr},
      {"/nonexistent/dir/font.ttf", nullptr},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.setting);
    // Opened before the search, and afresh for each case, so a warning from an earlier case cannot
    // satisfy this one.
    LogCapture capture;
    Debug::SetQuiet(true);
    std::optional<FontFile> font = FindFont(c.setting);
    Debug::SetQuiet(false);
    ASSERT_TRUE(font.has_value());
    if (c.file) {
      EXPECT_EQ(font->path, c.file);
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(font->path));
    }
    // Checks both ways: the warning must appear when the search falls back and must be absent when
    // the setting was found.
    EXPECT_EQ(capture.Contains(std::string("font '") + c.setting + "' not found"), c.file == nullptr);
  }
}

// The faces of the CJK collection, as fontconfig numbers them.
constexpr int kJapaneseFace = 0, kKoreanFace = 1, kSimplifiedFace = 2, kTraditionalFace = 3;

struct ChainCase {
  const char* language;
  std::vector<int> cjkFaces;  // in the chain's order
};

TEST(FontFinderTest, TheChainPutsTheLanguagesOwnHanFormsFirst) {
  const ChainCase cases[] = {
      {"en", {kSimplifiedFace}},
      {"zh-CN", {kSimplifiedFace}},
      {"ja", {kJapaneseFace, kSimplifiedFace}},
      {"ko", {kKoreanFace, kSimplifiedFace}},
      {"zh-TW", {kTraditionalFace, kSimplifiedFace}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.language);
    std::vector<FontFile> chain = FindFontChain("", c.language);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front().path, kNotoSansFile);
    std::vector<int> faces;
    // The collection's faces share one path, so the index tells them apart. Keeping the chain's
    // order matters: for "ja" the result must be 0, then 2, not the reverse.
    for (const FontFile& font : chain) {
      if (font.path == kNotoCjkFile) faces.push_back(font.index);
    }
    EXPECT_EQ(faces, c.cjkFaces);
    EXPECT_EQ(chain.back().path, kWqyFile);  // the last resort
  }
}

TEST(FontFinderTest, NoFontAtAllIsAnErrorNamingWhatWasLookedFor) {
  // Must be in place before FindFontChain runs and stay in scope until it returns.
  NoFonts noFonts;
  LogCapture capture;
  Debug::SetQuiet(true);
  std::vector<FontFile> chain = FindFontChain("WenQuanYi Micro Hei", "en");
  Debug::SetQuiet(false);
  EXPECT_TRUE(chain.empty());
  EXPECT_TRUE(capture.Contains("no font found: looked for 'WenQuanYi Micro Hei' and for any font covering zh-cn"));
}

}  // namespace
}  // namespace engine
