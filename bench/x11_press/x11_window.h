#pragma once
#include <SDL.h>

// The X window under an SDL window; 0 when it is not one (kept apart: SDL_syswm.h
// brings in Xlib's macros, which clash with the game's names).
unsigned long X11WindowOf(SDL_Window* window);
