/*
 * Asks FindFont for fonts by family name, by path and by nothing at all, and checks both the file
 * it returns and what it logs. A setting that matches nothing still yields some font, with a
 * warning; only when there are no fonts does the result stay empty, with an error.
 */
#include "engine/render/font_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "no_fonts.h"

namespace engine {
namespace {

// The exact file the matching cases expect, so the machine running them needs this font installed
// there.
constexpr const char* kWqyFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FindCase {
  const char* setting;
  bool fallsBack;  // with a warning naming the setting
};

TEST(FontFinderTest, FindsTheFamilyTheFileOrAChineseFont) {
  const FindCase cases[] = {
      {"WenQuanYi Micro Hei", false},
      {"wenquanyi micro hei", false},
      {"", false},  // the default family
      {kWqyFile, false},
      {"No Such Family 7f3a", true},
      {"/nonexistent/dir/font.ttf", true},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.setting);
    LogCapture capture;
    Debug::SetQuiet(true);
    std::optional<FontFile> font = FindFont(c.setting);
    Debug::SetQuiet(false);
    ASSERT_TRUE(font.has_value());
    if (c.fallsBack) {
      // Which font steps in depends on the machine, so any existing file will do.
      EXPECT_TRUE(std::filesystem::is_regular_file(font->path));
    } else {
      EXPECT_EQ(font->path, kWqyFile);
    }
    // Checks both ways: the warning must appear on a fallback and must be absent otherwise.
    EXPECT_EQ(capture.Contains(std::string("font '") + c.setting + "' not found"), c.fallsBack);
  }
}

TEST(FontFinderTest, NoFontAtAllIsAnErrorNamingWhatWasLookedFor) {
  NoFonts noFonts;
  LogCapture capture;
  Debug::SetQuiet(true);
  std::optional<FontFile> font = FindFont("WenQuanYi Micro Hei");
  Debug::SetQuiet(false);
  EXPECT_FALSE(font.has_value());
  EXPECT_TRUE(capture.Contains("no font found: looked for 'WenQuanYi Micro Hei' and for any font covering zh-cn"));
}

}  // namespace
}  // namespace engine
