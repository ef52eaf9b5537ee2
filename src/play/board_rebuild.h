#pragma once

class GameManager;
class TileRow;

// What the continue and the pause do to the board: find the row to clear, put
// a resume row near it, and empty it so that it passes the cursor without score.
namespace board_rebuild {

// The row to clear. When the cursor has run past the rows made so far (a long
// tile longer than the rows waiting above it was pressed), an empty row is made
// for it where it would stand, and row making carries on above it; the rows in
// between lie under the long tile and hold no tiles. Null without a board.
TileRow* RowToClear(GameManager& game);

// An empty row numbered 0 one row beneath `above`, drawn over the other rows.
TileRow* SpawnRowBeneath(GameManager& game, const TileRow& above);

// A row beneath `above` carrying the resume button, moved to the resume position.
TileRow* PlaceResumeRow(GameManager& game, const TileRow& above);

// Every tile becomes an invisible non-target and the row has nothing left to touch.
void EmptyRow(TileRow& row);

// The row whose start or resume button shows, or null.
TileRow* RowWithStartButton(const GameManager& game);

// The middle of the row is below the top edge of the game canvas.
bool StandsOnScreen(const GameManager& game, const TileRow& row);

}  // namespace board_rebuild
