#pragma once

#include "play/round_model.h"

class TileRow;

// Arms the sound manager, for this frame, with the notes a touch on each target of the
// row to clear (or its lane key) would start, so that the thread delivering the touch starts them before
// the frame that handles it. Only where the touch would reach the tile: nothing is armed
// while the round stands still, or where something else lies over the tile.
// rowToClear: the board's row to clear, or null.
void ArmTouchNotes(const RoundState& round, const TileRow* rowToClear);
