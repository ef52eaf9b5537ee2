#include "engine/render/text_estimate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kLineHeight = 1.2f;
constexpr float kNarrowWidth = 0.6f;
constexpr float kWideWidth = 1.0f;
constexpr char32_t kFirstWide = 0x2E80;  // CJK radicals; everything above is wide enough

// Decodes the code point at `i` and steps past it; a malformed byte counts as one character.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = static_cast<unsigned char>(s[i++]);
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  char32_t value = extra == 0 ? byte : byte & (0x3F >> extra);
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra) {
    value = (value << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return value;
}

}  // namespace

Vec2 EstimateTextSize(std::string_view utf8, float fontSize) {
  if (!std::isfinite(fontSize) || fontSize <= 0) return {};
  float widest = 0, line = 0;
  int lines = 1;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    } else {
      line += c >= kFirstWide ? kWideWidth : kNarrowWidth;
    }
  }
  return Vec2{std::max(widest, line), lines * kLineHeight} * fontSize;
}

}  // namespace engine
