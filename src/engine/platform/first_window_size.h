#pragma once
#include <SDL2/SDL_rect.h>

namespace engine {

// The size of the window on a first run: a portrait 9:16 window about 90 % of
// the usable screen's height (what the desktop's panels leave), narrower
// still when the screen is.
SDL_Point FirstWindowSize(const SDL_Rect& usable);

}  // namespace engine
