#pragma once
#include <optional>

// Where a player would press next in a round: the target tile of the row to clear,
// in window pixels, and its lane. None while the notes of the row before are still
// to sound, or while the row is not yet on the screen.
struct RowTarget {
  int row = -1;
  int x = 0, y = 0;
  int lane = 0;
};

std::optional<RowTarget> NextRowTarget(int windowWidth, int windowHeight);
