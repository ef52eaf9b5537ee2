/*
 * Runs StringFormat over tables of formats and compares both the text returned and what was
 * logged. Good formats must be filled in silently, while malformed ones must come back unchanged
 * with a single log line that quotes them. The last test makes a new world and manager for each
 * language and checks which separators the numbers get.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "data/localizing_string_manager.h"
#include "data/mono_singleton.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "lang_sheet_folder.h"
#include "ui/string_format.h"

namespace {

// The table of malformed formats leaves `expected` null, because there the result has to equal
// `format` itself.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(StringFormatTest, TableFormatsFillTheirArguments) {
  // The smallest 64-bit value is here because its magnitude does not fit the signed type, so
  // negating it before printing would overflow. Doubled braces stand for one literal brace, which
  // is why "{{0}} {0}" fills in only its second group. A positive width pads on the left and a
  // negative one on the right.
  const Case cases[] = {
      {"{0}", {5}, "5"},
      {"还差{0}分", {12}, "还差12分"},
      {"{0:00}:{1:00}", {2, 30}, "02:30"},
      {"{0:00}:{1:00}", {65, 7}, "65:07"},  // more digits than the pattern
      {"{0:00}", {-5}, "-05"},
      {"{0:#,0}", {1234567}, "1,234,567"},
      {"{0:#,0}", {0}, "0"},
      {"{0:#,0}", {-1234}, "-1,234"},
      {"{0:#,0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
      {"{0:#,##0}", {999}, "999"},
      {"{0:#}", {0}, ""},  // '#' shows no digit for zero
      {"{0:#0#}", {5}, "05"},  // digits are forced from the leftmost '0'
      {"{0:D3}", {7}, "007"},
      {"{0:d}", {-42}, "-42"},
      {"{0:N0}", {1234}, "1,234"},
      {"{0:N}", {1234}, "1,234.00"},
      {"{0:}", {8}, "8"},
      {"'{0}' {1}", {"欢乐颂", "达到2星解锁"}, "'欢乐颂' 达到2星解锁"},
      {"{1} / {0}", {3, 1}, "1 / 3"},
      {"{0}{0}", {"啾"}, "啾啾"},
      {"{0 }", {9}, "9"},
      {"{{0}} {0}", {1}, "{0} 1"},
      {"a}}b{{", {}, "a}b{"},
      {"{0,5}", {42}, "   42"},
      {"{0,-4}|", {"ab"}, "ab  |"},
      {"{0, 3}", {"星星"}, " 星星"},  // width counts characters, not bytes
      {"{0:00}", {"text"}, "text"},      // texts ignore the number format
      {"plain text", {1, 2}, "plain text"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    // A new capture for each row keeps the lines of one format from counting against the next.
    engine::LogCapture capture;
    EXPECT_EQ(StringFormat::FormatList(c.format, c.args), c.expected) << c.format;
    EXPECT_TRUE(capture.Lines().empty()) << c.format;
  }
}

TEST(StringFormatTest, MalformedTextIsLoggedAndShownAsItIs) {
  // One bad group rejects the whole text: "{0} {2}" with two arguments does not even get its {0}
  // filled in. Some rows are well formed but go past a limit, such as the index 1000 or the width
  // 2000.
  const Case cases[] = {
      {"{0", {1}, nullptr},          {"{0:00", {1}, nullptr},      {"x 0}", {1}, nullptr},
      {"{}", {1}, nullptr},          {"{a}", {1}, nullptr},        {"{-1}", {1}, nullptr},
      {"{ 0}", {1}, nullptr},        {"{1}", {1}, nullptr},        {"{0} {2}", {1, 2}, nullptr},
      {"{0}", {}, nullptr},          {"{1000}", {1}, nullptr},     {"{99999999999}", {1}, nullptr},
      {"{0:abc}", {1}, nullptr},     {"{0:#,}", {1}, nullptr},     {"{0:,0}", {1}, nullptr},
      {"{0:D99}", {1}, nullptr},     {"{0:D2x}", {1}, nullptr},    {"{0:0.0}", {1}, nullptr},
      {"{0:{}", {1}, nullptr},       {"{0,}", {1}, nullptr},       {"{0,x}", {1}, nullptr},
      {"{0,2000}", {1}, nullptr},    {"{0,--2}", {1}, nullptr},    {"{0}{", {1}, nullptr},
      {"}{0}", {1}, nullptr},        {"{0:00}}", {1}, nullptr},
  };
  for (const auto& c : cases) {
    engine::LogCapture capture;
    EXPECT_EQ(StringFormat::FormatList(c.format, c.args), c.format) << c.format;
    // Exactly one line is expected, so a text must not be reported once for each thing wrong with
    // it.
    EXPECT_EQ(capture.Lines().size(), 1u) << c.format;
    EXPECT_TRUE(capture.Contains(c.format)) << c.format;
  }
}

TEST(StringFormatTest, ArgumentsMayBeNumbersOrTextsOfAnyKind) {
  std::string owned = "团团";
  short small = -3;
  // Above the largest signed 32-bit number, so narrowing it to int on the way would show up as a
  // wrong value.
  unsigned int count = 4000000000u;
  EXPECT_EQ(StringFormat::Format("{0} {1} {2} {3:#,0} {4}", owned, std::string_view("v"), small, count, "c"),
            "团团 v -3 4,000,000,000 c");
  // The outer doubled braces become literal ones and the inner pair is the placeholder, so the
  // first of the three closing braces ends the group.
  EXPECT_EQ(StringFormat::Format("{{{0}}}", 1), "{1}");
  EXPECT_EQ(StringFormat::Format("无参数"), "无参数");
}

// Grouped numbers read as the language served writes them.
TEST(StringFormatTest, GroupsDigitsAsTheLanguageServedDoes) {
  const MissingManagersAnswer managersOnDemand(MissingManagers::Answer::Make);  // a unit test builds no start-up
  // The Russian row expects no-break spaces (U+00A0) between groups, so an ordinary space fails.
  struct LanguageCase {
    const char* language;
    const char* grouped;
    const char* decimal;
  } cases[] = {
      {"zh-CN", "1,234,567", "1,234.00"}, {"en", "1,234,567", "1,234.00"}, {"ja", "1,234,567", "1,234.00"},
      {"pt", "1.234.567", "1.234,00"},     {"tr", "1.234.567", "1.234,00"}, {"vi", "1.234.567", "1.234,00"},
      {"ru", "1\u00A0234\u00A0567", "1\u00A0234,00"},
  };
  LangSheetFolder folder;
  folder.Write(SheetOf({{"APP_NAME", "Lumo"}}));
  for (const LanguageCase& c : cases) {
    engine::World world;  // a manager of its own for each case
    // Set before Inst() makes this world's manager, which starts in this language; the assertion
    // below confirms that it did.
    LocalizingStringManager::startLanguage = c.language;
    LocalizingStringManager* manager = LocalizingStringManager::Inst();
    ASSERT_EQ(manager->Language(), c.language);
    EXPECT_EQ(StringFormat::Format("{0:#,0}", 1234567), c.grouped) << c.language;
    EXPECT_EQ(StringFormat::Format("{0:N}", 1234), c.decimal) << c.language;
  }
  // The setting is static and outlives the test, so without this later tests could start in
  // Russian, the last case.
  LocalizingStringManager::startLanguage.reset();
}

}  // namespace
