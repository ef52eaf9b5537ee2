#pragma once
#include <span>

#include "engine/base/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// An axis-aligned box of the backend canvas that drawing is cut to.
struct ClipRect {
  Vec2 min;
  Vec2 max;

  static constexpr ClipRect Canvas() { return {{0, 0}, {kCanvasWidth, kCanvasHeight}}; }
  static ClipRect Around(std::span<const Vec2> points);
  ClipRect Intersect(const ClipRect& other) const;
  bool Overlaps(const ClipRect& box) const;
  bool Contains(const ClipRect& box) const;
  // Cuts a triangle to the box; returns the vertex count (0 to 7) of the convex
  // polygon left in `out`, colours and uv interpolated along the cut edges.
  int Cut(const Vertex (&triangle)[3], Vertex (&out)[7]) const;
  // Cuts an unturned quad of one colour (corners a b c d, a→b along x) to the box
  // as a whole, so it stays a quad; false for any other quad.
  bool CutUpright(const Vertex (&quad)[4], Vertex (&out)[4]) const;
};

}  // namespace engine
