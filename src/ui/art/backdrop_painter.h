#pragma once
#include "engine/render/picture.h"

inline constexpr int kTierBackgroundCount = 3;

// The night sky with the four lanes behind the lobby and the loading screens.
void PaintBackdrop(engine::Picture& picture);
// The same sky without the lanes: a wide window's sides, on both sides of the backdrop.
void PaintSky(engine::Picture& picture);
// The board's background for tiers 0, 1 and 2 (one, two and three stars): the
// night brightens towards dawn as the song is mastered.
void PaintTierBackground(engine::Picture& picture, int tier);
