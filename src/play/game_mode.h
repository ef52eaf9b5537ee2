#pragma once

// Normal: one pass of the song, then bonus time and the result. Endless: the
// song repeats at rising tempo until the player fails. Practice: one pass at a
// chosen tempo that cannot fail and pays nothing.
enum class GameMode : int { Normal = 0, Endless = 1, Practice = 2 };
