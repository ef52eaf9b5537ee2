#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Decodes the code point at `i` and steps past it; a malformed byte counts as one character.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// A mark drawn on the character before it (Thai vowels and tone marks, combining
// accents): a text is never cut or broken in front of one.
bool IsCombiningMark(char32_t c);

// Byte offsets where each character after the first ends a whole character
// (its marks included), and the end.
std::vector<std::size_t> CharacterEnds(std::string_view utf8);

}  // namespace engine
