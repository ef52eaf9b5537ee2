/*
 * Draws badges and icons from a few shapes, with later shapes covering earlier ones. PaintBadge
 * lays down a gradient disc and a pale rim that all marks share, then one mark on top; PaintIcon
 * has no common base, so each case paints its whole picture. Both hold no state and take position
 * and size from the pen alone. Heart, Flame and Gear hold the shapes that need a loop or are built
 * from parts.
 */
#include "ui/art/icon_painter.h"

#include <cmath>
#include <vector>

#include "ui/art/trophy_painter.h"

using engine::Color;

namespace {

const Color kAccent = Color::Hex(0xffc65c);
const Color kWhite = Color::White();
// Stands in for the background where a shape needs a hole, such as the gear's hub: it is painted
// over, not cut out.
const Color kNight = Color::Hex(0x2a2563);

struct BadgeColors {
  unsigned light, deep;
};

BadgeColors ColorsOf(BadgeMark mark) {
  switch (mark) {
    case BadgeMark::New: return {0x6fe39a, 0x25a35c};
    case BadgeMark::Hot: return {0xff9a5c, 0xe8434f};
    case BadgeMark::Premium: return {0xc79bff, 0x7a4fd6};
    // Star, Note and Alert share this pair, and so would a new mark without a case of its own.
    default: return {0x6c55c8, 0x4a3a9a};
  }
}

// The classic heart curve as one polygon, so a gradient runs over it without seams.
void Heart(const Pen& pen, float cx, float cy, float s, Pen::Paint paint) {
  // The loop stops one step short of the full turn, so the first point is not repeated at the end.
  constexpr int kSteps = 48;
  constexpr float kPi = 3.14159265f;
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kSteps; ++i) {
    const float t = 2 * kPi * i / kSteps;
    // The sine is negative for half the turn. std::pow accepts that only because the exponent is a
    // whole number; a fractional one would give NaN.
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve is up to 32 wide, so s = 84 gives about 79 units. Its y axis points up and the
    // pen's down, hence the minus: with cy = 52 the notch (y = 5) lands near 39.6 and the lower
    // tip (y = -17) at 94.
    points.push_back(pen.At(cx + x * s / 34, cy - y * s / 34));
  }
  // The points have already been through pen.At, so they go straight to the picture; scaling them
  // again would misplace the heart.
  pen.picture().FillPolygon(points, paint);
}

void Flame(const Pen& pen, Color outer, Color inner) {
  pen.Circle(50, 60, 18, outer);
  pen.Polygon({{33, 58}, {50, 20}, {67, 58}}, outer);
  pen.Circle(50, 64, 9, inner);
  pen.Polygon({{41, 63}, {50, 42}, {59, 63}}, inner);
}

void Gear(const Pen& pen) {
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    const float c = std::cos(a), s = std::sin(a);
    // The disc of radius 28 painted next covers the inner ends, leaving the teeth visible from 28
    // outwards.
    pen.Line(50 + c * 20, 50 + s * 20, 50 + c * 36, 50 + s * 36, 14, kWhite);
  }
  pen.Circle(50, 50, 28, kWhite);
  pen.Circle(50, 50, 11, kNight);
}

}  // namespace

void PaintBadge(const Pen& pen, BadgeMark mark) {
  const BadgeColors colors = ColorsOf(mark);
  pen.Circle(50, 50, 47, {Color::Hex(colors.light), Color::Hex(colors.deep)});
  pen.Ring(50, 50, 46, 3, Color::Hex(0xffffff, 0.5f));
  switch (mark) {
    case BadgeMark::Star:
      pen.Star(50, 52, 30, 13, kAccent);
      break;
    case BadgeMark::Note:
      pen.Ellipse(42, 64, 11, 8.5f, kAccent);
      pen.Line(51, 64, 51, 28, 4.5f, kAccent);
      pen.Line(51, 28, 66, 38, 4.5f, kAccent);
      break;
    case BadgeMark::Alert:
      pen.Line(50, 27, 50, 57, 8, kAccent);
      pen.Circle(50, 72, 5, kAccent);
      break;
    case BadgeMark::New:
      pen.Sparkle(50, 50, 30, kWhite);
      pen.Sparkle(72, 28, 9, Color::Hex(0xffffff, 0.85f));
      break;
    case BadgeMark::Hot:
      Flame(pen, Color::Hex(0xffe07a), kWhite);
      break;
    case BadgeMark::Premium:
      PaintGem(pen, 50, 52, 52, {Color::Hex(0xffffff), Color::Hex(0xffd0f0)});
      break;
  }
}

