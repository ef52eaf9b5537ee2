#pragma once
#include <optional>
#include <string>
#include <vector>

#include "scores/chart_rules.h"

namespace tools {

// One tile of a score: `rows` board rows long, its time cut into equal steps.
// Each step lists the keys (MIDI numbers) that start there; an empty step
// starts nothing and lets the notes before it ring on.
struct ScoreTile {
  int rows = 1;
  bool isDouble = false;
  bool strikesAgain = false;  // written "!": repeats on purpose the note held into it
  std::vector<std::vector<int>> steps;
  int line = 0;  // where the tile is written, for messages
  int column = 0;
};

// The bars a score is written in: `beats` beats of `beatRows` rows, after an
// upbeat of `upbeatRows` (0: the song starts on a bar line) and ending with a
// last bar of `lastBarRows` (a whole bar unless said).
struct Metre {
  int beats = 4;
  int beatRows = 1;
  int upbeatRows = 0;
  int lastBarRows = 0;
  int line = 0;

  int BarRows() const { return beats * beatRows; }
  int LastBarRows() const { return lastBarRows > 0 ? lastBarRows : BarRows(); }
};

// A `|` written between tiles, `row` rows into the song.
struct BarMark {
  int row = 0;
  int line = 0;
  int column = 0;
};

// A song as its author writes it: a title, tempos and the tiles in play order.
// Tiles follow one another without gaps, so every row of the board is a tile.
struct Score {
  std::string title;
  std::string composer;
  TempoPair bpm;
  TempoPair ppq;
  std::optional<Metre> metre;
  std::vector<ScoreTile> tiles;
  std::vector<BarMark> barMarks;

  int Rows() const;
};

}  // namespace tools
