#pragma once
#include <string>
#include <vector>

#include "tools/chart_rules.h"

namespace tools {

// One tile of a score: `rows` board rows long, its time cut into equal steps.
// Each step lists the keys (MIDI numbers) that start there; an empty step
// starts nothing and lets the notes before it ring on.
struct ScoreTile {
  int rows = 1;
  bool isDouble = false;
  std::vector<std::vector<int>> steps;
  int line = 0;  // where the tile is written, for messages
};

// A song as its author writes it: a title, tempos and the tiles in play order.
// Tiles follow one another without gaps, so every row of the board is a tile.
struct Score {
  std::string title;
  std::string composer;
  TempoPair bpm;
  TempoPair ppq;
  std::vector<ScoreTile> tiles;

  int Rows() const;
};

}  // namespace tools
