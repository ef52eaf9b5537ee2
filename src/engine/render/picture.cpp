/*
 * Paints antialiased shapes on the CPU into packed RGBA pixels. Each shape comes down to a
 * bounding box and a signed distance in pixels, negative inside; Fill turns the distance at a
 * pixel's centre into coverage, and Blend lays the colour over what is there. ClipRows sets the
 * band of rows that Clear and the shapes may touch, so it must be called before them.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t Pack(Color c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

Color Unpack(std::uint32_t p) {
  return {(p >> 24 & 255) / 255.f, (p >> 16 & 255) / 255.f, (p >> 8 & 255) / 255.f, (p & 255) / 255.f};
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of no length keeps t at 0, giving the distance to the point `a` rather than a
  // division by zero.
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 size, float radius) {
  Vec2 half = size * 0.5f;
  Vec2 c = min + half;
  // The radius is capped at half the shorter side. For a 10 by 10 box at the origin with radius 2,
  // the point (10, 5) gives qx = 2 and qy = -3, so 2 + 0 - 2 = 0, on the edge.
  radius = std::min({radius, half.x, half.y});
  float qx = std::abs(p.x - c.x) - half.x + radius;
  float qy = std::abs(p.y - c.y) - half.y + radius;
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

Picture::Picture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), clipEnd_(height_),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

Color Picture::At(int x, int y) const { return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]); }

void Picture::ClipRows(int first, int end) {
  clipFirst_ = std::clamp(first, 0, height_);
  // Clamping from clipFirst_ turns a reversed range into an empty band.
  clipEnd_ = std::clamp(end, clipFirst_, height_);
}

void Picture::Clear(Color color) {
  const auto row = [this](int y) { return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_; };
  std::fill(row(clipFirst_), row(clipEnd_), Pack(color));
}

void Picture::Blend(int x, int y, Color src, float coverage) {
  float a = src.a * coverage;
  if (a <= 0) return;
  std::uint32_t& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
  Color dst = Unpack(pixel);
  float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  // Colours are stored without alpha multiplied in, hence the division: half-opaque paint over a
  // clear pixel keeps its own colour at alpha 0.5. The caller must keep x and y inside the
  // picture.
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
  pixel = Pack({mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA});
}

template <class Distance>
void Picture::Fill(Vec2 min, Vec2 max, Paint paint, Distance distance) {
  // One pixel of margin leaves room for the soft edge outside the box.
  int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  int y0 = std::max(clipFirst_, static_cast<int>(std::floor(min.y)) - 1);
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
  int y1 = std::min(clipEnd_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
  float span = std::max(max.y - min.y, 1.0f);
  for (int y = y0; y <= y1; ++y) {
    // The gradient is measured from the shape's top, not the clip's, so bands painted separately
    // join without a step.
    Color color = Lerp(paint.top, paint.bottom, std::clamp((y + 0.5f - min.y) / span, 0.0f, 1.0f));
    for (int x = x0; x <= x1; ++x) {
      float d = distance(Vec2{x + 0.5f, y + 0.5f});
      // Half a pixel inside the edge is full coverage, on the edge 0.5, and half a pixel outside
      // none.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, color, coverage);
    }
  }
}

void Picture::FillRoundedRect(Vec2 min, Vec2 size, float radius, Paint paint) {
  Fill(min, min + size, paint, [&](Vec2 p) { return RoundedRectDistance(p, min, size, radius); });
}

void Picture::StrokeRoundedRect(Vec2 min, Vec2 size, float radius, float width, Paint paint) {
  Fill(min, min + size, paint,
       [&](Vec2 p) { return std::abs(RoundedRectDistance(p, min, size, radius) + width * 0.5f) - width * 0.5f; });
}

void Picture::FillEllipse(Vec2 center, Vec2 radii, Paint paint) {
  float r = std::min(radii.x, radii.y);
  Fill(center - radii, center + radii, paint, [&](Vec2 p) {
    // Both radii must be above zero, as they divide here.
    Vec2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
    return (q.Length() - 1) * r;  // close enough to a distance for gentle ellipses
  });
}

void Picture::FillPolygon(std::span<const Vec2> points, Paint paint) {
  if (points.size() < 3) return;
  Vec2 min = points[0], max = points[0];
  for (Vec2 p : points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  Fill(min, max, paint, [&](Vec2 p) {
    float d = 1e9f;
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Vec2 a = points[i], b = points[j];
      d = std::min(d, SegmentDistance(p, a, b));
      // Each edge crossed to the right of p flips `inside`, so an area enclosed twice counts as
      // outside. The first test rules out level edges, which keeps the division from being by
      // zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  });
}

void Picture::StrokeLine(Vec2 a, Vec2 b, float width, Paint paint) {
  float h = width * 0.5f;
  Vec2 min{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h}, max{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
  // Distance to a segment is round about its ends, so lines get round caps.
  Fill(min, max, paint, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void Picture::FillStar(Vec2 center, float outer, float inner, Paint paint) {
  Vec2 points[10];
  for (int i = 0; i < 10; ++i) {
    // Starts a quarter turn back, towards row 0, and steps 36 degrees, so the first tip points up
    // and tips alternate with notches.
    float angle = -3.14159265f / 2 + i * 3.14159265f / 5;
    float r = i % 2 == 0 ? outer : inner;
    points[i] = {center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
  }
  FillPolygon(points, paint);
}

}  // namespace engine
