/*
 * Draws the shapes behind popups and buttons, each sized from the picture it is given. Later
 * shapes cover earlier ones, so a shadow comes before its body and a highlight after it. Outlines
 * are inset by at least half their thickness, which keeps them inside the picture.
 */
#include "ui/art/button_painter.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Picture;
using engine::Vec2;

namespace {

Vec2 SizeOf(const Picture& p) { return {static_cast<float>(p.width()), static_cast<float>(p.height())}; }

}  // namespace

void PaintPanel(Picture& p) {
  const Vec2 size = SizeOf(p);
  // Pictures under 160 high get a smaller corner: a height of 100 gives 25.
  float radius = std::min(40.0f, size.y / 4);
  p.FillRoundedRect({0, 0}, size, radius, {Color::Hex(0x3a3580), Color::Hex(0x2a2563)});
  p.StrokeRoundedRect({1.5f, 1.5f}, size - Vec2{3, 3}, radius - 1.5f, 3, Color::Hex(0xb7a8ff, 0.55f));
  // A soft glow along the top edge.
  p.FillRoundedRect({radius, 8}, {size.x - 2 * radius, 6}, 3, Color::Hex(0xffffff, 0.10f));
}

void PaintPill(Picture& p, bool primary) {
  const Vec2 size = SizeOf(p);
  float radius = size.y / 2;
  if (primary) {
    // Lip and body are equally high but the lip sits 4 lower, so only its bottom edge shows.
    p.FillRoundedRect({0, 4}, {size.x, size.y - 4}, radius, Color::Hex(0xb97a1f, 0.9f));  // shadow lip
    p.FillRoundedRect({0, 0}, {size.x, size.y - 4}, radius, {Color::Hex(0xffdc8c), Color::Hex(0xffb43f)});
    p.FillRoundedRect({radius * 0.6f, 5}, {size.x - radius * 1.2f, size.y * 0.22f}, size.y * 0.11f,
                      Color::Hex(0xffffff, 0.35f));
  } else {
    p.FillRoundedRect({0, 0}, size, radius, Color::Hex(0xffffff, 0.12f));
    p.StrokeRoundedRect({1.5f, 1.5f}, size - Vec2{3, 3}, radius - 1.5f, 3, Color::Hex(0xffffff, 0.55f));
  }
}

void PaintCloseButton(Picture& p) {
  const Vec2 size = SizeOf(p);
  Vec2 c = size * 0.5f;
  float r = std::min(size.x, size.y) / 2 - 2;
  p.FillCircle(c, r, Color::Hex(0xffffff, 0.16f));
  float arm = r * 0.42f;
  p.StrokeLine(c - Vec2{arm, arm}, c + Vec2{arm, arm}, r * 0.16f, Color::White());
  p.StrokeLine(c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, r * 0.16f, Color::White());
}

void PaintSpinner(Picture& p) {
  const Vec2 size = SizeOf(p);
  Vec2 c = size * 0.5f;
  float r = std::min(size.x, size.y) / 2;
  constexpr int kDots = 10;
  for (int i = 0; i < kDots; ++i) {
    // Dot 0 is at the top and the rest follow clockwise. Opacity falls from 1.0 there to 0.325 at
    // dot 9.
    float angle = 2 * 3.14159265f * i / kDots;
    Vec2 at = c + Vec2{std::sin(angle), -std::cos(angle)} * (r * 0.75f);
    float fade = 1 - static_cast<float>(i) / kDots;
    p.FillCircle(at, r * 0.11f, Color::Hex(0xffc65c, 0.25f + 0.75f * fade));
  }
}

void PaintRoundedWhite(Picture& p) {
  const Vec2 size = SizeOf(p);
  // Plain white lets an image's colour tint it, as the shop does for its plates and tags.
  p.FillRoundedRect({0, 0}, size, std::min(28.0f, size.y / 3), Color::White());
}

void PaintRing(Picture& p) {
  const Vec2 size = SizeOf(p);
  float r = std::min(size.x, size.y) / 2;
  // On a square picture this is a circle: at 120, r is 60, the inset side 108 and the radius 54,
  // exactly half of it.
  p.StrokeRoundedRect({r * 0.1f, r * 0.1f}, size - Vec2{r * 0.2f, r * 0.2f}, r * 0.9f, r * 0.16f,
                      Color::Hex(0xffc65c));
}
