#pragma once
#include <initializer_list>

#include "engine/base/math.h"
#include "engine/render/picture.h"

// Draws into a region of a picture in the painter's own units: a box of `units`
// is scaled uniformly into the region and centred, so each painter is written
// once for every size.
class Pen {
 public:
  using Paint = engine::Picture::Paint;

  Pen(engine::Picture& picture, engine::Vec2 min, engine::Vec2 size, engine::Vec2 units);
  // The whole picture.
  Pen(engine::Picture& picture, engine::Vec2 units);

  engine::Vec2 At(float x, float y) const { return origin_ + engine::Vec2{x, y} * scale_; }
  float Len(float units) const { return units * scale_; }
  engine::Picture& picture() const { return picture_; }

  void Rect(float x, float y, float w, float h, float radius, Paint paint) const;
  void RectOutline(float x, float y, float w, float h, float radius, float width, Paint paint) const;
  void Ellipse(float cx, float cy, float rx, float ry, Paint paint) const;
  void Circle(float cx, float cy, float r, Paint paint) const { Ellipse(cx, cy, r, r, paint); }
  void Ring(float cx, float cy, float r, float width, Paint paint) const;
  void Line(float x0, float y0, float x1, float y1, float width, Paint paint) const;
  void Polygon(std::initializer_list<engine::Vec2> points, Paint paint) const;
  // An arc of a circle, clockwise on screen from `fromDegrees` (0 = right, 90 = down).
  void Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float width, Paint paint) const;
  void Star(float cx, float cy, float outer, float inner, Paint paint) const;
  // A four-pointed twinkle.
  void Sparkle(float cx, float cy, float r, Paint paint) const;

 private:
  engine::Picture& picture_;
  engine::Vec2 origin_;
  float scale_;
};

namespace art {

engine::Color Mix(engine::Color a, engine::Color b, float t);
inline engine::Color Lighter(engine::Color c, float t) { return Mix(c, engine::Color::White(), t); }
inline engine::Color Darker(engine::Color c, float t) { return Mix(c, engine::Color::Hex(0x1a1030), t); }
inline engine::Color Alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace art
