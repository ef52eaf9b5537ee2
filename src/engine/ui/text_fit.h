#pragma once
#include <string>
#include <string_view>

#include "engine/render/render_backend.h"

namespace engine {

// How a label shows its text in its box: at its own size when it fits; else
// shrunk, down to kSmallestShrink of that size; else at that size, cut after a
// whole character and ended with "…". An unwrapped text fits by its width; a
// wrapped one, broken at the box's width, by its height (one line always fits).
struct FittedText {
  static constexpr float kSmallestShrink = 0.6f;

  std::string text;
  float fontSize = 0;

  static FittedText Fit(RenderBackend& measure, std::string_view text, float fontSize, Vec2 box, bool wrap);
  static bool Fits(RenderBackend& measure, std::string_view text, float fontSize, Vec2 box, bool wrap);
};

}  // namespace engine
