#pragma once

class GameManager;

// The continue after a failure: the rows beneath the row to clear are given up,
// a resume row stands at the resume position, and the row to clear is emptied,
// so that it passes the cursor without score once play resumes.
void RestartGame(GameManager& game);
