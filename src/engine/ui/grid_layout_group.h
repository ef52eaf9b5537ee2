#pragma once
#include "engine/base/math.h"
#include "engine/core/component.h"

namespace engine {

// Places the active children in cells, row by row from the upper-left corner of
// the object's rectangle, and sizes them to the cell. It lays out when enabled
// and again every frame (one cheap pass over the children), so added, removed,
// shown, hidden or reordered children settle by the next draw; call Layout()
// to see the result within the same frame.
class GridLayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Padding padding;
  int constraintCount = 1;  // columns; below 1 reads as 1

  void Layout();
  // The size that holds every active child with the padding around: what a
  // scrolled content should be given.
  Vec2 PreferredSize() const;

 protected:
  void OnEnable() override { Layout(); }
  void Update() override { Layout(); }

 private:
  int Columns() const;
  int ActiveChildCount() const;
};

}  // namespace engine