void PaintIcon(const Pen& pen, IconShape shape) {
  switch (shape) {
    case IconShape::Lock:
      // Angles 180 to 360 are the upper half of the circle. The two lines carry the shackle down
      // to y = 48, where the body, starting at 46, covers their ends.
      pen.Arc(50, 40, 18, 180, 360, 8, Color::Hex(0xd9d2ff));
      pen.Line(32, 40, 32, 48, 8, Color::Hex(0xd9d2ff));
      pen.Line(68, 40, 68, 48, 8, Color::Hex(0xd9d2ff));
      pen.Rect(22, 46, 56, 42, 10, {Color::Hex(0xffdc8c), Color::Hex(0xf0a332)});
      pen.Circle(50, 62, 6, Color::Hex(0x6b4415));
      pen.Line(50, 64, 50, 76, 5, Color::Hex(0x6b4415));
      break;
    case IconShape::Play:
      pen.Circle(50, 50, 46, {Color::Hex(0xffdc8c), Color::Hex(0xffb43f)});
      // The triangle reaches further right than left of 50 so that it looks centred: the mean of
      // its corners is (40 + 40 + 72) / 3, about 50.7.
      pen.Polygon({{40, 30}, {40, 70}, {72, 50}}, kWhite);
      break;
    case IconShape::Heart:
      Heart(pen, 50, 52, 84, {Color::Hex(0xff8fb8), Color::Hex(0xff4f86)});
      pen.Ellipse(33, 36, 6, 4, Color::Hex(0xffffff, 0.7f));
      break;
    case IconShape::HeartEmpty:
      Heart(pen, 50, 52, 84, Color::Hex(0xffffff, 0.55f));
      // A smaller dark heart over the pale one leaves only a rim, which reads as an outline.
      Heart(pen, 50, 51, 62, Color::Hex(0x2a2563, 0.85f));
      break;
    case IconShape::Gift:
      pen.Rect(16, 44, 68, 44, 6, {Color::Hex(0xff8fb8), Color::Hex(0xe8488f)});
      pen.Rect(12, 32, 76, 16, 5, Color::Hex(0xff9fc4));
      pen.Rect(44, 32, 12, 56, 2, kAccent);
      pen.Ellipse(40, 24, 11, 8, kAccent);
      pen.Ellipse(60, 24, 11, 8, kAccent);
      pen.Circle(50, 28, 5, Color::Hex(0xf0a332));
      break;
    case IconShape::Quest:
      pen.Rect(20, 14, 60, 76, 8, Color::Hex(0xf4f0ff));
      pen.Rect(36, 8, 28, 12, 5, kAccent);
      for (float y : {36.0f, 54.0f, 72.0f}) {
        pen.Line(30, y, 36, y + 5, 4, Color::Hex(0x3ec47a));
        pen.Line(36, y + 5, 44, y - 5, 4, Color::Hex(0x3ec47a));
        pen.Line(50, y, 70, y, 4, Color::Hex(0xb3a8d9));
      }
      break;
    case IconShape::Shop:
      // The handle goes first, as its ends at y = 36 must vanish behind the bag, which starts at
      // 34.
      pen.Arc(50, 36, 14, 180, 360, 6, kAccent);
      pen.Rect(18, 34, 64, 54, 10, {Color::Hex(0x8a6fe0), Color::Hex(0x5a3f8c)});
      PaintGem(pen, 50, 62, 30, kJewelBlue);
      break;
    case IconShape::Settings:
      Gear(pen);
      break;
    case IconShape::Back:
      pen.Line(30, 50, 74, 50, 10, kWhite);
      pen.Line(30, 50, 50, 30, 10, kWhite);
      pen.Line(30, 50, 50, 70, 10, kWhite);
      break;
    case IconShape::Advert:
      pen.Rect(10, 22, 80, 58, 12, {Color::Hex(0x6fe39a), Color::Hex(0x25a35c)});
      pen.Line(34, 88, 66, 88, 6, Color::Hex(0x25a35c));
      pen.Polygon({{42, 37}, {42, 65}, {64, 51}}, kWhite);
      break;
    case IconShape::Check:
      pen.Circle(50, 50, 46, {Color::Hex(0x6fe39a), Color::Hex(0x25a35c)});
      pen.Line(28, 52, 44, 67, 10, kWhite);
      pen.Line(44, 67, 72, 36, 10, kWhite);
      break;
    case IconShape::Clock:
      pen.Circle(50, 52, 42, kWhite);
      pen.Ring(50, 52, 42, 6, kAccent);
      pen.Line(50, 52, 50, 28, 6, kNight);
      pen.Line(50, 52, 66, 60, 6, kNight);
      pen.Circle(50, 52, 5, kAccent);
      pen.Rect(40, 2, 20, 9, 4, kAccent);
      break;
  }
}
