/*
 * Paints the night skies that fill a whole picture, from back to front. Each painter sets its
 * pen's units to the picture's own pixel size, so coordinates are pixels and sizes are given as
 * fractions of the width or height. The tier background layers gradient, glow, stars, moon,
 * twinkles and lanes, with colours and star count taken from a table row per tier.
 */
#include "ui/art/backdrop_painter.h"

#include <algorithm>
#include <cstdint>

#include "ui/art/pen.h"

using engine::Color;

namespace {

struct Sky {
  unsigned top, bottom, glow;
  int stars;
};

// Indexed by tier, so the rows must stay in tier order.
constexpr Sky kSkies[kTierBackgroundCount] = {
    {0x161a45, 0x3d2f7a, 0x6f5ad6, 26},
    {0x24185a, 0x7a3d9a, 0xd36fcf, 36},
    {0x2c1f6b, 0xd7717f, 0xffc27a, 46},
};

void Lanes(const Pen& pen, float w, float h) {
  // Three lines at the quarter marks separate four lanes. They are 2 pixels wide at a width of 480
  // and never thinner than 1.
  for (int lane = 1; lane < 4; ++lane) {
    pen.Line(lane * w / 4, 0, lane * w / 4, h, std::max(1.0f, w / 240), Color::Hex(0xffffff, 0.14f));
  }
}

// The same sky every run: stars placed by a fixed little generator.
void Stars(const Pen& pen, float w, float h, int count, float brightness) {
  // The seed restarts on each call and every star draws four numbers in a fixed order: x, y,
  // radius, alpha. An extra draw would move all the stars after it.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and
    // below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    const float x = next() * w, y = next() * h * 0.75f, r = (0.6f + next() * 1.6f) * w / 360;
    const float a = brightness * (0.35f + 0.65f * next());
    // Every sixth star is a twinkle: of 26 stars, numbers 0, 6, 12, 18 and 24.
    if (i % 6 == 0) {
      pen.Sparkle(x, y, r * 3.2f, Color::Hex(0xffffff, a));
    } else {
      pen.Circle(x, y, r, Color::Hex(0xffffff, a));
    }
  }
}

}  // namespace

void PaintSky(engine::Picture& picture) {
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  Pen(picture, {w, h}).Rect(0, 0, w, h, 0, {Color::Hex(0x1d1f4a), Color::Hex(0x5a3f8c)});
}

void PaintBackdrop(engine::Picture& picture) {
  PaintSky(picture);
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  Lanes(Pen(picture, {w, h}), w, h);
}

void PaintTierBackground(engine::Picture& picture, int tier) {
  // Tiers outside the table take the nearest row.
  const Sky& sky = kSkies[std::clamp(tier, 0, kTierBackgroundCount - 1)];
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  Pen pen(picture, {w, h});
  pen.Rect(0, 0, w, h, 0, {Color::Hex(sky.top), Color::Hex(sky.bottom)});
  // A soft glow rising from the horizon, brighter at each tier.
  for (int i = 0; i < 4; ++i) {
    // Radii of 0.9, 0.72, 0.54 and 0.36 of the width overlap, so the glow builds up towards the
    // middle of the bottom edge.
    const float r = w * (0.9f - i * 0.18f);
    pen.Ellipse(w / 2, h * 1.02f, r, r * 0.55f, Color::Hex(sky.glow, 0.10f + 0.04f * tier));
  }
  // Stars fade as dawn nears: brightness 1.0, 0.8, then 0.6.
  Stars(pen, w, h, sky.stars, 1.0f - 0.2f * tier);
  if (tier >= 1) {  // a crescent moon
    const float mx = w * 0.78f, my = h * 0.12f, mr = w * 0.07f;
    pen.Circle(mx, my, mr * 1.8f, Color::Hex(0xfff3c4, 0.04f));
    pen.Circle(mx, my, mr * 1.4f, Color::Hex(0xfff3c4, 0.05f));
    pen.Circle(mx, my, mr, Color::Hex(0xfff3c4));
    // A disc in the sky's top colour covers the moon's upper right and leaves the crescent; it
    // must come after the moon.
    pen.Circle(mx + mr * 0.45f, my - mr * 0.25f, mr * 0.85f, Color::Hex(sky.top));
  }
  if (tier >= 2) {  // the first light: a few bright twinkles low in the sky
    pen.Sparkle(w * 0.2f, h * 0.42f, w * 0.03f, Color::Hex(0xfff3c4, 0.9f));
    pen.Sparkle(w * 0.72f, h * 0.5f, w * 0.022f, Color::Hex(0xfff3c4, 0.8f));
    pen.Sparkle(w * 0.45f, h * 0.33f, w * 0.016f, Color::Hex(0xffffff, 0.8f));
  }
  Lanes(pen, w, h);
}
