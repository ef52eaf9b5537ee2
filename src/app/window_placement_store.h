#pragma once
#include "engine/platform/sdl_window.h"

// The desktop window's size, position and fullscreen, kept in the player store
// (PrefKeys::WindowPlacement) from one run to the next.
struct WindowPlacementStore {
  // Where the window was last; a size or fullscreen the command line gives wins.
  static void Apply(engine::WindowOptions& window, bool sizeGiven, bool fullscreenGiven);
  static void Remember(const engine::WindowPlacement& placement);
};
