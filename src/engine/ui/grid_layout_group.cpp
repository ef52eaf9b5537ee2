/*
 * Places cells from scratch on each call and keeps no state between calls. Layout and
 * PreferredSize skip the same inactive children and share Columns, so the size reported matches
 * the cells filled.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void GridLayoutGroup::Layout() {
  const Transform& own = transform();
  Vec2 min = own.RectMin();
  Vec2 upperLeft{min.x + padding.left, min.y + own.size.y - padding.top};
  int columns = Columns();
  int index = 0;
  for (const auto& child : gameObject()->Children()) {
    if (!child->activeSelf()) continue;
    int column = index % columns, row = index / columns;
    ++index;
    Transform& t = child->transform();
    // In 3 columns the fifth active child (index 4) gets column 1, row 1; with cells of 100 and
    // gaps of 10 it starts 110 right of and 110 below the first.
    Vec2 cellTopLeft{upperLeft.x + column * (cellSize.x + spacing.x), upperLeft.y - row * (cellSize.y + spacing.y)};
    t.size = cellSize;
    t.localPosition = {cellTopLeft.x + t.pivot.x * cellSize.x, cellTopLeft.y - (1 - t.pivot.y) * cellSize.y};
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int columns = Columns();
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and none give 0.
  int rows = (ActiveChildCount() + columns - 1) / columns;
  auto span = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
  return {padding.left + padding.right + span(columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

int GridLayoutGroup::Columns() const { return std::max(constraintCount, 1); }

int GridLayoutGroup::ActiveChildCount() const {
  const auto& children = gameObject()->Children();
  auto active = [](const auto& child) { return child->activeSelf(); };
  return static_cast<int>(std::count_if(children.begin(), children.end(), active));
}

}  // namespace engine
