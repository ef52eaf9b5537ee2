/*
 * Turns drawing calls in a painter's units into pixel calls on a picture. The constructor fixes
 * one scale and one origin; after that positions go through At and lengths through Len or scale_,
 * so shapes keep their proportions at any size. A Pen holds only a reference, so the picture has
 * to outlive it.
 */
#include "ui/art/pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

Vec2 Centred(Vec2 min, Vec2 size, Vec2 units, float scale) { return min + (size - units * scale) * 0.5f; }

// The smaller ratio wins, so the whole box fits: 100 x 100 units in a 200 x 100 region give scale
// 1, and Centred then moves the origin 50 to the right. Neither side of units may be zero.
float Fit(Vec2 size, Vec2 units) { return std::min(size.x / units.x, size.y / units.y); }

}  // namespace

// Fit is worked out twice because origin_ is declared, and so initialised, before scale_; using
// scale_ for the origin would read an unset value.
Pen::Pen(engine::Picture& picture, Vec2 min, Vec2 size, Vec2 units)
    : picture_(picture), origin_(Centred(min, size, units, Fit(size, units))), scale_(Fit(size, units)) {}

Pen::Pen(engine::Picture& picture, Vec2 units)
    : Pen(picture, {0, 0}, {static_cast<float>(picture.width()), static_cast<float>(picture.height())}, units) {}

void Pen::Rect(float x, float y, float w, float h, float radius, Paint paint) const {
  picture_.FillRoundedRect(At(x, y), Vec2{w, h} * scale_, Len(radius), paint);
}

void Pen::RectOutline(float x, float y, float w, float h, float radius, float width, Paint paint) const {
  picture_.StrokeRoundedRect(At(x, y), Vec2{w, h} * scale_, Len(radius), Len(width), paint);
}

void Pen::Ellipse(float cx, float cy, float rx, float ry, Paint paint) const {
  picture_.FillEllipse(At(cx, cy), Vec2{rx, ry} * scale_, paint);
}

void Pen::Ring(float cx, float cy, float r, float width, Paint paint) const {
  // A square whose corner radius is half its side is a circle.
  picture_.StrokeRoundedRect(At(cx - r, cy - r), Vec2{2 * r, 2 * r} * scale_, Len(r), Len(width), paint);
}

void Pen::Line(float x0, float y0, float x1, float y1, float width, Paint paint) const {
  picture_.StrokeLine(At(x0, y0), At(x1, y1), Len(width), paint);
}

void Pen::Polygon(std::initializer_list<Vec2> points, Paint paint) const {
  std::vector<Vec2> scaled;
  scaled.reserve(points.size());
  for (Vec2 p : points) scaled.push_back(At(p.x, p.y));
  picture_.FillPolygon(scaled, paint);
}

void Pen::Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float width, Paint paint) const {
  // One polygon band rather than many strokes, so a translucent arc has no darker joints.
  const int steps = std::max(6, static_cast<int>(std::abs(toDegrees - fromDegrees) / 6));
  std::vector<Vec2> band;
  band.reserve(2 * static_cast<std::size_t>(steps) + 2);
  for (int pass = 0; pass < 2; ++pass) {
    const float radius = pass == 0 ? r + width / 2 : r - width / 2;
    for (int i = 0; i <= steps; ++i) {
      // The outer edge runs forwards and the inner one back, so the outline closes without
      // crossing itself.
      const int k = pass == 0 ? i : steps - i;
      const float a = (fromDegrees + (toDegrees - fromDegrees) * k / steps) * kPi / 180;
      band.push_back(At(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
  }
  picture_.FillPolygon(band, paint);
  // Round caps.
  for (float degrees : {fromDegrees, toDegrees}) {
    const float a = degrees * kPi / 180;
    Circle(cx + r * std::cos(a), cy + r * std::sin(a), width / 2, paint);
  }
}

void Pen::Star(float cx, float cy, float outer, float inner, Paint paint) const {
  picture_.FillStar(At(cx, cy), Len(outer), Len(inner), paint);
}

void Pen::Sparkle(float cx, float cy, float r, Paint paint) const {
  const float w = r * 0.28f;
  Polygon({{cx, cy - r}, {cx + w, cy - w}, {cx + r, cy}, {cx + w, cy + w}, {cx, cy + r}, {cx - w, cy + w},
           {cx - r, cy}, {cx - w, cy - w}},
          paint);
}

namespace art {

// Gives a at t = 0 and b at t = 1, with no clamping outside that range. Alpha is mixed too.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace art
