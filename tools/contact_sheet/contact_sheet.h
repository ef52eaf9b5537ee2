#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/picture.h"

// A large picture that smaller ones are laid onto, left to right in rows.
class ContactSheet {
 public:
  ContactSheet(int width, engine::Color background);

  // Places the picture at the cursor (starting a new row when it does not fit)
  // and moves the cursor past it.
  void Place(const engine::Picture& picture);
  // Lays one picture over another already placed, at an offset from that one's corner.
  void Overlay(const engine::Picture& picture, int x, int y);
  // Ends the row; a gap before the next one.
  void NewRow(int gap = 24);
  int LastX() const { return lastX_; }
  int LastY() const { return lastY_; }

  int width() const { return width_; }
  int height() const { return static_cast<int>(rows_.size()); }
  // 0xRRGGBBAA, row by row.
  std::vector<std::uint32_t> Pixels() const;

 private:
  void Blit(const engine::Picture& picture, int x, int y);

  int width_;
  engine::Color background_;
  std::vector<std::vector<engine::Color>> rows_;
  int x_ = 0, y_ = 0, rowHeight_ = 0;
  int lastX_ = 0, lastY_ = 0;
};
