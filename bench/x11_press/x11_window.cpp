/*
 * Digs the X11 id out of an SDL window.
 */
#include "x11_window.h"

#include <SDL_syswm.h>

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling info.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}
