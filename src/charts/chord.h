#pragma once
#include <utility>
#include <vector>

#include "charts/note.h"

// The notes that one tile plays when it is touched.
struct Chord {
  std::vector<Note> Notes;  // in chart order; may be empty
  int SizeOfTile = 1;       // rows: 1 for an ordinary tile, 2 or more for a long one
  int Row = 0;              // the lane, 0 to 3 from the left

  void SetData(std::vector<Note> notes, int sizeOfTile, int row) {
    Notes = std::move(notes);
    SizeOfTile = sizeOfTile;
    Row = row;
  }
};
