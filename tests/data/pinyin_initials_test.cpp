/*
 * Checks the shipped data rather than a fixture: it loads the real initials table and language
 * sheet, then walks the Chinese song titles and composers one code point at a time. Each Han
 * character must map to exactly one initial.
 */
#include "data/pinyin_initials.h"

#include <gtest/gtest.h>

#include <string>

#include "data/lang_sheet.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/utf8.h"

namespace {

// Kana, Latin letters and common punctuation fall outside these ranges and need no initial.
bool IsHan(char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000; }

// A song added without its characters' initials is found by "mlh" no longer: run
// tools/pinyin/pinyin_initials.py after adding its rows.
TEST(ShippedPinyinInitialsTest, EveryHanCharacterOfTheSongsChineseTextsHasItsInitial) {
  const auto previous = engine::Resources::Root();
  // The resource root is global, so it is restored right after loading, before an assertion can
  // end the test early.
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  engine::LogCapture log;
  const PinyinInitials table = PinyinInitials::Load();
  const auto sheet = LangSheet::Load();
  engine::Resources::SetRoot(previous);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  ASSERT_TRUE(sheet);
  int checked = 0;
  for (const LangSheetData& row : sheet->dataArray) {
    if (!row.key.starts_with("SONG_TITLE_") && !row.key.starts_with("SONG_COMPOSER_")) continue;
    for (const std::string* chinese : {&row.zhcn, &row.zhtw}) {
      for (std::size_t i = 0; i < chinese->size();) {
        // NextCodePoint advances i, so start to i spans the character's UTF-8 bytes.
        const std::size_t start = i;
        const char32_t c = engine::NextCodePoint(*chinese, i);
        if (!IsHan(c)) continue;
        ++checked;
        EXPECT_EQ(table.Of(chinese->substr(start, i - start)).size(), 1u)
            << row.key << ": " << chinese->substr(start, i - start) << " has no initial; run tools/pinyin/pinyin_initials.py";
      }
    }
  }
  // Without this, a sheet with no matching rows would pass unchecked.
  EXPECT_GT(checked, 0);
}

}  // namespace
