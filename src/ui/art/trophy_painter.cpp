/*
 * Paints stars, crowns and gems as stacks of flat shapes, later ones covering parts of earlier
 * ones. The lit and unlit forms take about the same place in the box, so one can stand in for the
 * other.
 */
#include "ui/art/trophy_painter.h"

using engine::Color;
using engine::Vec2;

namespace {

const Color kGoldLight = Color::Hex(0xffe88a);
const Color kGold = Color::Hex(0xffb52e);
const Color kGoldDeep = Color::Hex(0xd9821a);
const Color kUnlit = Color::Hex(0x2a2458, 0.55f);
const Color kUnlitEdge = Color::Hex(0xb7a8ff, 0.45f);

}  // namespace

void PaintStar(const Pen& pen, bool lit) {
  if (!lit) {
    // The smaller star on top leaves an edge about 7 units wide at the points.
    pen.Star(50, 53, 46, 21, kUnlitEdge);
    pen.Star(50, 53, 39, 17.5f, kUnlit);
    return;
  }
  // The deep star sits 3 units lower, so it shows as a shadow under the bright one.
  pen.Star(50, 55, 47, 22, kGoldDeep);
  pen.Star(50, 52, 46, 21, {kGoldLight, kGold});
  pen.Star(50, 50, 24, 11, Color::Hex(0xffffff, 0.28f));
  pen.Ellipse(36, 33, 5, 3.2f, Color::Hex(0xffffff, 0.8f));
}

void PaintCrown(const Pen& pen, bool lit) {
  const Color body = lit ? kGold : kUnlit;
  const Color light = lit ? kGoldLight : kUnlit;
  const Color band = lit ? kGoldDeep : kUnlitEdge;
  // Three points with a ball on each, over a band.
  pen.Polygon({{10, 76}, {8, 30}, {30, 50}, {50, 22}, {70, 50}, {92, 30}, {90, 76}}, {light, body});
  for (Vec2 tip : {Vec2{8, 28}, Vec2{50, 19}, Vec2{92, 28}}) pen.Circle(tip.x, tip.y, 6, light);
  pen.Rect(9, 72, 82, 16, 5, band);
  if (lit) {
    pen.Circle(50, 80, 4.5f, Color::Hex(0xff5a8a));
    pen.Circle(30, 80, 3.5f, Color::Hex(0x5ad1ff));
    pen.Circle(70, 80, 3.5f, Color::Hex(0x5ad1ff));
    pen.Polygon({{20, 62}, {22, 42}, {32, 54}}, Color::Hex(0xffffff, 0.35f));
  } else {
    // A dark layer over the band dims its light edge colour.
    pen.Rect(9, 72, 82, 16, 5, Color::Hex(0x2a2458, 0.35f));
  }
}

void PaintGem(const Pen& pen, float cx, float cy, float size, GemColors colors) {
  // With size 100 and the centre at 0, the flat top lies at -38, the girdle at -10 and the tip at
  // 45; half the width is 50.
  const float h = size * 0.5f, top = cy - size * 0.38f, girdle = cy - size * 0.1f, tip = cy + size * 0.45f;
  pen.Polygon({{cx, tip}, {cx - h, girdle}, {cx - h * 0.55f, top}, {cx + h * 0.55f, top}, {cx + h, girdle}},
              {colors.light, colors.deep});
  pen.Polygon({{cx - h * 0.55f, top}, {cx + h * 0.55f, top}, {cx + h, girdle}, {cx - h, girdle}},
              Color::Hex(0xffffff, 0.38f));
  pen.Polygon({{cx - h * 0.3f, girdle}, {cx + h * 0.3f, girdle}, {cx, tip}}, Color::Hex(0xffffff, 0.22f));
  pen.Circle(cx - h * 0.35f, top + size * 0.1f, size * 0.05f, Color::Hex(0xffffff, 0.9f));
}
