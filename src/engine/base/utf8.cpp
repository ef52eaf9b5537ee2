/*
 * Decodes UTF-8 one code point at a time and uses that to find where a text may be cut without
 * parting a mark from its base character.
 */
#include "engine/base/utf8.h"

namespace engine {

// `i` must be inside the text on entry.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = static_cast<unsigned char>(s[i++]);
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  // The mask keeps the lead byte's payload: E0 B8 B1 has two extra bytes, so 0x3F >> 2 = 0x0F
  // gives 0, then 0x38, then 0x0E31.
  char32_t value = extra == 0 ? byte : byte & (0x3F >> extra);
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra) {
    value = (value << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return value;
}

bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||                  // combining accents
         c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||   // Thai vowels above and below
         (c >= 0x0E47 && c <= 0x0E4E) ||                  // Thai tone marks
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) ||                  // variation selectors
         c == 0x200D;                                     // the joiner keeps its neighbours together
}

std::vector<std::size_t> CharacterEnds(std::string_view utf8) {
  std::vector<std::size_t> ends;
  std::size_t i = 0;
  if (!utf8.empty()) NextCodePoint(utf8, i);
  while (i < utf8.size()) {
    std::size_t start = i;
    // A non-mark's start is the previous character's end: "a", U+0301 (two bytes), "b" gives 3,
    // then 4.
    if (!IsCombiningMark(NextCodePoint(utf8, i))) ends.push_back(start);
  }
  if (!utf8.empty()) ends.push_back(utf8.size());
  return ends;
}

}  // namespace engine
