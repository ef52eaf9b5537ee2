/*
 * Runs one table of strings through IsPlainText twice, with its default argument and with true,
 * where only the line-break row changes its answer.
 */
#include "services/text_check.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCheckTest, OnlyWellFormedPrintableTextPasses) {
  const struct {
    const char* text;
    bool plain;
    bool plainWithLineBreaks;
  } cases[] = {
      {"1.2.3", true, true},
      {"小明 🎹", true, true},
      {"", true, true},
      {"two\nlines", false, true},
      {"tab\tinside", false, false},
      {"escape\x1b[2J", false, false},
      {"\x7f", false, false},
      {"\xc0\xaf", false, false},          // overlong '/'
      {"\xed\xa0\x80", false, false},      // a surrogate
      {"\xe4\xb8", false, false},          // cut short
      {"\xf4\x90\x80\x80", false, false},  // past U+10FFFF
      {"\xff", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Passing true lets a line feed through but not a tab or an escape; the empty string passes
    // both ways.
    EXPECT_EQ(IsPlainText(c.text), c.plain);
    EXPECT_EQ(IsPlainText(c.text, true), c.plainWithLineBreaks);
  }
}

}  // namespace
