/*
 * Rasterises one triangle row by row. The corners are sorted by height, and each row's span runs
 * from the long side, first corner to last, to whichever short side reaches that row. Texel
 * position and colour are linear over the triangle, so each is held as a plane set up once and
 * read at pixel centres. A textured row is first gathered into the caller's scratch row and then
 * blended, while a plain one goes straight to the target.
 */
#include "engine/render/textured_triangle.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_blend.h"

namespace engine {

namespace {

constexpr double kFixedOne = 65536;  // texel positions step in 16.16 fixed point

// Where the edge a→b (a above b) crosses the row centre y. Both triangles that
// share an edge see its ends in the same order, so they find the same crossing.
double Crossing(const TrianglePoint& a, const TrianglePoint& b, double y) {
  return a.position.x + (y - a.position.y) * (double(b.position.x) - a.position.x) / (double(b.position.y) - a.position.y);
}

// A value over the triangle, as its value at the first point and its change per pixel.
struct Plane {
  double at0 = 0, perX = 0, perY = 0;
  double At(double x, double y, Vec2 origin) const { return at0 + (x - origin.x) * perX + (y - origin.y) * perY; }
};

// Solves for the plane through three corner values. `area` must be the x1·y2 − x2·y1 of the same
// points in the same order, so that its sign cancels whichever way the triangle winds. For corners
// (0,0), (4,0), (0,4) with values 0, 8, 0 the area is 16, perX is 8·4/16 = 2 and perY is 0.
Plane PlaneOf(const TrianglePoint (&p)[3], double q0, double q1, double q2, double area) {
  const double x1 = p[1].position.x - p[0].position.x, y1 = p[1].position.y - p[0].position.y;
  const double x2 = p[2].position.x - p[0].position.x, y2 = p[2].position.y - p[0].position.y;
  return {q0, ((q1 - q0) * y2 - (q2 - q0) * y1) / area, ((q2 - q0) * x1 - (q1 - q0) * x2) / area};
}

}  // namespace

void DrawTriangle(PixelBuffer& target, PixelRect clip, const PixelBuffer* picture, const TrianglePoint (&points)[3],
                  std::vector<std::uint32_t>& row) {
  TrianglePoint p[3] = {points[0], points[1], points[2]};
  // Ties in height go to the smaller x, so the order follows from the positions and not from how
  // the caller listed them.
  std::sort(p, p + 3, [](const TrianglePoint& a, const TrianglePoint& b) {
    return a.position.y < b.position.y || (a.position.y == b.position.y && a.position.x < b.position.x);
  });
  // Twice the signed area. Zero means the corners lie on one line. Turning that and non-finite
  // values away here keeps the plane divisions valid and gives the long side a height to divide
  // by.
  const double area = (double(p[1].position.x) - p[0].position.x) * (double(p[2].position.y) - p[0].position.y) -
                      (double(p[2].position.x) - p[0].position.x) * (double(p[1].position.y) - p[0].position.y);
  if (area == 0 || !std::isfinite(area)) return;
  clip = clip.Intersect({0, 0, target.width, target.height});
  const PixelSpan ys = PixelSpan::Covered(p[0].position.y, p[2].position.y, clip.y0, clip.y1);
  if (ys.IsEmpty()) return;

  const Vec2 origin = p[0].position;
  const Plane u = PlaneOf(p, p[0].texel.x, p[1].texel.x, p[2].texel.x, area);
  const Plane v = PlaneOf(p, p[0].texel.y, p[1].texel.y, p[2].texel.y, area);
  const bool oneColour = p[0].color == p[1].color && p[0].color == p[2].color;
  Plane colour[4];
  for (int c = 0; c < 4; ++c) {
    auto channel = [c](const Color& k) { return double(c == 0 ? k.r : c == 1 ? k.g : c == 2 ? k.b : k.a); };
    colour[c] = PlaneOf(p, channel(p[0].color), channel(p[1].color), channel(p[2].color), area);
  }
  auto tintAt = [&](double x, double y) {
    if (oneColour) return pixel::Tint::Of(p[0].color);
    return pixel::Tint::Of({static_cast<float>(colour[0].At(x, y, origin)), static_cast<float>(colour[1].At(x, y, origin)),
                            static_cast<float>(colour[2].At(x, y, origin)), static_cast<float>(colour[3].At(x, y, origin))});
  };
  const pixel::Tint tint = tintAt(0, 0);
  // Grown but never shrunk, to the clip's width, which bounds the span of each row.
  row.resize(std::max<std::size_t>(row.size(), static_cast<std::size_t>(clip.x1 - clip.x0)));

  for (int y = ys.begin; y < ys.end; ++y) {
    const double centre = y + 0.5;
    const double longSide = Crossing(p[0], p[2], centre);
    // The short side bends at the middle corner: rows above it follow p0–p1, the rest p1–p2.
    const double shortSide = centre < p[1].position.y ? Crossing(p[0], p[1], centre) : Crossing(p[1], p[2], centre);
    // The middle corner may lie left or right of the long side, so the two crossings are put in
    // order first.
    const PixelSpan xs = PixelSpan::Covered(std::min(longSide, shortSide), std::max(longSide, shortSide), clip.x0, clip.x1);
    if (xs.IsEmpty()) continue;
    const int count = xs.end - xs.begin;
    std::uint32_t* dst = target.Row(y) + xs.begin;
    const double firstCentre = xs.begin + 0.5;
    if (!picture) {
      if (oneColour) {
        pixel::FillSpan(dst, count, tint.Colour());
      } else {
        for (int k = 0; k < count; ++k) dst[k] = pixel::Over(tintAt(firstCentre + k, centre).Colour(), dst[k]);
      }
      continue;
    }
    // Texel positions stay within the picture's part the corners name, so 16.16 steps cannot overflow.
    auto fixed = [](double texels) { return static_cast<std::int64_t>(std::llround(texels * kFixedOne)); };
    std::int64_t tu = fixed(u.At(firstCentre, centre, origin)), tv = fixed(v.At(firstCentre, centre, origin));
    const std::int64_t du = fixed(u.perX), dv = fixed(v.perX);
    const std::int64_t lastX = picture->width - 1, lastY = picture->height - 1;
    for (int k = 0; k < count; ++k, tu += du, tv += dv) {
      // The shift rounds down, also below zero: 2.75 texels is 180224 and gives texel 2, while
      // −0.5 gives −1, which the clamp brings to 0. The clamp also catches rounding that carries a
      // step past the last texel.
      const auto tx = std::clamp<std::int64_t>(tu >> 16, 0, lastX), ty = std::clamp<std::int64_t>(tv >> 16, 0, lastY);
      row[k] = picture->Row(static_cast<int>(ty))[tx];
    }
    if (oneColour) {
      pixel::BlendSpan(dst, row.data(), count, tint);
    } else {
      for (int k = 0; k < count; ++k) dst[k] = pixel::Over(pixel::Modulate(row[k], tintAt(firstCentre + k, centre)), dst[k]);
    }
  }
}

}  // namespace engine
