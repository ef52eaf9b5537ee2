#include "engine/render/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/utf8.h"

namespace engine {
namespace {

// Ten pixels a whole character, its marks included.
int TenEach(std::string_view line) { return line.empty() ? 0 : 10 * static_cast<int>(CharacterEnds(line).size()); }

struct BreakCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

TEST(TextLinesTest, BreaksAtSpacesBetweenCjkAndInsideAWordTooWide) {
  const BreakCase cases[] = {
      {"aa bb cc", 50, {"aa bb", "cc"}},
      {"aa bb cc", 0, {"aa bb cc"}},
      {"aa  bb", 30, {"aa", "bb"}},
      {"abcdef", 25, {"ab", "cd", "ef"}},
      {"中文字符", 25, {"中文", "字符"}},
      {"中文，字", 20, {"中", "文，", "字"}},  // a comma never starts a line
      {"กิกิกิ", 25, {"กิกิ", "กิ"}},         // a vowel mark stays on its letter
      {"잠금 해제", 45, {"잠금", "해제"}},      // Korean breaks at its spaces
      {"ひらがなカナ", 45, {"ひらがな", "カナ"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"a\nbb cc", 30, {"a", "bb", "cc"}},
      {"x", 5, {"x"}},  // one character always shows
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines;
    for (std::string_view line : BreakLines(c.text, c.width, TenEach)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace engine
