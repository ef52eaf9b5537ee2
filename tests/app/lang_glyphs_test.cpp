/*
 * Loads the language table and, for each language, switches the text renderer to that language's
 * fonts, then looks up and measures every table text in it plus all the languages' own names.
 * Failures are collected rather than stopping at the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/lang_sheet.h"
#include "data/table_languages.h"
#include "engine/base/resources.h"
#include "engine/render/text_textures.h"

namespace {

// Encodes one code point for the failure message, six bits per continuation byte: U+76F4 takes the
// three-byte branch and becomes E7 9B B4.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

// Every text of the table, and every language's own name as the settings list
// them, drawn with the fonts of each language: a character no font has would
// show as a missing-glyph box.
TEST(LangGlyphsTest, EveryTextOfEveryLanguageHasItsGlyphs) {
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  std::optional<LangSheet> sheet = LangSheet::Load();
  ASSERT_TRUE(sheet);
  // The upload callback hands back a constant id and the release callback does nothing, so no
  // renderer is needed.
  engine::TextTextures texts({}, [](SDL_Surface&) { return engine::TextureId{1}; }, [](engine::TextureId) {});
  ASSERT_TRUE(texts.HasFont());
  for (const TableLanguage& language : TableLanguage::kAll) {
    texts.UseLanguage(language.code);
    auto check = [&](const std::string& key, const std::string& text) {
      // An empty text would measure zero wide and fail the width check below.
      if (text.empty()) return;
      for (char32_t missing : texts.MissingGlyphs(text)) {
        ADD_FAILURE() << key << " in " << language.code << " has '" << Utf8(missing) << "' (U+" << std::hex
                      << static_cast<std::uint32_t>(missing) << std::dec << "), which no font has: " << text;
      }
      EXPECT_GT(texts.Measure(text, 32, 1).x, 0) << key << " in " << language.code << " draws nothing";
    };
    // The column is a pointer to member, selecting this language's field of the row.
    for (const LangSheetData& row : sheet->dataArray) check(row.key, row.*language.column);
    for (const TableLanguage& listed : TableLanguage::kAll) check("the name of " + std::string(listed.code), std::string(listed.ownName));
  }
}

}  // namespace
