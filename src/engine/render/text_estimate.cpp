/*
 * Adds up a width for each code point, in multiples of the font size, and scales the widest line
 * and the line count at the end.
 */
#include "engine/render/text_estimate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/utf8.h"

namespace engine {

namespace {

constexpr float kLineHeight = 1.2f;
constexpr float kNarrowWidth = 0.6f;
constexpr float kWideWidth = 1.0f;
constexpr char32_t kFirstWide = 0x2E80;  // CJK radicals; everything above is wide enough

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
  // "ab" above one CJK character at size 10 gives 12 by 24. Empty text is still one line high.
  return Vec2{std::max(widest, line), lines * kLineHeight} * fontSize;
}

}  // namespace engine
