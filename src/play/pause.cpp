/*
 * The model is stopped before the board is touched, so a round with no row to clear still pauses,
 * only without a resume button on it.
 */
#include "play/pause.h"

#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/tile_row.h"

void PauseRound(GameManager& game) {
  if (game.isBonusPlaying || !game.isPlaying) return;
  game.model().Pause();
  TileRow* row = board_rebuild::RowToClear(game);
  if (!row) return;
  if (board_rebuild::StandsOnScreen(game, *row)) {
    board_rebuild::SpawnRowBeneath(game, *row);
    board_rebuild::EmptyRow(*row);
    row->SetResumeButton();
  } else {
    board_rebuild::PlaceResumeRow(game, *row);
    board_rebuild::EmptyRow(*row);
  }
}
