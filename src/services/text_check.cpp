/*
 * Checks text from outside before it is shown or logged, and builds string-table keys.
 */
#include "services/text_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

// Decodes one code point per pass: the lead byte sets how many bytes follow, and each of those
// adds six bits. For the bytes E2 82 AC, code goes 0x2, 0x82, 0x20AC. Empty text passes.
bool IsPlainText(std::string_view text, bool allowLineBreaks) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int follow = 0;
    std::uint32_t code = lead;
    if (lead < 0x80) {
      if ((lead < 0x20 && !(allowLineBreaks && lead == '\n')) || lead == 0x7f) return false;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
      follow = 1, code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      follow = 2, code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      follow = 3, code = lead & 0x07;
    } else {
      // A stray continuation byte, or a lead that could only start an overlong form or a value
      // past the Unicode range.
      return false;
    }
    for (int k = 1; k <= follow; ++k) {
      // The text ends in the middle of a character.
      if (i + k >= text.size()) return false;
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((follow == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) ||
        (follow == 3 && (code < 0x10000 || code > 0x10ffff))) {
      return false;
    }
    i += follow + 1;
  }
  return true;
}

std::string FamilyKey(std::string_view prefix, std::string_view name) {
  std::string key = std::string(prefix) + std::string(name);
  // The prefix is upper-cased too. The lambda takes unsigned char because toupper is undefined for
  // negative values.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
  return key;
}
