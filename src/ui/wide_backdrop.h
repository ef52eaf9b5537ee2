#pragma once
#include "engine/core/game_object.h"

// The sky behind a screen, across the whole window: in a window wider than the
// canvas it fills the sides, and the screen's own backdrop, added as its child,
// lies on it in the middle. Both are painted once into one cached layer.
engine::GameObject* BuildWideBackdrop(engine::GameObject& screen);
