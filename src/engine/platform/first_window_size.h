#pragma once
#include <SDL2/SDL_rect.h>

namespace engine {

// The size of the window on a first run: a portrait 9:16 window about 90 % of
// the usable screen's height (what the desktop's panels leave), narrower
// still when the screen is.
SDL_Point FirstWindowSize(const SDL_Rect& usable);

// A size asked for or remembered, made smaller in the same shape when the usable
// screen cannot hold it (a window larger than the screen is slow to draw and cannot
// be seen whole). Unchanged when it fits or the screen's size is unknown (empty).
SDL_Point FitWindowSize(SDL_Point asked, const SDL_Rect& usable);

}  // namespace engine
