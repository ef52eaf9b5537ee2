#pragma once

class GameManager;

// The pause when the app goes to the background during play (never in bonus
// time): the row to clear is emptied and carries the resume button, over an
// empty row beneath it. A row to clear that stands above the screen (right
// after a long tile was pressed) leaves the resume button at the resume position.
void PauseRound(GameManager& game);
