#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// A picture drawn by code: shapes with anti-aliased edges composited into
// straight-alpha RGBA pixels (0xRRGGBBAA, row by row, y down), ready for
// RenderBackend::CreateTexture.
class Picture {
 public:
  Picture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const std::uint32_t> Pixels() const { return pixels_; }
  Color At(int x, int y) const;

  // A paint: one colour, or a vertical gradient from top to bottom of the shape's box.
  struct Paint {
    Color top;
    Color bottom;
    Paint(Color c) : top(c), bottom(c) {}  // NOLINT: a colour is a paint
    Paint(Color t, Color b) : top(t), bottom(b) {}
  };

  // From here on only the rows [first, end) are painted. A picture painted band by band
  // comes out the same as painted at once: each pixel meets the same shapes in turn.
  void ClipRows(int first, int end);

  void Clear(Color color);
  void FillRoundedRect(Vec2 min, Vec2 size, float radius, Paint paint);
  void FillEllipse(Vec2 center, Vec2 radii, Paint paint);
  void FillCircle(Vec2 center, float radius, Paint paint) { FillEllipse(center, {radius, radius}, paint); }
  // A closed polygon, even-odd filled.
  void FillPolygon(std::span<const Vec2> points, Paint paint);
  // A line with round caps.
  void StrokeLine(Vec2 a, Vec2 b, float width, Paint paint);
  void StrokeRoundedRect(Vec2 min, Vec2 size, float radius, float width, Paint paint);
  // A five-pointed star.
  void FillStar(Vec2 center, float outer, float inner, Paint paint);

 private:
  // Runs `distance(x, y)` (negative inside) over the box and blends the coverage.
  template <class Distance>
  void Fill(Vec2 min, Vec2 max, Paint paint, Distance distance);
  void Blend(int x, int y, Color color, float coverage);

  int width_, height_;
  int clipFirst_ = 0, clipEnd_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
