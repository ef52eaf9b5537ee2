#pragma once
#include <string>
#include <string_view>

#include "data/lang_sheet.h"
#include "data/pinyin_initials.h"

// Texts as the lobby's search compares them.
namespace search_text {

// Lower-cases Latin letters (with Latin-1's accented ones) and Cyrillic ones, so
// that a search never depends on case; the rest is kept as it is.
std::string Fold(std::string_view text);

// Appends a row of the string table in every language, folded, a line each,
// then a line of pinyin initials for each of its Chinese texts.
void AppendRow(std::string& into, const LangSheetData& row, const PinyinInitials& pinyin);

}  // namespace search_text
