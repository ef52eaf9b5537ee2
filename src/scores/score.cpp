/*
 * Adds up the tile lengths to give a song's length in board rows; a score without tiles has 0.
 */
#include "scores/score.h"

namespace tools {

int Score::Rows() const {
  int rows = 0;
  for (const ScoreTile& tile : tiles) rows += tile.rows;
  return rows;
}

}  // namespace tools
