/*
 * Draws the board's tile and lane pictures with pens that count in units instead of pixels. Bodies
 * come first, then light, rims and figures, since later shapes cover earlier ones. Except for the
 * track, the painters work in a width of 100 units and a height that follows the picture, with y
 * running downwards, so parts near the bottom are placed from the height.
 */
#include "ui/art/tile_painter.h"

#include <algorithm>

#include "ui/art/companion_painter.h"
#include "ui/art/pen.h"
#include "ui/art/trophy_painter.h"

using engine::Color;
using engine::Picture;
using art::Alpha;
using art::Lighter;

namespace {

// A pen 100 units wide, as tall as the picture's proportions make it.
struct TilePen {
  // One unit is a hundredth of the width: a picture of 200 by 500 pixels is 250 units high. The
  // height is declared before the pen because members are initialised in that order and the pen
  // needs it.
  explicit TilePen(Picture& picture)
      : height(100.0f * static_cast<float>(picture.height()) / static_cast<float>(picture.width())),
        pen(picture, {100, height}) {}
  float height;
  Pen pen;
};

constexpr float kInset = 3;  // the gap between neighbouring lanes
constexpr float kRadius = 12;

void Body(const Pen& pen, float h, Pen::Paint paint) {
  pen.Rect(kInset, kInset, 100 - 2 * kInset, h - 2 * kInset, kRadius, paint);
}

void Rim(const Pen& pen, float h, Color color) {
  // The outline's rectangle lies 1.5 units inside the body's and its radius is smaller by as much,
  // so their corners share a centre.
  pen.RectOutline(kInset + 1.5f, kInset + 1.5f, 100 - 2 * kInset - 3, h - 2 * kInset - 3, kRadius - 1.5f, 2.2f, color);
}

// A small round plate with the companion's face, `size` units across.
void FacePlate(const Pen& pen, float cx, float cy, float size, int voice) {
  pen.Circle(cx, cy, size * 0.5f, Color::Hex(0xffffff, 0.16f));
  // A plate of 58 units gets a face of about 50, set slightly above the plate's middle.
  const float face = size * 0.86f;
  // The face painter draws in 100 units; a sub-pen maps those onto the plate.
  const engine::Vec2 min = pen.At(cx - face / 2, cy - face / 2 - face * 0.05f);
  Pen inner(pen.picture(), min, engine::Vec2{face, face} * pen.Len(1), {100, 100});
  PaintCompanion(inner, voice, false);
}

}  // namespace

void PaintSingleTile(Picture& picture, const SkinLook& look) {
  TilePen t(picture);
  const Pen& pen = t.pen;
  Body(pen, t.height, {look.top, look.bottom});
  // The strip of light takes 12% of the height, at most 22 units: 18 on a tile of 150, 22 from
  // about 184 up.
  pen.Rect(kInset + 8, kInset + 6, 100 - 2 * kInset - 16, std::min(22.0f, t.height * 0.12f), 8,
           Color::Hex(0xffffff, 0.12f));
  // A bright rim keeps even the darkest skins clear of the night background.
  Rim(pen, t.height, Alpha(Lighter(look.top, 0.6f), 0.9f));
  FacePlate(pen, 50, t.height * 0.66f, 58, look.voice);
  pen.Sparkle(20, 20, 6, Color::Hex(0xffffff, 0.7f));
}

void PaintWrongCell(Picture& picture) {
  TilePen t(picture);
  const Pen& pen = t.pen;
  Body(pen, t.height, {Color::Hex(0xffffff), Color::Hex(0xb8b8b8)});
  pen.Rect(kInset + 8, kInset + 6, 100 - 2 * kInset - 16, std::min(22.0f, t.height * 0.12f), 8,
           Color::Hex(0xffffff, 0.3f));
  Rim(pen, t.height, Color::Hex(0xffffff));
  // A cross where the finger landed, dark against the tinted body.
  const float cy = t.height * 0.55f, arm = 18;
  const Color mark = Color::Hex(0x3a3a3a, 0.85f);
  pen.Line(50 - arm, cy - arm, 50 + arm, cy + arm, 9, mark);
  pen.Line(50 - arm, cy + arm, 50 + arm, cy - arm, 9, mark);
}

void PaintLongTile(Picture& picture, const SkinLook& look) {
  TilePen t(picture);
  const Pen& pen = t.pen;
  Body(pen, t.height, {Alpha(look.top, 0.35f), look.bottom});
  Rim(pen, t.height, Alpha(Lighter(look.top, 0.6f), 0.75f));
  // On a tile 300 units high the head's centre is at 253 and its circle ends at 289, inside the
  // body's end at 297. Below 100 units the centre stays 3 units under the middle.
  const float head = std::min(50.0f, t.height / 2);
  pen.Circle(50, t.height - head - kInset + 6, 36, Alpha(look.top, 0.9f));
  pen.Ring(50, t.height - head - kInset + 6, 36, 3, Alpha(look.glow, 0.6f));
  FacePlate(pen, 50, t.height - head - kInset + 6, 56, look.voice);
}

void PaintLongTileTrack(Picture& picture, const SkinLook& look) {
  const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
  // One unit is one pixel here, and the dots follow the width: a track 20 wide and 100 high has
  // them at 10, 50 and 90.
  Pen pen(picture, {w, h});
  pen.Rect(w * 0.35f, 0, w * 0.3f, h, w * 0.15f, Alpha(look.glow, 0.35f));
  for (float y = w * 0.5f; y < h; y += w * 2) pen.Circle(w * 0.5f, y, w * 0.32f, look.glow);
}

void PaintEmptyLane(Picture& picture, int pictureSet) {
  TilePen t(picture);
  const Pen& pen = t.pen;
  const Color tint = pictureSet == 0 ? Color::Hex(0xc9c2ff) : Color::Hex(0xffd2b8);
  Body(pen, t.height, {Alpha(tint, 0.05f), Alpha(tint, 0.11f)});
  Rim(pen, t.height, Alpha(tint, 0.16f));
  pen.Circle(50, t.height / 2, 2.5f, Alpha(tint, 0.25f));
}

void PaintBonusTile(Picture& picture, int pictureSet) {
  TilePen t(picture);
  const Pen& pen = t.pen;
  const bool night = pictureSet == 0;
  const Color top = night ? Color::Hex(0xffe07a) : Color::Hex(0xffc2d8);
  const Color bottom = night ? Color::Hex(0xf29a1f) : Color::Hex(0xf2779f);
  Body(pen, t.height, {top, bottom});
  Rim(pen, t.height, Color::Hex(0xffffff, 0.6f));
  const float cy = t.height / 2;
  pen.Circle(50, cy, 34, Color::Hex(0xffffff, 0.25f));
  PaintGem(pen, 50, cy + 2, 48, night ? kJewelBlue : kJewelPink);
  // The sparkles are placed from the middle, so they keep their distance to the gem on tiles of
  // other heights.
  pen.Sparkle(24, cy - 30, 7, Color::White());
  pen.Sparkle(78, cy + 28, 5, Color::White());
  pen.Sparkle(76, cy - 36, 4, Color::Hex(0xffffff, 0.8f));
}
