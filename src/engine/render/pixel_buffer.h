#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture of premultiplied 0xAARRGGBB pixels, row by row: a texture or a target.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  // Keeps the pixels' storage when the size does not grow.
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.resize(static_cast<std::size_t>(w) * h);
  }
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// Whole pixels [x0, x1) × [y0, y1): where drawing may land.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
  PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The pixels whose centres lie in [from, to), kept within [lo, hi).
struct PixelSpan {
  int begin = 0, end = 0;
  static PixelSpan Covered(double from, double to, int lo, int hi) {
    auto at = [lo, hi](double edge) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5), double(lo), double(hi))); };
    return {at(from), at(to)};
  }
  bool IsEmpty() const { return end <= begin; }
};

}  // namespace engine
