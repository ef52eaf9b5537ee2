/*
 * Builds one tall picture out of smaller ones, moving a cursor left to right and starting a new
 * row when the next picture would cross the right margin. Place blends at the cursor and remembers
 * that corner; Overlay draws relative to it and leaves the cursor and row height alone, so it must
 * follow the Place it belongs to. Rows are added as pictures need them, so the height grows while
 * the width stays fixed.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 16;

std::uint32_t Pack(engine::Color c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbour's bits; 0.5
  // gives 127.5, which rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 255u;
}

}  // namespace

ContactSheet::ContactSheet(int width, engine::Color background)
    : width_(width), background_(background), x_(kMargin), y_(kMargin) {}

void ContactSheet::Place(const engine::Picture& picture) {
  // The first test keeps a picture wider than the sheet at the start of its row instead of opening
  // an empty one; Blit then crops it at the right edge.
  if (x_ > kMargin && x_ + picture.width() > width_ - kMargin) NewRow(kMargin);
  Blit(picture, x_, y_);
  lastX_ = x_;
  lastY_ = y_;
  x_ += picture.width() + kMargin;
  rowHeight_ = std::max(rowHeight_, picture.height());
}

void ContactSheet::Overlay(const engine::Picture& picture, int x, int y) { Blit(picture, lastX_ + x, lastY_ + y); }

void ContactSheet::NewRow(int gap) {
  y_ += rowHeight_ + gap;
  x_ = kMargin;
  // With the height back at 0, a second NewRow in succession adds just its gap.
  rowHeight_ = 0;
}

void ContactSheet::Blit(const engine::Picture& picture, int x0, int y0) {
  // Room for the bottom margin is added with the picture, so the last row of the sheet keeps its
  // border.
  const int bottom = y0 + picture.height() + kMargin;
  while (static_cast<int>(rows_.size()) < bottom) rows_.emplace_back(static_cast<std::size_t>(width_), background_);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width() && x0 + x < width_; ++x) {
      const engine::Color src = picture.At(x, y);
      engine::Color& dst = rows_[static_cast<std::size_t>(y0 + y)][static_cast<std::size_t>(x0 + x)];
      // Mixes by the source's alpha: at 0.25 the result is a quarter source and three quarters of
      // what was there. The result is stored as opaque.
      dst = {dst.r + (src.r - dst.r) * src.a, dst.g + (src.g - dst.g) * src.a, dst.b + (src.b - dst.b) * src.a, 1};
    }
  }
}

std::vector<std::uint32_t> ContactSheet::Pixels() const {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width_) * rows_.size());
  for (const auto& row : rows_) {
    for (const engine::Color& c : row) pixels.push_back(Pack(c));
  }
  return pixels;
}
