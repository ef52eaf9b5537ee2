#pragma once
#include <string_view>

#include "engine/base/math.h"

namespace engine {

// A font-free guess at a text's size, for backends without a font: each line is
// 1.2 × size high; a character is 0.6 × size wide, or 1.0 × size for wide
// (CJK, kana, hangul, full-width) characters, which is close to common fonts.
Vec2 EstimateTextSize(std::string_view utf8, float fontSize);

}  // namespace engine
