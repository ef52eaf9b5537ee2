#pragma once
#include "ui/art/pen.h"

// The round's rewards, each in a box of 100 x 100 pen units: stars and crowns
// lit or still to earn, and the jewel.
void PaintStar(const Pen& pen, bool lit);
void PaintCrown(const Pen& pen, bool lit);

struct GemColors {
  engine::Color light, deep;
};
inline constexpr GemColors kJewelBlue{engine::Color::Hex(0xa6f4ff), engine::Color::Hex(0x3a78ff)};
inline constexpr GemColors kJewelPink{engine::Color::Hex(0xffd0e6), engine::Color::Hex(0xe8488f)};

// A cut gem centred on (cx, cy), `size` units wide.
void PaintGem(const Pen& pen, float cx, float cy, float size, GemColors colors);
