/*
 * Holds the fixed list of languages and finds one by its code; each row's member pointer picks
 * that language's text out of a LangSheetData without a branch per language.
 */
#include "data/table_languages.h"

#include <algorithm>

const std::array<TableLanguage, 12> TableLanguage::kAll = {{
    {"ko", "한국어", &LangSheetData::kr, ","},
    {"ja", "日本語", &LangSheetData::jp, ","},
    {"vi", "Tiếng Việt", &LangSheetData::vn, "."},
    {"id", "Bahasa Indonesia", &LangSheetData::id, "."},
    {"pt", "Português", &LangSheetData::pt, "."},
    {"es", "Español", &LangSheetData::es, "."},
    {"th", "ไทย", &LangSheetData::th, ","},
    {"tr", "Türkçe", &LangSheetData::tr, "."},
    {"zh-CN", "简体中文", &LangSheetData::zhcn, ","},
    {"zh-TW", "繁體中文", &LangSheetData::zhtw, ","},
    {"ru", "Русский", &LangSheetData::ru, "\u00A0"},  // a space that never breaks the number
    {"en", "English", &LangSheetData::en, ","},
}};

// Codes must match exactly, so "EN" finds nothing. The result points into the static table and
// must not be freed.
const TableLanguage* TableLanguage::Find(std::string_view code) {
  auto at = std::find_if(kAll.begin(), kAll.end(), [&](const TableLanguage& language) { return language.code == code; });
  return at == kAll.end() ? nullptr : &*at;
}
