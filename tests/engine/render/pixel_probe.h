/*
 * Gives the render tests their shared tools: reading and comparing pixel colours, finding the lit
 * area of a frame, and building a textured rectangle. Positions passed to the probes are target
 * pixels, while the rectangle is in canvas units.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/frame_render_backend.h"
#include "engine/render/render_backend.h"

namespace engine {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb RgbAt(const FrameRenderBackend::Pixels& pixels, int x, int y) {
  std::uint32_t p = pixels.At(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

inline void ExpectRgbNear(Rgb actual, Rgb expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// The bounding box of pixels brighter than the dark background, and their count.
struct LitArea {
  int count = 0;
  // The bounds start inverted so that the first lit pixel sets all four. If none is lit they stay
  // that way and Width() is hugely negative, so look at count first.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

inline LitArea FindLit(const FrameRenderBackend::Pixels& pixels) {
  LitArea area;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      Rgb c = RgbAt(pixels, x, y);
      // The channels are summed, so pure red at 255 counts as lit, while faint antialiased rims
      // are left out.
      if (c.r + c.g + c.b < 192) continue;
      ++area.count;
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

// Two triangles covering the rectangle, the texture spread over it once.
inline std::vector<Vertex> Quad(Vec2 min, Vec2 max, Color color = Color::White()) {
  Vertex tl{min, color, {0, 0}}, tr{{max.x, min.y}, color, {1, 0}};
  Vertex bl{{min.x, max.y}, color, {0, 1}}, br{max, color, {1, 1}};
  // Both triangles contain the diagonal from tl to br, so they meet without a gap.
  return {tl, tr, br, tl, br, bl};
}

}  // namespace engine
