#pragma once
#include "engine/core/game_object.h"

// The sky behind a screen, across the whole window: in a window wider than the
// canvas it fills the sides, and the screen's own backdrop, built after it, lies
// over it on the canvas. Painted once into a cached layer of its own, so a backdrop
// that changes (a round's sky fading at a tier) does not paint the sides again.
void BuildWideBackdrop(engine::GameObject& screen);
