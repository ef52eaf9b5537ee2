/*
 * Paints a skin card from back to front: gradient background, halo and twinkles, border, then the
 * companion with shoulders. Two pens share the picture, one fitted to the whole card and one to a
 * square at its lower edge.
 */
#include "ui/art/skin_card_painter.h"

#include <algorithm>

#include "ui/art/companion_painter.h"
#include "ui/art/pen.h"

using engine::Color;
using engine::Vec2;

void PaintSkinCard(engine::Picture& picture, const SkinLook& look) {
  const Vec2 size{static_cast<float>(picture.width()), static_cast<float>(picture.height())};
  const float radius = std::min(size.x, size.y) * 0.14f;
  picture.FillRoundedRect({0, 0}, size, radius, {art::Lighter(look.top, 0.1f), look.bottom});
  // A halo behind the character and a few twinkles around it.
  Pen card(picture, {100, 100});
  card.Circle(50, 50, 42, Color::Hex(0xffffff, 0.10f));
  card.Circle(50, 50, 32, Color::Hex(0xffffff, 0.10f));
  card.Sparkle(16, 18, 5, Color::Hex(0xffffff, 0.75f));
  card.Sparkle(86, 30, 3.5f, Color::Hex(0xffffff, 0.6f));
  card.Sparkle(82, 84, 4, Color::Hex(0xffffff, 0.5f));
  // The frame is inset by 1.5 pixels, with the radius reduced to match. Its width grows with the
  // card, from at least 2 pixels to 5 at 400 wide.
  picture.StrokeRoundedRect({1.5f, 1.5f}, size - Vec2{3, 3}, radius - 1.5f, std::max(2.0f, size.x / 80),
                            Color::Hex(0xffffff, 0.35f));
  // The character stands on the card's lower edge.
  const float side = std::min(size.x, size.y) * 0.9f;
  // A 300 x 400 card gives side 270 and a corner at (15, 130).
  Pen character(picture, {(size.x - side) / 2, size.y - side}, {side, side}, {100, 100});
  PaintCompanion(character, look.voice, true);
}
