/*
 * Builds the text that a search is matched against. Fold decodes UTF-8 one code point at a time,
 * lower-cases it and encodes it again only if it changed. AppendRow gathers a row's folded texts
 * and pinyin initials into one string, each ended by a newline.
 */
#include "data/search_text.h"

#include "data/table_languages.h"
#include "engine/base/utf8.h"

namespace search_text {

namespace {

char32_t Lower(char32_t c) {
  // 0xD7 is the multiplication sign, which sits among the accented capitals; adding 0x20 would
  // turn it into the division sign.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
  // These Cyrillic capitals lie 0x50 below their small forms: U+0401 becomes U+0451, which
  // AppendUtf8 writes as D1 91.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string Fold(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    // Moves i past the code point, so start to i spans its original bytes.
    const char32_t c = engine::NextCodePoint(text, i);
    const char32_t lower = Lower(c);
    if (lower == c) {
      folded.append(text.substr(start, i - start));  // as it was, malformed bytes too
    } else {
      AppendUtf8(folded, lower);
    }
  }
  return folded;
}

void AppendRow(std::string& into, const LangSheetData& row, const PinyinInitials& pinyin) {
  for (const TableLanguage& language : TableLanguage::kAll) {
    const std::string& text = row.*language.column;
    if (text.empty()) continue;
    // Appends without clearing, so a caller can collect several rows in one string.
    into += Fold(text);
    into += '\n';
  }
  for (const std::string* chinese : {&row.zhcn, &row.zhtw}) {
    const std::string initials = pinyin.Of(*chinese);
    if (initials.empty()) continue;
    into += initials;
    into += '\n';
  }
}

}  // namespace search_text
