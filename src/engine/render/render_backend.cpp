/*
 * Gives backends a shared guess at the size of wrapped text and a check of picture data before a
 * texture is made.
 */
#include "engine/render/render_backend.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {

namespace {
constexpr int kMaxTextureSide = 8192;
}

// Scales the height by lines needed: 500 × 40 in a width of 200 gives ceil(2.5) = 3, so 200 × 120.
// A zero, negative or NaN width means no wrapping.
Vec2 RenderBackend::MeasureWrappedText(std::string_view text, float fontSize, float width) {
  const Vec2 unwrapped = MeasureText(text, fontSize);
  if (!(width > 0) || unwrapped.x <= width) return unwrapped;
  return {width, unwrapped.y * std::ceil(unwrapped.x / width)};
}

bool IsValidTextureData(int width, int height, std::size_t count) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    Debug::LogError("texture not made: size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is outside 1.." + std::to_string(kMaxTextureSide));
    return false;
  }
  // The sides are bounded by now, so the product is at most 8192 × 8192.
  if (count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Debug::LogError("texture not made: " + std::to_string(count) + " pixels given for " +
                    std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  return true;
}

}  // namespace engine
